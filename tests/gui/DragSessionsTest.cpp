// Dragging sessions on the all-teachers grid with simulated mouse input: a
// drop on a free cell moves the ring, a drop that the placement report
// declines puts it back (fixed as it was), and a press and release on one cell, or on another
// teacher's row at the same hour, moves nothing.
#include <QApplication>
#include <QTest>

#include "core/model/Placement.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/FrameInput.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class DragSessionsTest : public ShellTest {
 protected:
  TMarcoSoluc* Open(TMainForm& form) {
    EXPECT_TRUE(BuildViewSchool(model, school));
    for (int t = 0; t < model.TeacherCount; ++t) model.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
    form.resize(1400, 900);
    form.show();
    TMarcoSoluc* frame = form.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(3);
    frame->ModalRunner = [this](QDialog&) {
      ++dialogs;
      return reportAnswer;
    };
    QApplication::processEvents();
    return frame;
  }
  struct At {
    int teacher, day, hour;
  };
  // The cell brought into view, as a point of the viewport.
  QPoint Cell(TMarcoSoluc* frame, At at) {
    TimetableGridView* grid = frame->ActiveGrid;
    const QModelIndex index = grid->model()->index(at.teacher + 1, at.day * model.HoursPerDay + at.hour + 1);
    grid->scrollTo(index);
    return grid->visualRect(index).center();
  }
  void DragFromTo(TMarcoSoluc* frame, At from, At to) {
    QWidget* viewport = frame->ActiveGrid->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, Cell(frame, from));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, Cell(frame, to));
  }
  int Start(int session) const { return RingStartSlot(model, session); }

  ViewSchool school;
  int dialogs = 0;
  int reportAnswer = 2;
};

TEST_F(DragSessionsTest, ADropOnAFreeCellMovesTheRing) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  ASSERT_EQ(Start(mat), WeekSlot(model, 0, 1));
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.ana, 4, 2});
  EXPECT_EQ(Start(mat), WeekSlot(model, 4, 2));
  EXPECT_EQ(frame->Dragging, 0);
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(DragSessionsTest, ADeclinedDropPutsTheRingBack) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  const int lenA = RingHeads(model, school.lenA)[0];
  // 1A has LEN at day 0 hour 3: the report asks, and No poner is answered.
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.ana, 0, 3});
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 1));
  EXPECT_EQ(Start(lenA), WeekSlot(model, 0, 3));
  EXPECT_EQ(model.CurrentSession, -1);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

// A ring fixed with Fijar and dragged where the report is declined comes
// back fixed, not merely back in place.
TEST_F(DragSessionsTest, ARefusedDropKeepsTheRingFixed) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.ana, 0, 1});  // selects the cell
  PressCommand(form, "SpeedButtonFijar");
  ASSERT_EQ(model.SessionAt(mat)->flags, SessionFixed);
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.ana, 0, 3});
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 1));
  EXPECT_EQ(model.SessionAt(mat)->flags, SessionFixed);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(DragSessionsTest, ThePressedCellOrTheSameHourOfAnotherRowMovesNothing) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.ana, 0, 1});
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 1));
  DragFromTo(frame, At{school.ana, 0, 1}, At{school.bea, 0, 1});
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 1));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(model.CurrentSession, -1);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
