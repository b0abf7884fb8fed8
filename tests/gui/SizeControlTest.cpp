// The move and resize frame on a plain window: one press chooses a control
// and drags it, moves and resizes stay inside the container, an aligned
// control resizes only at its free edge, and the window shows the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>

#include "gui/solution/SizeControl.h"

namespace vestrado {
namespace {

class SizeControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 200);
    panel = new QFrame(&window);
    panel->setGeometry(20, 20, 200, 120);
    box = new QFrame(panel);
    box->setGeometry(10, 10, 40, 20);
    bar = new QFrame(panel);
    bar->setGeometry(0, 90, 200, 30);
    bar->setProperty("targetAlign", QStringLiteral("bottom"));
    frame = new TSizeControl(&window);
    window.show();
    QApplication::processEvents();
  }
  // A press at a point of a widget, a move to another of the same widget's
  // coordinates and the release, as the window system sends them.
  void Drag(QWidget* pressed, QPoint from, QPoint to) {
    QTest::mousePress(pressed, Qt::LeftButton, Qt::NoModifier, from);
    QWidget* grabber = QWidget::mouseGrabber() != nullptr ? QWidget::mouseGrabber() : pressed;
    const QPoint global = pressed->mapToGlobal(to);
    QMouseEvent move(QEvent::MouseMove, grabber->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grabber, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, grabber->mapFromGlobal(QPointF(global)), QPointF(global),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grabber, &release);
  }

  QDialog window;
  QFrame* panel = nullptr;
  QFrame* box = nullptr;
  QFrame* bar = nullptr;
  TSizeControl* frame = nullptr;
};

TEST_F(SizeControlTest, OnePressChoosesAControlAndMovesItInsideItsContainer) {
  Drag(box, QPoint(20, 10), QPoint(40, 20));  // from the box's middle
  EXPECT_EQ(frame->Target(), box);
  EXPECT_EQ(box->pos(), QPoint(30, 20));
  EXPECT_EQ(frame->geometry(), box->geometry());
  // Dragged far past the container's corner, it stops at the edge.
  Drag(frame, QPoint(20, 10), QPoint(500, 500));
  EXPECT_EQ(box->geometry(), QRect(160, 100, 40, 20));
}

TEST_F(SizeControlTest, AResizeStopsAtTheContainerAndAnAlignedControlOnlyAtItsFreeEdge) {
  frame->SetTarget(box);
  // The right edge dragged out of the panel ends at the panel's edge.
  Drag(frame, QPoint(39, 10), QPoint(400, 10));
  EXPECT_EQ(box->geometry().right(), panel->width() - 1);
  EXPECT_EQ(box->height(), 20);

  frame->SetTarget(bar);
  EXPECT_EQ(frame->TargetAlign(), TSizeControl::Align::Bottom);
  const QRect before = bar->geometry();
  // Its middle does not move it; its top edge resizes it.
  Drag(frame, QPoint(100, 15), QPoint(60, 5));
  EXPECT_EQ(bar->geometry(), before);
  Drag(frame, QPoint(100, 1), QPoint(100, -19));
  EXPECT_EQ(bar->geometry(), QRect(0, 70, 200, 50));
  // Arrows resize it at the top edge only, and only with Shift.
  QTest::keyClick(frame, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(bar->geometry(), QRect(0, 71, 200, 49));
  QTest::keyClick(frame, Qt::Key_Left);
  EXPECT_EQ(bar->geometry(), QRect(0, 71, 200, 49));
}

TEST_F(SizeControlTest, TheWindowShowsTheGridDotsWhereNoControlCoversIt) {
  frame->SetGridSize(10);
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(250, 160)), QColor(0x80, 0x80, 0x80));
  EXPECT_NE(QColor(shot.pixel(255, 165)), QColor(0x80, 0x80, 0x80));
  frame->SetGridSize(0);
  QApplication::processEvents();
  EXPECT_NE(QColor(window.grab().toImage().pixel(250, 160)), QColor(0x80, 0x80, 0x80));
}

}  // namespace
}  // namespace vestrado
