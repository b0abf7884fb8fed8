#include "gui/dataentry/PrefPlacement.h"

namespace vestrado {
namespace {

int PlacedTop(int top, const QRect& dataFrame, const QSize& mainClient) {
  if (top <= 0 || top > mainClient.height() - 25) return dataFrame.top() + 70;
  return top;
}

}  // namespace

QPoint PlaceOnLayout(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient) {
  const int top = PlacedTop(remembered[1], dataFrame, mainClient);
  int left = remembered[0];
  if (left <= 0) left = mainClient.width() - 155;
  if (remembered[2] > mainClient.width() - 25) left = mainClient.width() - 175;
  remembered[0] = left;
  remembered[1] = top;
  return {left, top};
}

QPoint PlaceOnShow(std::array<int, 4>& remembered, const QRect& dataFrame, const QSize& mainClient) {
  const int top = PlacedTop(remembered[1], dataFrame, mainClient);
  int left = remembered[0];
  if (left <= 0 || left > mainClient.width() - 25) left = dataFrame.left() + dataFrame.width() + 10;
  remembered[0] = left;
  remembered[1] = top;
  return {left, top};
}

}  // namespace vestrado
