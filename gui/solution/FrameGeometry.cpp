#include "gui/solution/FrameGeometry.h"

namespace vestrado {

FramePlacement InitialFramePlacement(const WindowBounds& saved, int savedState, QSize desktop, QSize client) {
  FramePlacement placement;
  if (savedState == WindowMaximized) {
    placement.maximised = true;
    placement.rect = QRect(50, 50, client.width() - 70, client.height() - 120);
    return placement;
  }
  // A rectangle too small to work in, or one that starts off the desktop,
  // gives way to the default place.
  const bool usable = saved.Right >= 300 && saved.Bottom >= 300 && desktop.width() >= saved.Left &&
                      desktop.height() - 30 >= saved.Top && saved.Right > saved.Left && saved.Bottom > saved.Top;
  if (usable) {
    placement.rect = QRect(saved.Left, saved.Top, saved.Right - saved.Left, saved.Bottom - saved.Top);
  } else {
    placement.rect = QRect(50, 50, client.width() - 70, client.height() - 120);
  }
  return placement;
}

}  // namespace vestrado
