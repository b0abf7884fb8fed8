/*
 * Paints timetable cells with a QPainter. PaintHeaderCell fills the header colour and writes the
 * caption. PaintDataCell splits a data cell at a midline into one or two half-hour areas and hands
 * each to PaintHalf. It then draws the half line, the break line and the focus rectangle on top.
 * PaintHalf fills the background and, for each sub-row, draws the markers and the element boxes
 * placed by the layout's ElementRects, followed by the free-text lines and the permutation number.
 * Colours arrive as 0x00BBGGRR integers and go through WindowsColour, and every routine that
 * changes pen, font or clip saves and restores the painter.
 */
#include "gui/solution/CellPainter.h"

#include <QPainter>

#include "gui/common/Text.h"

namespace vestrado {

// The low byte is red, the next green and the third blue; the top byte is ignored. For example,
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor WindowsColour(std::int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void PaintHeaderCell(QPainter& painter, const QRect& rect, const QString& text, const QFont& font) {
  painter.fillRect(rect, WindowsColour(cellcolours::Header));
  // An empty caption still gets the header background; only the text drawing is skipped.
  if (text.isEmpty()) return;
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Clipping keeps a long caption inside the cell instead of spilling into its neighbours, and the
  // text starts 5 px in from the left edge.
  painter.setClipRect(rect);
  painter.drawText(rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
  painter.restore();
}

namespace {

// The sub-rows of one half-hour drawn from `top`.
void PaintHalf(QPainter& painter, const QRect& cell, const QRect& area, const HalfHourContent& half,
               const CellLayout& layout, const CellPaintFonts& fonts, int freeTextIndent) {
  // The background covers the whole area even when the half only continues a lesson, so the shade
  // runs unbroken.
  painter.fillRect(area, WindowsColour(half.background));
  // A continuing half draws nothing but a JoinLine-coloured line one pixel above its top, over the
  // divider of the part above, and returns before any sub-row or text. Its pen change is not
  // wrapped in save/restore here; the caller's save covers it.
  if (half.continues) {
    // The lesson goes on from above: the line between them is covered.
    painter.setPen(WindowsColour(cellcolours::JoinLine));
    painter.drawLine(area.left(), area.top() - 1, area.right(), area.top() - 1);
    return;
  }
  painter.save();
  // The clip keeps sub-rows that go past the area's height from drawing into the other half or the
  // next cell.
  painter.setClipRect(area);
  const int lineHeight = layout.LineHeight;
  for (std::size_t i = 0; i < half.subRows.size(); ++i) {
    const SubRowContent& row = half.subRows[i];
    // Sub-row i starts i line heights below the area top. With LineHeight 25, row 2 spans 50..74
    // px below it.
    const QRect rowRect(area.left(), area.top() + static_cast<int>(i) * lineHeight, area.width(), lineHeight);
    // A negative colour means no marker. The flexible marker takes the first 10 px and the
    // connection marker the next 10 px, which is why element boxes are shifted 20 px right.
    if (row.flexibleColour >= 0) {
      painter.fillRect(QRect(rowRect.left(), rowRect.top(), 10, lineHeight), WindowsColour(row.flexibleColour));
    }
    if (row.connectionColour >= 0) {
      painter.fillRect(QRect(rowRect.left() + 10, rowRect.top(), 10, lineHeight),
                       WindowsColour(row.connectionColour));
    }
    for (const ElementBox& box : row.boxes) {
      const ElementRect& r = layout.ElementRects[box.element];
      // Element rects are relative to the sub-row origin plus the 20 px marker gutter, and the
      // right edge is clamped 2 px inside the cell. With cell.right() 200 and a box starting at
      // 170 with width 50, the right edge becomes 198.
      QRect boxRect(rowRect.left() + r.Left + 20, rowRect.top() + r.Top, r.Right - r.Left, r.Bottom - r.Top);
      boxRect.setRight(std::min(boxRect.right(), cell.right() - 2));
      // A box squeezed to zero or negative size by the clamp is skipped entirely, background
      // included.
      if (boxRect.width() <= 0 || boxRect.height() <= 0) continue;
      painter.fillRect(boxRect, WindowsColour(box.background));
      if (box.text.empty()) continue;
      painter.save();
      // Text is clipped to the part of the box inside the half, so a box reaching past the midline
      // does not write into the other half.
      painter.setClipRect(boxRect.intersected(area));
      painter.setFont(fonts.elements[box.element]);
      painter.setPen(WindowsColour(box.foreground));
      painter.drawText(boxRect, Qt::AlignLeft | Qt::AlignTop, FromAnsi(box.text));
      painter.restore();
    }
  }
  // The 'other' font is set once for all free texts. The permutation mark below measures its
  // digits with this same font. Empty free-text lines are skipped, but they still take their slot,
  // so line i always sits i line heights down.
  painter.setFont(fonts.other);
  for (std::size_t i = 0; i < half.freeTextLines.size(); ++i) {
    if (half.freeTextLines[i].empty()) continue;
    const QRect lineRect(area.left() + freeTextIndent, area.top() + static_cast<int>(i) * lineHeight,
                         area.width() - freeTextIndent, lineHeight);
    painter.fillRect(lineRect, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignTop, FromAnsi(half.freeTextLines[i]));
  }
  // A positive permutation number gets a black tag at the top-left, sized to its digits plus 2 px.
  // For example, 12 gives a tag two digits wide.
  if (half.permutation > 0) {
    const QString digit = QString::number(half.permutation);
    const QRect mark(area.left() + 1, area.top(), painter.fontMetrics().horizontalAdvance(digit) + 2,
                     painter.fontMetrics().height());
    painter.fillRect(mark, Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(mark, Qt::AlignCenter, digit);
  }
  // This restore pairs with the save taken before the sub-rows, removing the area clip.
  painter.restore();
}

}  // namespace

void PaintDataCell(QPainter& painter, const QRect& rect, const CellContent& content, const CellLayout& layout,
                   bool oneTimetableView, const CellPaintFonts& fonts) {
  // An unpainted cell draws nothing at all, not even a background, so whatever lies below shows
  // through.
  if (!content.painted) return;
  painter.save();
  // Midline example: with top 100, LineHeight 25 and upperSubRows 2, the midline is 150. The first
  // half then covers 100..149 and the second 150..bottom. Without half-hours, the whole rect is
  // the first area.
  const int midline = rect.top() + layout.LineHeight * content.upperSubRows;
  const QRect firstArea = content.halfHours ? QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), midline - 1))
                                            : rect;
  // The first half indents its free texts 20 px and the second 10 px.
  PaintHalf(painter, rect, firstArea, content.first, layout, fonts, 20);
  if (content.halfHours) {
    const QRect secondArea(QPoint(rect.left(), midline), QPoint(rect.right(), rect.bottom()));
    PaintHalf(painter, rect, secondArea, content.second, layout, fonts, 10);
    // The half line is drawn after the second half is filled so it stays visible. It is left out
    // when the second half continues the first, so that half's join line is not crossed.
    if (!content.second.continues) {
      painter.setPen(WindowsColour(cellcolours::HalfLine));
      painter.drawLine(rect.left(), midline, rect.right(), midline);
    }
  }
  // In the one-timetable view the break is a horizontal line along the bottom, widened 1 px each
  // side; otherwise it is a vertical line along the right edge, lengthened 1 px at each end.
  if (content.breakLine) {
    painter.setPen(QPen(Qt::black, 1));
    if (oneTimetableView) {
      painter.drawLine(rect.left() - 1, rect.bottom(), rect.right() + 1, rect.bottom());
    } else {
      painter.drawLine(rect.right(), rect.top() - 1, rect.right(), rect.bottom() + 1);
    }
  }
  // focusHalf 0 outlines the top half, 1 the bottom half, and any other value the whole cell. The
  // dotted rectangle is inset 2 px at the top-left and 3 px at the bottom-right.
  if (content.focused) {
    QRect focus = rect;
    if (content.focusHalf == 0) focus.setBottom(midline - 1);
    if (content.focusHalf == 1) focus.setTop(midline);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(focus.adjusted(2, 2, -3, -3));
  }
  painter.restore();
}

}  // namespace vestrado
