/*
 * Lays out MDI subwindows. TileSubWindows gathers the visible windows that are not minimised, top
 * of the stack first, and lines the minimised ones up along the bottom through ArrangeIcons. It
 * then tiles the gathered windows over the viewport, minus one icon row, using the rectangles that
 * TileRects computes. AddFrame adds a frame to the area while keeping the maximised or minimised
 * state it had.
 */
#include "gui/shell/MdiLayout.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>

namespace vestrado {
namespace {

// The windows from the top of the stacking order down.
QList<QMdiSubWindow*> TopFirst(QMdiArea& area) {
  QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::StackingOrder);
  std::reverse(windows.begin(), windows.end());
  return windows;
}

// Uses the height of the first visible minimised window it finds, treating icons as equal in
// height; 0 when there are none.
int IconHeight(QMdiArea& area) {
  for (QMdiSubWindow* w : area.subWindowList()) {
    if (w->isMinimized() && w->isVisible()) return w->height();
  }
  return 0;
}

}  // namespace

std::vector<QRect> TileRects(int count, QSize area, TileMode mode) {
  std::vector<QRect> rects;
  if (count <= 0 || area.width() <= 0 || area.height() <= 0) return rects;
  // For 5 windows: rows = 2 and columns = 5/2 = 2. The last column takes the remaining 5 - 2 = 3
  // windows, each a third of the height. Horizontal swaps rows and columns, so 3 windows give 1
  // column of 3 rows instead of 3 columns of 1.
  int rows = static_cast<int>(std::sqrt(static_cast<double>(count)));
  int columns = count / rows;
  if (mode == TileMode::Horizontal) std::swap(rows, columns);
  const int width = area.width() / columns;
  int height = area.height() / rows;
  int placed = 0;
  for (int c = 1, x = 0; c <= columns && placed < count; ++c, x += width) {
    if (c == columns) {
      rows = count - placed;
      height = area.height() / rows;
    }
    for (int r = 0, y = 0; r < rows && placed < count; ++r, ++placed, y += height) {
      rects.emplace_back(x, y, width, height);
    }
  }
  return rects;
}

void AddFrame(QMdiArea& area, QMdiSubWindow* frame) {
  // The state is cleared before the frame is added and reapplied afterwards, so the frame
  // maximises or minimises inside the area.
  const Qt::WindowStates wanted = frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized);
  frame->setWindowState(Qt::WindowNoState);
  area.addSubWindow(frame);
  if (wanted != Qt::WindowNoState) frame->setWindowState(wanted);
}

void TileSubWindows(QMdiArea& area, TileMode mode) {
  QList<QMdiSubWindow*> tiled;
  for (QMdiSubWindow* w : TopFirst(area)) {
    if (w->isVisible() && !w->isMinimized()) tiled.push_back(w);
  }
  ArrangeIcons(area);
  QSize size = area.viewport()->size();
  size.setHeight(size.height() - IconHeight(area));
  const std::vector<QRect> rects = TileRects(static_cast<int>(tiled.size()), size, mode);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    QMdiSubWindow* w = tiled[static_cast<qsizetype>(i)];
    // A maximised window is first restored so that it takes its tile instead of filling the area.
    if (w->isMaximized()) w->showNormal();
    w->setGeometry(rects[i]);
  }
}

void ArrangeIcons(QMdiArea& area) {
  const int bottom = area.viewport()->height();
  int x = 0;
  for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized() || !w->isVisible()) continue;
    // Icons sit against the bottom edge, left to right in creation order, each starting where the
    // previous one ended.
    w->move(x, bottom - w->height());
    x += w->width();
  }
}

}  // namespace vestrado
