#pragma once
// What a user does on a solution frame in the GUI tests: select a cell of
// the active timetable grid (entity row, day and hour) and press a command
// of the main window by its object name.

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado::test {

inline void SelectCell(TMarcoSoluc& frame, const Model& model, int entity, int day, int hour) {
  TimetableGridView* grid = frame.ActiveGrid;
  grid->setCurrentIndex(grid->model()->index(entity + 1, day * model.HoursPerDay + hour + 1));
}

// The cell of an entity's row at a week slot, brought into view, as a point
// of the active grid's viewport.
inline QPoint CellPoint(TMarcoSoluc& frame, const Model& model, int entity, int slot) {
  TimetableGridView* grid = frame.ActiveGrid;
  const int day = slot / model.SlotsPerDay();
  const int hour = (slot % model.SlotsPerDay()) / 2;
  const QModelIndex index = grid->model()->index(entity + 1, day * model.HoursPerDay + hour + 1);
  grid->scrollTo(index);
  return grid->visualRect(index).center();
}

// A drag with the mouse along an entity's row, from one slot to another.
inline void DragAlongRow(TMarcoSoluc& frame, const Model& model, int entity, int from, int to) {
  QWidget* viewport = frame.ActiveGrid->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, CellPoint(frame, model, entity, from));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellPoint(frame, model, entity, to));
}

inline void PressCommand(TMainForm& form, const char* name) {
  QAction* action = form.Action(QString::fromLatin1(name));
  ASSERT_NE(action, nullptr) << name;
  ASSERT_TRUE(action->property("routed").toBool()) << name;
  action->trigger();
}

}  // namespace vestrado::test
