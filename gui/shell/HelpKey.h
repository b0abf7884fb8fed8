#pragma once
// F1 anywhere in the program: the help of the widget that has the keyboard
// (or of the open menu's item), whichever window it is in, modal dialogs
// included.

#include <QObject>
#include <functional>

namespace vestrado {

class HelpKey : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the application; show receives the help context
  // (0 when no window on the way has one).
  HelpKey(std::function<void(int)> show, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> show_;
};

}  // namespace vestrado
