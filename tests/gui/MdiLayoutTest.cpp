// Tiling as the Windows MDI client does it, and the icons of minimised windows.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/shell/MainForm.h"
#include "gui/shell/MdiLayout.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

// One tiling case: the window count, the direction, and the expected rectangle for each window in
// order.
struct TileCase {
  int count;
  TileMode mode;
  std::vector<QRect> rects;
};

TEST(MdiLayout, TilesInRowsAndColumnsWithTheRestInTheLastColumn) {
  const QSize area(600, 400);
  // In the 600 by 400 area, three windows stacked get 400/3 with the remainder dropped: 133 high
  // each, at 0, 133 and 266. Zero windows give an empty list.
  const TileCase cases[] = {
      {1, TileMode::Vertical, {QRect(0, 0, 600, 400)}},
      {3, TileMode::Vertical, {QRect(0, 0, 200, 400), QRect(200, 0, 200, 400), QRect(400, 0, 200, 400)}},
      {3, TileMode::Horizontal, {QRect(0, 0, 600, 133), QRect(0, 133, 600, 133), QRect(0, 266, 600, 133)}},
      {4, TileMode::Vertical,
       {QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 200), QRect(300, 200, 300, 200)}},
      // Five side by side: two columns, the last holding three windows.
      {5, TileMode::Vertical,
       {QRect(0, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 0, 300, 133), QRect(300, 133, 300, 133),
        QRect(300, 266, 300, 133)}},
      {2, TileMode::Horizontal, {QRect(0, 0, 600, 200), QRect(0, 200, 600, 200)}},
      {2, TileMode::Vertical, {QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}},
      {0, TileMode::Vertical, {}},
  };
  for (const TileCase& c : cases) {
    const std::vector<QRect> rects = TileRects(c.count, area, c.mode);
    EXPECT_EQ(rects, c.rects) << c.count;
  }
}

TEST_F(ShellTest, TileHorizontalStacksTheFramesAndLeavesTheIconRowFree) {
  TMainForm form(model, ui, services);
  form.resize(1000, 800);
  form.show();
  TMarcoSoluc* first = form.NewSolutionFrame();
  TMarcoSoluc* second = form.NewSolutionFrame();
  TMarcoDatos* data = form.MarcoDatos();
  // The data frame is minimised, so it becomes an icon in the bottom row that the tiling must keep
  // clear.
  data->showMinimized();
  form.MdiArea()->setActiveSubWindow(second);
  // The frames are stacked above the icon row, with the active frame on top at full viewport
  // width.
  form.WindowTileHor();

  const QSize viewport = form.MdiArea()->viewport()->size();
  EXPECT_EQ(second->geometry().topLeft(), QPoint(0, 0));  // the active window first
  EXPECT_EQ(second->width(), viewport.width());
  EXPECT_EQ(first->geometry().top(), second->geometry().bottom() + 1);
  EXPECT_LE(first->geometry().bottom(), viewport.height() - data->height());
  EXPECT_EQ(data->geometry().bottom(), viewport.height() - 1);  // the icon at the bottom
  EXPECT_EQ(data->x(), 0);

  // Vertical tiling puts the active frame at the left and the other beside it at the same height.
  form.WindowTileVert();
  EXPECT_EQ(second->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(first->x(), second->width());
  EXPECT_EQ(first->height(), second->height());
}

}  // namespace
}  // namespace vestrado::test
