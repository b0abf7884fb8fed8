/*
 * Paints the view as filled rectangles on a grid of fixed cells with one-pixel gaps. SetView
 * replaces the view and asks for a new size and a repaint, and sizeHint and paintEvent both read
 * the stored view.
 */
#include "gui/dataentry/DistributionGrid.h"

#include <QPainter>

#include "gui/dataentry/ColorDialog.h"

namespace vestrado {
DistributionGrid::DistributionGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DGConex"));
  setMinimumHeight(HeadingHeight + CellHeight);
}

void DistributionGrid::SetView(ConnectionDistributionView view) {
  view_ = std::move(view);
  updateGeometry();
  update();
}

QSize DistributionGrid::sizeHint() const {
  // Row and column counts below 1 count as 1, so an empty view still asks for one cell.
  return {std::max(1, view_.columns) * (CellWidth + 1), HeadingHeight + std::max(1, view_.rows) * (CellHeight + 1)};
}

void DistributionGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  for (const DistributionCell& cell : view_.cells) {
    const int x = cell.column * (CellWidth + 1);
    // Row 0 is the thin heading strip at the top; row 2, for example, starts at 3 + 1 + 15 = 19.
    const int y = cell.row == 0 ? 0 : HeadingHeight + 1 + (cell.row - 1) * (CellHeight + 1);
    const int h = cell.row == 0 ? HeadingHeight : CellHeight;
    // A session's half-hours, and a block's columns, join into one bar.
    const int w = CellWidth + (cell.joinsNext ? 2 : 0);
    painter.fillRect(QRect(x, y, w, h), ColourOfValue(cell.colour));
  }
}

}  // namespace vestrado
