// Dragging a session ring or a free text from one timetable cell to another:
// the press remembers the cell, the release on another day or slot moves
// what it held through the put-down of Poner.

#include <QApplication>

#include "core/editing/ManualEditing.h"
#include "core/editing/PlacementReport.h"
#include "gui/solution/FrameEditingHost.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado {

void TMarcoSoluc::StartDrag(TimetableGridView& grid) {
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) return;
  Drag = DragOriginAt(host_.TheModel(), ShownEntities, entity, day, slot);
  grid.viewport()->setCursor(Qt::DragMoveCursor);
  Dragging = 1;
}

void TMarcoSoluc::DrawGridMouseUp(TimetableGridView& grid, const QPoint& point) {
  if (View == 0 || Dragging == 0) return;
  Dragging = 0;
  grid.viewport()->unsetCursor();
  if (!SelectCellAtMouse(grid, host_.Layout(ViewCellLayout(grid.View())), point.x(), point.y())) return;
  int day = 0, slot = 0, entity = 0;
  if (!CurrentCell(day, slot, entity)) return;
  Model& model = host_.TheModel();
  FrameEditingHost editing(*this);
  const int result = DropAtCell(model, editing, ShownEntities, Drag, day, slot);
  if (result < 0) return;
  if (result == ReportPonerDesplazadas) host_.RunGenerator("PonerDesplazadas");
  DropCoveredFreeTexts(model, editing);
  RefreshSolutionFrames();
}

}  // namespace vestrado
