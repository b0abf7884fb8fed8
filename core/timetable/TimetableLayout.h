#pragma once
// The six timetable views of a solution frame and their grids: which
// entities and which cell layout each view shows, how many columns and rows
// its grid has, which day, hour and entity a grid cell stands for, and the
// texts of the header cells.

#include <array>
#include <string>

#include "core/files/ConfigRecords.h"
#include "core/model/Model.h"

namespace vestrado {

// The views, numbered as the frame's View: one teacher, group or room; all
// teachers, groups or rooms. 0 is no view (a list or comments page).
enum : int {
  NoTimetableView = 0,
  OneTeacherView = 1,
  OneGroupView = 2,
  OneRoomView = 3,
  AllTeachersView = 4,
  AllGroupsView = 5,
  AllRoomsView = 6,
};

inline bool IsTimetableView(int view) { return view >= OneTeacherView && view <= AllRoomsView; }
inline bool IsOneTimetableView(int view) { return view >= OneTeacherView && view <= OneRoomView; }
EntityKind ViewEntityKind(int view);
// The cell layout of the view (teacher, group, room, teacher-all, ...).
CellView ViewCellLayout(int view);

// What a timetable grid reads besides the model and the view's layout.
struct TimetableTexts {
  std::array<SlotEntry, SlotEntryCount> Slots;
  std::array<std::string, DaysLimit> DayNames;
};

// One view of the solution as a grid: the view, its layout and, in views
// 1-3, the entity shown.
struct TimetableGrid {
  const Model& model;
  const TimetableTexts& texts;
  int view;
  const CellLayout& layout;
  int shownEntity;

  EntityKind Kind() const { return ViewEntityKind(view); }
  int EntityCount() const { return model.EntityCountOf(Kind()); }
  // The layout's first shown hour (0-based) and the number of hours shown;
  // hours past the model's day are never shown.
  int FirstHour() const;
  int ShownHours() const;
  int Columns() const;
  int Rows() const;
};

// The day, hour of the day (both 0-based) and entity of a data cell.
struct TimetableCell {
  int day = 0;
  int hour = 0;
  int entity = 0;
};

// The cell at column c, row r; false for a header cell (column 0 or row 0).
// The cell may lie outside the week or the kind: see IsValidCell.
bool CellAt(const TimetableGrid& grid, int column, int row, TimetableCell& cell);
// A cell whose day, shown hour and entity exist.
bool IsValidCell(const TimetableGrid& grid, const TimetableCell& cell);
// Column and row of a cell (inverse of CellAt).
void CellPosition(const TimetableGrid& grid, const TimetableCell& cell, int& column, int& row);

// The text of a header cell (Windows-1252): day names over the columns
// (with the hour's label in views 4-6), hour labels or entity names in the
// first column, nothing in the corner.
std::string HeaderText(const TimetableGrid& grid, int column, int row);

// The label of the first half-hour of each hour that the row headers of
// views 1-3 show, for the hours 0 .. HoursPerDay - 1.
std::string HourLabel(const TimetableTexts& texts, int hour);

}  // namespace vestrado
