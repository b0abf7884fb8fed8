/*
 * Paints a SessionDistribution as coloured rectangles with no text. SetView replaces the view,
 * asks for a new size from sizeHint, and repaints. Each column is 15 pixels wide, 14 for the cell
 * plus a one-pixel gap. Row 0 is firstRowHeight high and every later row is 14 high, again with a
 * one-pixel gap.
 */
#include "gui/dataentry/ConnectionDistributionGrid.h"

#include <QPainter>

#include "gui/dataentry/ColorDialog.h"

namespace vestrado {

ConnectionDistributionGrid::ConnectionDistributionGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DGConex"));
  setMinimumHeight(3 + CellHeight);
}

void ConnectionDistributionGrid::SetView(SessionDistribution view) {
  view_ = std::move(view);
  updateGeometry();
  update();
}

QSize ConnectionDistributionGrid::sizeHint() const {
  // For example, 4 columns, 3 rows and a first row 5 pixels high give 60 × (5 + 2·15 + 1) = 60 ×
  // 36. With zero columns the width is still 15.
  return {std::max(1, view_.columns) * (CellWidth + 1),
          view_.firstRowHeight + std::max(0, view_.rows - 1) * (CellHeight + 1) + 1};
}

void ConnectionDistributionGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  for (int r = 0; r < view_.rows; ++r) {
    // Row 2 with a first row 5 pixels high starts at y = 5 + 1 + 15 = 21.
    const int y = r == 0 ? 0 : view_.firstRowHeight + 1 + (r - 1) * (CellHeight + 1);
    const int h = r == 0 ? view_.firstRowHeight : CellHeight;
    for (int c = 0; c < view_.columns; ++c) {
      const DistributionCell& cell = view_.At(r, c);
      // A session's half-hours, and a block's columns, join into one bar.
      painter.fillRect(QRect(c * (CellWidth + 1), y, CellWidth + (cell.wider ? 2 : 0), h),
                       ColourOfValue(cell.colour));
    }
  }
}

}  // namespace vestrado

#include "moc_ConnectionDistributionGrid.cpp"
