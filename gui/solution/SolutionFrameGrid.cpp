// The solution frame's timetable grids: their sizes, the selection by mouse
// and keys, the current cell and the refresh of the shown page.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/model/TimetableStatistics.h"
#include "gui/common/Text.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado {

// The callbacks hold the grid by reference and route each mouse, key and header event to the
// frame's handler for that grid.
void TMarcoSoluc::ConnectGrid(TimetableGridView& grid) {
  grid.onMousePress = [this, &grid](const QPoint& point) { DrawGridMouseDown(grid, point); };
  grid.onMouseRelease = [this, &grid](const QPoint& point) { DrawGridMouseUp(grid, point); };
  grid.onKeyDown = [this, &grid](QKeyEvent* event) { return DrawGridKeyDown(grid, event); };
  grid.onKeyUp = [this, &grid](QKeyEvent*) { DrawGridKeyUp(grid); };
  grid.onHeaderPress = [this, &grid](int row, int column) { DrawGridHeaderPress(grid, row, column); };
}

void TMarcoSoluc::DrawGridHeaderPress(TimetableGridView& grid, int row, int column) {
  CellLayout& layout = host_.Layout(ViewCellLayout(grid.View()));
  const int count = host_.TheModel().EntityCountOf(ViewEntityKind(grid.View()));
  if (count <= 0) return;
  // A header cell stands for the first data column or row; it never
  // becomes the current cell of the commands.
  layout.SelectedHalf = 0;
  StoreSelection(grid, layout, std::max(1, column), std::max(1, row));
  // The grid's current index goes to the pressed header cell itself, while the stored selection
  // points at the first data column or row.
  grid.setCurrentIndex(grid.model()->index(row, column));
  if (ShownEntity >= count) return;
  RefreshSolutionFrames();
}

// Reshapes the model for the shown entity and copies its hour, column and row counts into the
// frame. It then sizes the columns, the rows and the fixed header.
void TMarcoSoluc::LayOutGrid(TimetableGridView& grid, const CellLayout& layout) {
  const Model& model = host_.TheModel();
  const QFont font = host_.LayoutFont(ViewCellLayout(grid.View()), 0);
  grid.setFont(font);
  TimetableModel& timetable = grid.Timetable();
  timetable.SetShownEntity(ShownEntity);
  timetable.Reshape();
  const TimetableGrid shape = timetable.Grid();
  ShownHours = shape.ShownHours();
  GridColumns = shape.Columns();
  GridRows = shape.Rows();

  // Column 0 is the header; each data column is 20 pixels wider than the layout's cell width.
  for (int c = 1; c < GridColumns; ++c) grid.setColumnWidth(c, layout.CellWidth + 20);
  // The header row is as high as the font's height in pixels, measured again
  // in points: the grid's header rows have always been that much taller.
  const int dpi = grid.logicalDpiY() > 0 ? grid.logicalDpiY() : 96;
  // Points to pixels, rounded to nearest: 12 points at 96 dpi gives (1152 + 36) / 72 = 16 pixels,
  // and the header row is then 16 * 96 / 72 = 21.
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : (font.pointSize() * dpi + 36) / 72;
  HeaderRowHeight = pixels * dpi / 72;
  // In half-hour mode a row holds two halves and is twice as high: 14-pixel lines, 3 per cell,
  // give 42, or 84 with half-hours.
  const int rowHeight = layout.LineHeight * layout.LinesPerCell * (model.HalfHourMode + 1);
  for (int r = 1; r < GridRows; ++r) grid.setRowHeight(r, rowHeight);

  int firstColumn = 50;
  // One-entity views put the hour labels in the first column, so it is as wide as the widest label
  // plus 10 pixels, at least 20. The other views scale the header height: ten times for teachers,
  // four times for the other kinds.
  if (IsOneTimetableView(grid.View())) {
    const QFontMetrics metrics(font);
    int widest = 10;
    const TimetableTexts texts = host_.Texts();
    for (int hour = 0; hour < model.HoursPerDay; ++hour) {
      widest = std::max(widest, metrics.horizontalAdvance(FromAnsi(HourLabel(texts, hour))));
    }
    firstColumn = 10 + widest;
  } else {
    firstColumn = HeaderRowHeight * (ViewEntityKind(grid.View()) == EntityKind::Teacher ? 10 : 4);
  }
  // The header row and column stay in place while the cells scroll.
  grid.SetHeaderSizes(HeaderRowHeight, firstColumn);
}

