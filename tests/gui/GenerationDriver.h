#pragma once
// A generation command of the main window run as a user runs it: while its
// window is the modal one, a step is called every 10 ms with the window and
// the number of the tick, and does what the user does there.

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>

#include "gui/generation/TFormGenerar.h"
#include "gui/shell/MainForm.h"

namespace vestrado::test {

inline void RunGenerationCommand(TMainForm& form, const char* command,
                                 const std::function<void(TFormGenerar&, int)>& step) {
  int tick = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (auto* window = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget())) step(*window, tick++);
  });
  driver.start(10);
  form.Action(QString::fromLatin1(command))->trigger();
  driver.stop();
}

}  // namespace vestrado::test
