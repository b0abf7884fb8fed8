/*
 * An application-wide event filter turns an unmodified F1 press on any widget into a call to show,
 * with that widget's help context.
 */
#include "gui/shell/HelpKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "gui/shell/HelpWindow.h"

namespace vestrado {

HelpKey::HelpKey(std::function<void(int)> show, QObject* parent) : QObject(parent), show_(std::move(show)) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  // Key presses on objects that are not widgets pass through untouched.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Shift+F1 and other modified F1 presses pass through.
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
  show_(HelpContextOf(static_cast<QWidget*>(watched)));
  // Returning true consumes F1, so the focused widget does not also handle it.
  return true;
}

}  // namespace vestrado

#include "moc_HelpKey.cpp"
