/*
 * Maps the six view numbers to an entity kind and a cell layout, and converts between grid
 * positions and (day, hour, entity) cells in both directions. Views 1-3 show one entity, with days
 * in the columns and the layout's shown hours in the rows. Views 4-6 put each day's shown hours
 * side by side in the columns and give one entity per row. Column 0 and row 0 are headers, so
 * every conversion shifts by one.
 */
#include "core/timetable/TimetableLayout.h"

#include <algorithm>

#include "core/base/FixedText.h"

namespace vestrado {

EntityKind ViewEntityKind(int view) {
  switch (view) {
    case OneGroupView:
    case AllGroupsView: return EntityKind::Group;
    case OneRoomView:
    case AllRoomsView: return EntityKind::Room;
    default: return EntityKind::Teacher;
  }
}

CellView ViewCellLayout(int view) {
  switch (view) {
    case OneGroupView: return CellView::Group;
    case AllGroupsView: return CellView::AllGroups;
    case OneRoomView: return CellView::Room;
    case AllRoomsView: return CellView::AllRooms;
    case AllTeachersView: return CellView::AllTeachers;
    default: return CellView::Teacher;
  }
}

// The layout's FirstHour is 1-based, and values below 1 count as 1. So 0 and 1 both give hour 0,
// and 3 gives hour 2.
int TimetableGrid::FirstHour() const { return std::max(1, static_cast<int>(layout.FirstHour)) - 1; }

int TimetableGrid::ShownHours() const {
  // Hours past the model's day are cut off. Example: layout hours 3..10 with HoursPerDay 8 gives
  // last 8 and first 2, so 6 hours are shown. A first hour past the last gives 0, never a negative
  // count.
  const int last = std::min(static_cast<int>(layout.LastHour), model.HoursPerDay);
  return std::max(0, last - FirstHour());
}

int TimetableGrid::Columns() const {
  return IsOneTimetableView(view) ? model.Days + 1 : model.Days * ShownHours() + 1;
}

int TimetableGrid::Rows() const { return IsOneTimetableView(view) ? ShownHours() + 1 : EntityCount() + 1; }

bool CellAt(const TimetableGrid& grid, int column, int row, TimetableCell& cell) {
  if (column < 1 || row < 1) return false;
  if (IsOneTimetableView(grid.view)) {
    cell.day = column - 1;
    cell.hour = grid.FirstHour() + row - 1;
    cell.entity = grid.shownEntity;
  } else {
    // At least 1, so the division and modulo never divide by zero when no hour is shown. Example:
    // 6 shown hours, first hour 2, column 8 gives day 1 and hour 1 + 2 = 3.
    const int hours = std::max(1, grid.ShownHours());
    cell.day = (column - 1) / hours;
    cell.hour = (column - 1) % hours + grid.FirstHour();
    cell.entity = row - 1;
  }
  return true;
}

bool IsValidCell(const TimetableGrid& grid, const TimetableCell& cell) {
  return cell.entity >= 0 && cell.entity < grid.EntityCount() && cell.day >= 0 && cell.day < grid.model.Days &&
         cell.hour >= grid.FirstHour() && cell.hour < grid.FirstHour() + grid.ShownHours();
}

void CellPosition(const TimetableGrid& grid, const TimetableCell& cell, int& column, int& row) {
  if (IsOneTimetableView(grid.view)) {
    column = cell.day + 1;
    row = cell.hour - grid.FirstHour() + 1;
  } else {
    column = cell.day * grid.ShownHours() + (cell.hour - grid.FirstHour()) + 1;
    row = cell.entity + 1;
  }
}

std::string HourLabel(const TimetableTexts& texts, int hour) {
  // Each hour owns two half-hour slot entries, and the label of the first is shown. Hour 3 reads
  // slot 6; hours whose slot lies outside the table get no label.
  const int slot = 2 * hour;
  if (slot < 0 || slot >= SlotEntryCount) return {};
  return std::string(FieldText(texts.Slots[static_cast<std::size_t>(slot)].Label));
}

std::string HeaderText(const TimetableGrid& grid, int column, int row) {
  if (column == 0 && row == 0) return {};
  TimetableCell cell;
  // Header cells are read as if they sat in column or row 1. Row 0 then uses only the column's day
  // and hour, and column 0 only the row's hour or entity.
  CellAt(grid, std::max(column, 1), std::max(row, 1), cell);
  const bool one = IsOneTimetableView(grid.view);
  if (row == 0) {
    if (cell.day < 0 || cell.day >= DaysLimit) return {};
    std::string text = grid.texts.DayNames[static_cast<std::size_t>(cell.day)];
    if (!one) text.append("-").append(HourLabel(grid.texts, cell.hour));
    return text;
  }
  if (one) return HourLabel(grid.texts, cell.hour);
  // Only the upper bound is checked, because an entity taken from row - 1 with row >= 1 is never
  // negative.
  const Entity* entity = cell.entity < grid.EntityCount() ? grid.model.EntityAt(grid.Kind(), cell.entity) : nullptr;
  if (entity == nullptr) return {};
  return std::string(grid.Kind() == EntityKind::Teacher ? FieldText(entity->name) : FieldText(entity->ABREV));
}

}  // namespace vestrado
