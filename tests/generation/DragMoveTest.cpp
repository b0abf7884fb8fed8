// Dropping what a pressed cell holds on another cell: a free text moves, a
// declined ring goes back where it stood, and a drop at the same hour or
// from an empty cell moves nothing.
#include "core/generation/DragMove.h"

#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/generation/ManualEditing.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "tests/generation/EditingFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class DragMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildViewSchool(m, school));
    for (int t = 0; t < m.TeacherCount; ++t) m.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
  }
  int Drop(int fromDay, int fromHour, int toDay, int toHour) {
    const DragOrigin origin = DragOriginAt(m, EntityKind::Teacher, school.ana, fromDay, 2 * fromHour);
    return DropAtCell(m, host, EntityKind::Teacher, origin, toDay, 2 * toHour);
  }

  Model m;
  ViewSchool school;
  FakeUserInterface ui;
  FakeEditingHost host{ui};
};

TEST_F(DragMoveTest, AFreeTextMovesToTheDropCell) {
  const int i = AllocateFreeText(m);
  FreeText& text = *m.FreeTextAt(i);
  text.slot = static_cast<std::int16_t>(WeekSlot(m, 0, 5));
  SetField(text.teacher, "ANA");
  SetField(text.lines[0], "REUNION");
  EXPECT_EQ(Drop(0, 5, 4, 5), 1);
  EXPECT_EQ(FreeTextAtCell(m, 0, 10, EntityKind::Teacher, school.ana), -1);
  const int moved = FreeTextAtCell(m, 4, 10, EntityKind::Teacher, school.ana);
  ASSERT_GE(moved, 0);
  EXPECT_EQ(FieldText(m.FreeTextAt(moved)->lines[0]), "REUNION");
}

TEST_F(DragMoveTest, ADeclinedRingGoesBackAndNothingElseMoves) {
  const int mat = RingHeads(m, school.matA)[0];
  const int lenA = RingHeads(m, school.lenA)[0];
  host.reportResults.push_back(ReportNoPoner);
  EXPECT_EQ(Drop(0, 1, 0, 3), ReportNoPoner);
  EXPECT_EQ(host.reports.size(), 1u);
  EXPECT_EQ(RingStartSlot(m, mat), WeekSlot(m, 0, 1));
  EXPECT_EQ(RingStartSlot(m, lenA), WeekSlot(m, 0, 3));
  EXPECT_EQ(m.CurrentSession, -1);
  EXPECT_TRUE(CheckSolutionInvariants(m));

  EXPECT_EQ(Drop(0, 1, 0, 1), -1);  // the same cell
  EXPECT_EQ(Drop(4, 5, 3, 5), -1);  // nothing at the origin
  EXPECT_EQ(RingStartSlot(m, mat), WeekSlot(m, 0, 1));
  EXPECT_EQ(host.reports.size(), 1u);
}

}  // namespace
}  // namespace vestrado::test
