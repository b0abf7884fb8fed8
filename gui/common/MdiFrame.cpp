#include "gui/common/MdiFrame.h"

#include <QEvent>
#include <QMdiArea>
#include <QPointer>
#include <QWindowStateChangeEvent>

namespace vestrado {
namespace {

// The window that takes over from a frame that became an icon: the one
// active before, or else the topmost window that is no icon.
QMdiSubWindow* Successor(QMdiArea& area, const QMdiSubWindow& icon, QMdiSubWindow* activeBefore) {
  const auto usable = [&icon](const QMdiSubWindow* w) {
    return w != nullptr && w != &icon && w->isVisible() && !w->isMinimized();
  };
  if (usable(activeBefore)) return activeBefore;
  const QList<QMdiSubWindow*> stacked = area.subWindowList(QMdiArea::StackingOrder);
  for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
    if (usable(*it)) return *it;
  }
  return nullptr;
}

}  // namespace

void MdiFrame::changeEvent(QEvent* event) {
  QMdiArea* area = mdiArea();
  const bool becomesIcon = event->type() == QEvent::WindowStateChange && isMinimized() &&
                           !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized);
  if (area == nullptr || !becomesIcon) {
    QMdiSubWindow::changeEvent(event);
    TakeDefaultNormalPlace(event);
    return;
  }
  // QMdiSubWindow shows an icon afresh, and showing activates it; QMdiArea
  // gives a newly active window the maximised state of the one active before,
  // which would turn the icon into a maximised window. The icon keeps its
  // state, and the window the user worked in stays the active one.
  const QPointer<QMdiSubWindow> activeBefore = area->activeSubWindow();
  const bool carriesMaximised = !area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
  QMdiSubWindow::changeEvent(event);
  area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !carriesMaximised);
  if (QMdiSubWindow* next = Successor(*area, *this, activeBefore)) area->setActiveSubWindow(next);
}

void MdiFrame::TakeDefaultNormalPlace(QEvent* event) {
  if (!defaultNormalPlace_ || event->type() != QEvent::WindowStateChange || mdiArea() == nullptr) return;
  const bool wasMaximised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized;
  // Joining the area passes through the normal state before the frame is
  // shown: that is no restore by the user.
  if (!wasMaximised || isMaximized() || isMinimized() || !isVisible()) return;
  const QRect place = defaultNormalPlace_(mdiArea()->size());
  defaultNormalPlace_ = nullptr;
  setGeometry(place);
}

}  // namespace vestrado
