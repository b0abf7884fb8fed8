#pragma once
// Waits for the modal window that the next step of a test opens and runs a
// check on it (the check must close it); arm it, then take the step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace vestrado::test {

// Runs check on the first modal widget of the class T (and the object name,
// when given) that comes up; fails when none does within about thirty
// seconds (a step may run the search first, which a busy machine slows).
template <typename T>
void OnNextModal(std::function<void(T&)> check, const char* name = nullptr) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, check, name] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (modal != nullptr && (name == nullptr || modal->objectName() == QLatin1String(name))) {
      timer->stop();
      timer->deleteLater();
      check(*modal);
    } else if (++*tries > 6000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal window came up";
    }
  });
  timer->start(5);
}

}  // namespace vestrado::test
