#pragma once
// Where the preference editor's window goes: its remembered place, pulled
// back near the data frame when it would lie off the main window.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

namespace vestrado {

// When the editor is laid out: a remembered top of 0 or less, or below the
// main window's client height - 25, becomes the data frame's top + 70; a
// remembered left of 0 or less becomes the client width - 155, and a
// remembered right beyond the client width - 25 moves the left to the
// client width - 175. remembered is left, top, right, bottom; its left and
// top are updated. Given the editor's size, a window that would reach past
// the client's right edge moves left until it fits (both rules alike).
QPoint PlaceOnLayout(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient,
                     const QSize& editor = {});

// When the editor is shown again: the same rule for the top; a left of 0 or
// less or beyond the client width - 25 becomes the data frame's right + 10.
QPoint PlaceOnShow(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient,
                   const QSize& editor = {});

}  // namespace vestrado
