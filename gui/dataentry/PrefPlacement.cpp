/*
 * Chooses the screen position of the preference editor from its remembered left and top. When the
 * remembered place would lie off the main window's client area, the position is moved back near
 * the data frame. Each function writes the position it chooses back into the remembered left and
 * top, so the next call starts from it.
 */
#include "gui/dataentry/PrefPlacement.h"

#include <algorithm>

namespace vestrado {
namespace {

int PlacedTop(int top, const QRect& dataFrame, const QSize& mainClient) {
  // For example, with a client height of 600 a remembered top of 590 is past 575, so the top
  // becomes the frame's top + 70.
  if (top <= 0 || top > mainClient.height() - 25) return dataFrame.top() + 70;
  return top;
}

// Given the editor's size, a window that would reach past the client's
// right edge moves left until it fits.
int FittedLeft(int left, const QSize& editor, const QSize& mainClient) {
  // For example, with a client width of 800, an editor 300 wide and a left of 600, the left
  // becomes 500. An editor wider than the client gets a left of 0. An empty editor size skips the
  // fit.
  if (editor.width() > 0 && left + editor.width() > mainClient.width()) {
    return std::max(0, mainClient.width() - editor.width());
  }
  return left;
}

}  // namespace

QPoint PlaceOnLayout(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient,
                     const QSize& editor) {
  const int top = PlacedTop(remembered[1], dataFrame, mainClient);
  int left = remembered[0];
  if (left <= 0) left = mainClient.width() - 155;
  // This test runs after the previous one and overrides it. With a width of 800 and a remembered
  // right of 790, the left becomes 625 whatever the remembered left was.
  if (remembered[2] > mainClient.width() - 25) left = mainClient.width() - 175;
  left = FittedLeft(left, editor, mainClient);
  // The remembered right and bottom are never written here.
  remembered[0] = left;
  remembered[1] = top;
  return {left, top};
}

QPoint PlaceOnShow(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient,
                   const QSize& editor) {
  const int top = PlacedTop(remembered[1], dataFrame, mainClient);
  int left = remembered[0];
  if (left <= 0 || left > mainClient.width() - 25) left = dataFrame.left() + dataFrame.width() + 10;
  left = FittedLeft(left, editor, mainClient);
  remembered[0] = left;
  remembered[1] = top;
  return {left, top};
}

}  // namespace vestrado