// Turns a 1-based data column and row into a day, a half-hour slot and an entity. With days as
// columns (one-entity views), column 3, row 2 and first hour 1 give day 2 and slot 2 * (1 + 1) =
// 4. With each day's hours side by side, 6 hours and first hour 0, column 8 gives day 7 / 6 = 1
// and slot 2 * (7 % 6) = 2.
void TMarcoSoluc::StoreSelection(TimetableGridView& grid, CellLayout& layout, int column, int row) {
  const Model& model = host_.TheModel();
  const TimetableGrid shape = grid.Timetable().Grid();
  const int first = shape.FirstHour();
  const int count = model.EntityCountOf(ViewEntityKind(grid.View()));
  if (IsOneTimetableView(grid.View())) {
    layout.SelectedDay = column - 1;
    layout.SelectedSlot = 2 * (row - 1 + first);
    layout.SelectedEntity = ShownEntity;
  } else {
    // At least 1 so an empty hour range never divides by zero; the row's entity, capped at the
    // last one, becomes the shown entity.
    const int hours = std::max(1, shape.ShownHours());
    layout.SelectedDay = (column - 1) / hours;
    layout.SelectedSlot = 2 * ((column - 1) % hours + first);
    layout.SelectedEntity = std::min(row - 1, count - 1);
    ShownEntity = layout.SelectedEntity;
  }
  // The session in the selected half-hour, when the cell lies in the week.
  layout.SelectedSession = -1;
  const Entity* entity = layout.SelectedEntity >= 0 && layout.SelectedEntity < count
                             ? model.EntityAt(ViewEntityKind(grid.View()), layout.SelectedEntity)
                             : nullptr;
  const int slotOfDay = layout.SelectedSlot + layout.SelectedHalf;
  if (entity != nullptr && layout.SelectedDay >= 0 && layout.SelectedDay < model.Days && slotOfDay >= 0 &&
      slotOfDay < model.SlotsPerDay()) {
    // Occupancy is indexed day by day in half-hour slots: day 2, slot 5, with 12 slots per day,
    // reads entry 29. A negative entry means no session.
    const auto slot = static_cast<std::size_t>(layout.SelectedDay * model.SlotsPerDay() + slotOfDay);
    if (slot < entity->occupancy.size() && entity->occupancy[slot] >= 0) {
      layout.SelectedSession = entity->occupancy[slot];
    }
  }
}

bool TMarcoSoluc::SelectCellAtMouse(TimetableGridView& grid, CellLayout& layout, int x, int y) {
  const QModelIndex at = grid.indexAt(QPoint(x, y));
  if (!at.isValid()) return false;
  const QRect rect = grid.visualRect(at);
  const int count = host_.TheModel().EntityCountOf(ViewEntityKind(grid.View()));
  if (count <= 0) return false;
  // A header cell stands for the first data column or row.
  const int column = std::max(1, at.column());
  const int row = std::max(1, at.row());
  // The half is taken before the session it selects.
  layout.SelectedHalf = y > rect.top() + rect.height() / 2 ? 1 : 0;
  StoreSelection(grid, layout, column, row);
  // An entity past the end returns false, so the mouse handlers neither refresh nor start or
  // finish a drag.
  if (ShownEntity >= count) return false;
  return true;
}

// Reads the cell from the active grid's current index, not from the stored layout. It fails when
// the shown page is no timetable, differs from View, or has no valid index. The slot counts
// half-hours: hour 3 in its second half gives 7, or 6 outside half-hour mode.
bool TMarcoSoluc::CurrentCell(int& day, int& slot, int& entity) const {
  const int view = PageView();
  if (!IsTimetableView(view) || ActiveGrid == nullptr || view != View) return false;
  const QModelIndex current = ActiveGrid->currentIndex();
  if (!current.isValid()) return false;
  TimetableGridView& grid = *ActiveGrid;
  const TimetableGrid shape = grid.Timetable().Grid();
  TimetableCell cell;
  if (!CellAt(shape, current.column(), current.row(), cell)) return false;
  if (IsOneTimetableView(view)) cell.entity = ShownEntity;
  if (!IsValidCell(shape, cell)) return false;
  day = cell.day;
  entity = cell.entity;
  slot = 2 * cell.hour + (host_.TheModel().HalfHourMode != 0 ? host_.Layout(Layout).SelectedHalf : 0);
  return true;
}

