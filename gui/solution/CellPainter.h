#pragma once
// Draws a timetable cell: the header cells and, for a data cell, its
// half-hours with their shades, sessions, element boxes, free texts,
// permutation numbers, break line and focus.

#include <QColor>
#include <QRect>

#include "core/timetable/CellContents.h"
#include "gui/common/SolutionFrameHost.h"

class QPainter;

namespace vestrado {

// A Windows colour value (0x00BBGGRR) as a QColor.
QColor WindowsColour(std::int32_t value);

struct CellPaintFonts {
  QFont other;             // headers and free texts
  QFont elements[CellElementCount];
};

void PaintHeaderCell(QPainter& painter, const QRect& rect, const QString& text, const QFont& font);
void PaintDataCell(QPainter& painter, const QRect& rect, const CellContent& content, const CellLayout& layout,
                   bool oneTimetableView, const CellPaintFonts& fonts);

}  // namespace vestrado
