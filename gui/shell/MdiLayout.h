#pragma once
// Tiling of MDI children as the Windows MDI client does it (QMdiArea has
// only a grid tile): vertical tiling places the windows side by side,
// horizontal tiling one above the other, in a grid of rows = floor(sqrt(n))
// by columns = n / rows (exchanged for horizontal), the last column taking
// the windows left over. Minimised windows are not tiled; they stand as
// icons along the bottom, whose row the tiled area leaves free.

#include <QRect>
#include <QSize>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace vestrado {

enum class TileMode { Horizontal, Vertical };

// The rectangles of count windows tiled over area, in the order in which the
// windows are taken (the active one first).
std::vector<QRect> TileRects(int count, QSize area, TileMode mode);

// Adds a frame that placed itself before it belonged to the area. A sub-window
// maximised outside an area keeps the flag but neither fills the area nor
// remembers the place it is restored to, so the first change of state (a
// frame opening beside it, the viewport resizing as the tool bars change)
// drops it to its minimum size; the state is therefore given again once the
// frame is inside.
void AddFrame(QMdiArea& area, QMdiSubWindow* frame);

void TileSubWindows(QMdiArea& area, TileMode mode);
// Lines the minimised windows up along the bottom, left to right.
void ArrangeIcons(QMdiArea& area);

}  // namespace vestrado
