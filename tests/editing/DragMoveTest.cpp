// Dropping what a pressed cell holds on another cell: a free text moves, a
// declined ring goes back where it stood exactly as it was (flags, chosen
// room), and a drop at the same hour or from an empty cell moves nothing.
#include "core/editing/DragMove.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base/FixedText.h"
#include "core/editing/ManualEditing.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "tests/editing/EditingFixture.h"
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

// A fixed (or marked) ring that is refused or declined comes back with its
// flag, whether the report was declined or blocked by a fixed session.
struct RefusedCase {
  const char* name;
  bool blockedByFixedLen;
  std::uint8_t flag;
};

class RefusedDropTest : public DragMoveTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedDropTest, TheRingComesBackWithItsFlags) {
  const RefusedCase& c = GetParam();
  const int mat = RingHeads(m, school.matA)[0];
  const int lenA = RingHeads(m, school.lenA)[0];
  if (c.blockedByFixedLen) ToggleFixed(m, EntityKind::Teacher, school.bea, 0, 6);
  if (c.flag == SessionFixed) ToggleFixed(m, EntityKind::Teacher, school.ana, 0, 2);
  if (c.flag == SessionMarked) ToggleMarked(m, EntityKind::Teacher, school.ana, 0, 2);
  host.reportResults = {ReportNoPoner};
  EXPECT_EQ(Drop(0, 1, 0, 3), ReportNoPoner);
  EXPECT_EQ(host.reportsBlocked, std::vector<bool>{c.blockedByFixedLen});
  EXPECT_EQ(RingStartSlot(m, mat), WeekSlot(m, 0, 1));
  EXPECT_EQ(RingStartSlot(m, lenA), WeekSlot(m, 0, 3));
  for (int member : {mat, mat + 1}) {
    if (m.SessionAt(member)->assignment == school.matA && SameRing(m, member, mat)) {
      EXPECT_EQ(m.SessionAt(member)->flags, c.flag) << member;
    }
  }
  EXPECT_EQ(m.SessionAt(lenA)->flags, c.blockedByFixedLen ? SessionFixed : 0);
  EXPECT_EQ(m.CurrentSession, -1);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDropTest,
                         ::testing::Values(RefusedCase{"declined_fixed", false, SessionFixed},
                                           RefusedCase{"blocked_fixed", true, SessionFixed},
                                           RefusedCase{"declined_marked", false, SessionMarked}),
                         [](const ::testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// MAT takes its room from the pattern "R*" (R1 chosen) and stands at day 1
// hour 2, where R2 is busy with LEN 1B. Dropped or put on day 2 hour 0, R1 is
// taken there: the user types R2, then declines the displacement. The ring
// keeps R1, and a drag puts it back where it stood.
class RoomDeclinedTest : public DragMoveTest {
 protected:
  void SetUp() override {
    DragMoveTest::SetUp();
    SetField(m.Assignments[static_cast<std::size_t>(school.matA)].AULA, "R*");
    mat = RingHeads(m, school.matA)[0];
    RemoveRing(m, mat);
    ForEachRing([&](Session& s) {
      s.room = AnyIndex;
      s.chosenRoom = school.r1;
    });
    ASSERT_TRUE(PlaceRing(m, mat, WeekSlot(m, 1, 2)));
    ASSERT_TRUE(PlaceRing(m, RingHeads(m, school.matA)[1], WeekSlot(m, 2, 0)));
    ASSERT_TRUE(CheckSolutionInvariants(m));
    host.roomAnswers = {{true, "R2"}};
    host.reportResults = {ReportNoPoner};
  }
  void ForEachRing(const std::function<void(Session&)>& change) {
    for (int i = 0; i <= m.LastSession; ++i) {
      if (m.SessionAt(i)->assignment == school.matA) change(*m.SessionAt(i));
    }
  }
  void ExpectAsBefore() {
    ASSERT_EQ(host.roomQuestions.size(), 1u);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(m.SessionAt(mat)->chosenRoom, school.r1);
    EXPECT_EQ(RingStartSlot(m, RingHeads(m, school.matA)[1]), WeekSlot(m, 2, 0));
    EXPECT_TRUE(CheckSolutionInvariants(m));
  }
  int mat = -1;
};

TEST_F(RoomDeclinedTest, ADeclinedDropKeepsTheRoomAndTheRingGoesBack) {
  const DragOrigin origin = DragOriginAt(m, EntityKind::Teacher, school.ana, 1, 4);
  ASSERT_EQ(origin.session, mat);
  EXPECT_EQ(DropAtCell(m, host, EntityKind::Teacher, origin, 2, 0), ReportNoPoner);
  ExpectAsBefore();
  EXPECT_EQ(RingStartSlot(m, mat), WeekSlot(m, 1, 2));
  EXPECT_EQ(m.CurrentSession, -1);
}

TEST_F(RoomDeclinedTest, ADeclinedPonerKeepsTheRoom) {
  RemoveAtCell(m, ui, EntityKind::Teacher, school.ana, 1, 4);
  EXPECT_EQ(PlaceAtCell(m, host, 2, 0), ReportNoPoner);
  ExpectAsBefore();
  EXPECT_EQ(RingStartSlot(m, mat), -1);
  EXPECT_EQ(m.CurrentSession, mat);
  // Put back by hand where it stood, it fits again in its own room.
  host.reportResults = {};
  EXPECT_EQ(PlaceAtCell(m, host, 1, 4), ReportPoner);
  EXPECT_EQ(RingStartSlot(m, mat), WeekSlot(m, 1, 2));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

}  // namespace
}  // namespace vestrado::test
