#pragma once
// What a user does on a solution frame in the GUI tests: select a cell of
// the active timetable grid (entity row, day and hour) and press a command
// of the main window by its object name.

#include <QAction>

#include <gtest/gtest.h>

#include "gui/shell/MainForm.h"
#include "gui/solution/SolutionFrame.h"
#include "gui/solution/TimetableGridView.h"

namespace vestrado::test {

inline void SelectCell(TMarcoSoluc& frame, const Model& model, int entity, int day, int hour) {
  TimetableGridView* grid = frame.ActiveGrid;
  grid->setCurrentIndex(grid->model()->index(entity + 1, day * model.HoursPerDay + hour + 1));
}

inline void PressCommand(TMainForm& form, const char* name) {
  QAction* action = form.Action(QString::fromLatin1(name));
  ASSERT_NE(action, nullptr) << name;
  ASSERT_TRUE(action->property("routed").toBool()) << name;
  action->trigger();
}

}  // namespace vestrado::test
