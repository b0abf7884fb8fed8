#pragma once
// The base of the main window's frames: an MDI child that becomes an icon
// without the MDI area taking it for an activation to maximise.

#include <QMdiSubWindow>

namespace vestrado {

class MdiFrame : public QMdiSubWindow {
 public:
  using QMdiSubWindow::QMdiSubWindow;

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace vestrado
