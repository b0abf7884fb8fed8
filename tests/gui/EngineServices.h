#pragma once
// Recording shell services with the scripted engine of the generation runs,
// and a driver that presses "Generar" in the generation window once it
// shows (its own modal loop runs meanwhile).

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "gui/generation/TFormGenerar.h"
#include "tests/gui/GenerationFakes.h"
#include "tests/gui/ShellFakes.h"

namespace vestrado::test {

class EngineServices : public RecordingServices {
 public:
  RunEngine* GenerationEngine() override { return &engine; }
  ScriptedEngine engine;
};

// Starts the driver: at the first tick that finds the generation window
// modal, `before` runs (when given) and "Generar" is pressed.
inline void PressGenerarWhenShown(QTimer& driver, std::function<void()> before = {}) {
  QObject::connect(&driver, &QTimer::timeout, [&driver, before] {
    auto* window = qobject_cast<TFormGenerar*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    driver.stop();
    if (before) before();
    window->findChild<QPushButton*>(QStringLiteral("BGenerar"))->click();
  });
  driver.start(10);
}

}  // namespace vestrado::test