// Returns true to swallow the key and false to leave it to the grid's own navigation. In half-hour
// mode Down from a top half only flips to the lower half, Down from a lower half moves one row on,
// and Up mirrors this.
bool TMarcoSoluc::DrawGridKeyDown(TimetableGridView& grid, QKeyEvent* event) {
  const int key = event->key();
  const QModelIndex current = grid.currentIndex();
  const int row = current.isValid() ? current.row() : 1;
  const int column = current.isValid() ? current.column() : 1;
  // The header row and column are never the current cell.
  if ((key == Qt::Key_Up && row <= 1) || (key == Qt::Key_Left && column <= 1)) {
    if (key == Qt::Key_Left || host_.TheModel().HalfHourMode == 0) return true;
  }
  if (host_.TheModel().HalfHourMode == 0 || (key != Qt::Key_Up && key != Qt::Key_Down)) return false;
  // In half-hour mode the arrows step by half-hours.
  CellLayout& layout = host_.Layout(ViewCellLayout(grid.View()));
  const int lastRow = grid.Timetable().rowCount() - 1;
  int target = row;
  if (key == Qt::Key_Up) {
    if (layout.SelectedHalf != 0) {
      layout.SelectedHalf = 0;
    } else {
      layout.SelectedHalf = 1;
      if (row > 1) target = row - 1;
    }
  } else {
    if (layout.SelectedHalf == 0) {
      layout.SelectedHalf = 1;
    } else {
      layout.SelectedHalf = 0;
      if (row < lastRow) target = row + 1;
    }
  }
  if (target != row) grid.setCurrentIndex(grid.model()->index(target, column));
  return true;
}

// Runs after the grid has moved its current index, so the stored selection and the refresh follow
// the key's new cell.
void TMarcoSoluc::DrawGridKeyUp(TimetableGridView& grid) {
  const QModelIndex current = grid.currentIndex();
  const int column = std::max(1, current.isValid() ? current.column() : 1);
  const int row = std::max(1, current.isValid() ? current.row() : 1);
  StoreSelection(grid, host_.Layout(ViewCellLayout(grid.View())), column, row);
  if (ShownEntity >= host_.TheModel().EntityCountOf(ViewEntityKind(grid.View()))) return;
  RefreshSolutionFrames();
}

void TMarcoSoluc::DrawGridMouseDown(TimetableGridView& grid, const QPoint& point) {
  if (!SelectCellAtMouse(grid, host_.Layout(ViewCellLayout(grid.View())), point.x(), point.y())) return;
  RefreshSolutionFrames();
  // StartDrag reads the half that SelectCellAtMouse has just stored, so it must come after the
  // selection.
  StartDrag(grid);
}

void TMarcoSoluc::RefreshSolutionFrames() { host_.RefreshSolutionFrames(); }

void TMarcoSoluc::RepaintActiveGrid() {
  if (ActiveGrid == nullptr) return;
  TimetableModel& timetable = ActiveGrid->Timetable();
  timetable.SetShownEntity(ShownEntity);
  const TimetableGrid shape = timetable.Grid();
  // The data may have changed the number of entities or hours since the
  // grid was laid out.
  if (shape.Rows() != timetable.rowCount() || shape.Columns() != timetable.columnCount()) {
    LayOutGrid(*ActiveGrid, host_.Layout(Layout));
  }
  timetable.Repaint();
  ActiveGrid->viewport()->update();
}

void TMarcoSoluc::Refresh() {
  const int view = PageView();
  // Report pages are filled instead of repainted. A timetable page of a view other than View is
  // left alone, and a one-entity view with no entities shows nothing.
  if (ShowReportPage(true)) return;
  if (view != View) return;
  const Model& model = host_.TheModel();
  const EntityKind kind = ViewEntityKind(view);
  if (IsOneTimetableView(view)) {
    if (model.EntityCountOf(kind) <= 0) return;
    ShowRecordFields(kind);
    RepaintActiveGrid();
    SummaryLabel(view)->setText(FromAnsi(TimetableSummaryText(model, host_.Ui(), kind, ShownEntity)));
    return;
  }
  RepaintActiveGrid();
}

}  // namespace vestrado
