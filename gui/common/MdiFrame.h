#pragma once
// The base of the main window's frames: an MDI child that becomes an icon
// without the MDI area taking it for an activation to maximise.

#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <functional>

namespace vestrado {

class MdiFrame : public QMdiSubWindow {
 public:
  using QMdiSubWindow::QMdiSubWindow;

  // A frame made maximised has no normal place of its own yet, and the MDI
  // area may not have its real size when the frame is made: the first time
  // the frame is restored it takes the place this gives for the area's size
  // at that moment.
  void SetDefaultNormalPlace(std::function<QRect(QSize area)> place) { defaultNormalPlace_ = std::move(place); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void TakeDefaultNormalPlace(QEvent* event);

  std::function<QRect(QSize)> defaultNormalPlace_;
};

}  // namespace vestrado
