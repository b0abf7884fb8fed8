// Permutation of marked sessions and the two exchanges, all or nothing.
#include "core/editing/PermuteExchange.h"

#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/editing/ManualEditing.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class PermuteExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildViewSchool(m, school));
    for (int t = 0; t < m.TeacherCount; ++t) m.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
    mat = RingHeads(m, school.matA);
    lenA = RingHeads(m, school.lenA)[0];
    lenB = RingHeads(m, school.lenB)[0];
  }
  int Start(int session) const { return RingStartSlot(m, session); }
  int Slot(int day, int hour) const { return WeekSlot(m, day, hour); }
  void Mark(int session) { MarkForPermutation(m, session, Start(session)); }
  void Fix(int ring) {
    ForEachRingMember(m, ring, [&](int s) { return (m.SessionAt(s)->flags = SessionFixed), true; });
  }

  Model m;
  ViewSchool school;
  FakeUserInterface ui;
  FakeEditingHost host{ui};
  std::vector<int> mat;
  int lenA = -1, lenB = -1;
};

TEST_F(PermuteExchangeTest, MarcarAddsRemovesAndStopsAtNine) {
  for (int e = 1; e <= 9; ++e) m.PermutationList[static_cast<std::size_t>(e)] = {100 + e, e};
  Mark(mat[0]);  // full: nothing changes
  EXPECT_EQ(m.PermutationList[9].session, 109);
  MarkForPermutation(m, 103, 3);  // listed: taken out, the rest move up
  EXPECT_EQ(m.PermutationList[3].session, 104);
  EXPECT_EQ(m.PermutationList[8].session, 109);
  EXPECT_EQ(m.PermutationList[9].session, -1);
  EXPECT_EQ(PermutationCount(m), 8);
  ClearPermutation(m);
  EXPECT_EQ(PermutationCount(m), 0);
}

TEST_F(PermuteExchangeTest, TwoAreSwappedAndThreeRotated) {
  Mark(mat[0]);
  EXPECT_EQ(Permute(m, host), 0);  // one listed: nothing moves
  EXPECT_EQ(Start(mat[0]), Slot(0, 1));
  Mark(lenA);
  EXPECT_EQ(Permute(m, host), ReportPoner);
  EXPECT_EQ(Start(mat[0]), Slot(0, 3));
  EXPECT_EQ(Start(lenA), Slot(0, 1));
  EXPECT_EQ(PermutationCount(m), 0);
  EXPECT_TRUE(CheckSolutionInvariants(m));

  Mark(mat[0]);  // day 0 hour 3
  Mark(lenA);    // day 0 hour 1
  Mark(mat[1]);  // day 2 hour 0
  EXPECT_EQ(Permute(m, host), ReportPoner);
  EXPECT_EQ(Start(mat[0]), Slot(0, 1));
  EXPECT_EQ(Start(lenA), Slot(2, 0));
  EXPECT_EQ(Start(mat[1]), Slot(0, 3));
  // Two MAT 1A on day 0: the report asked.
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_TRUE(host.LastReportHas(", ya existe en ese d\xED" "a."));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

// A listed ring taken off after it was marked, or a listed index that no
// longer names a session: the permutation says why nothing moves.
TEST_F(PermuteExchangeTest, AListedRingNoLongerPlacedIsReported) {
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "past the last session" : "taken off");
    ClearPermutation(m);
    ui.messages.clear();
    Mark(mat[0]);
    Mark(lenA);
    if (stale) {
      m.PermutationList[2].session = m.LastSession + 1;
    } else {
      RemoveRing(m, lenA);
    }
    EXPECT_EQ(Permute(m, host), 0);
    EXPECT_TRUE(ui.Showed("ya no est\xE1 colocada"));
    EXPECT_EQ(Start(mat[0]), Slot(0, 1));
    EXPECT_TRUE(host.reports.empty());
    EXPECT_TRUE(CheckSolutionInvariants(m));
    if (!stale) {
      ASSERT_TRUE(PlaceRing(m, lenA, Slot(0, 3)));
    }
  }
}

TEST_F(PermuteExchangeTest, APermutationBlockedAtItsSecondRingIsUndone) {
  // LEN 1A fixed at day 0 hour 2, where LEN 1B (BEA) would have to go.
  RemoveRing(m, lenA);
  ASSERT_TRUE(PlaceRing(m, lenA, Slot(0, 2)));
  Fix(lenA);
  Mark(mat[0]);  // day 0 hour 1
  Mark(lenB);    // day 1 hours 2-3
  EXPECT_EQ(Permute(m, host), ReportNoPoner);
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_TRUE(host.reportsBlocked[0]);
  EXPECT_EQ(host.reports[0].back(), "\xA1\xA1\xA1Imposible efectuar cambios!!!.");
  EXPECT_EQ(Start(mat[0]), Slot(0, 1));
  EXPECT_EQ(Start(lenB), Slot(1, 2));
  EXPECT_EQ(Start(lenA), Slot(0, 2));
  EXPECT_EQ(PermutationCount(m), 2);  // kept for another try
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(PermuteExchangeTest, DeclinedPermutationPutsDisplacedRingsBack) {
  // MAT 1A from day 0 to day 1 hour 2, where MAT 1A goes from day 2: it is
  // displaced there.
  RemoveRing(m, mat[0]);
  ASSERT_TRUE(PlaceRing(m, mat[0], Slot(1, 2)));
  Mark(mat[1]);  // day 2 hour 0, to LEN 1B's place
  Mark(lenB);    // day 1 hours 2-3, to day 2 hour 0
  host.reportResults = {ReportNoPoner};
  EXPECT_EQ(Permute(m, host), ReportNoPoner);
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_TRUE(host.LastReportHas("Es necesario desplazar: "));
  EXPECT_EQ(Start(mat[1]), Slot(2, 0));
  EXPECT_EQ(Start(lenB), Slot(1, 2));
  EXPECT_EQ(Start(mat[0]), Slot(1, 2));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(PermuteExchangeTest, ExchangeOfCellsMovesWhatStartsInEitherHalf) {
  // LEN 1A starts on the second half of day 0 hour 3.
  RemoveRing(m, lenA);
  ASSERT_TRUE(PlaceRing(m, lenA, Slot(0, 3) + 1));
  m.Editing.Exchange = ExchangeRequest{};
  m.Editing.Exchange.day1 = 0;
  m.Editing.Exchange.hour1 = 3;
  m.Editing.Exchange.day2 = 4;
  m.Editing.Exchange.hour2 = 1;
  EXPECT_EQ(ExchangeCells(m, host), ReportPoner);
  EXPECT_EQ(Start(lenA), Slot(4, 1));
  EXPECT_TRUE(CheckSolutionInvariants(m));
  // Day 0 in one cell only: nothing.
  m.Editing.Exchange.day1 = -1;
  EXPECT_EQ(ExchangeCells(m, host), 0);
  EXPECT_EQ(Start(lenA), Slot(4, 1));
}

TEST_F(PermuteExchangeTest, ExchangeOfWholeDaysAndFilters) {
  ExchangeRequest& r = m.Editing.Exchange;
  r = ExchangeRequest{};
  r.day1 = 0;
  r.day2 = 2;
  r.teacherFilter = "ANA";  // LEN 1A (BEA) stays
  EXPECT_EQ(ExchangeCells(m, host), ReportPoner);
  EXPECT_EQ(Start(mat[0]), Slot(2, 1));
  EXPECT_EQ(Start(mat[1]), Slot(0, 0));
  EXPECT_EQ(Start(lenA), Slot(0, 3));
  EXPECT_TRUE(CheckSolutionInvariants(m));
  // A fixed ring in the way refuses the whole exchange: ANA's MAT 1A of
  // day 0 would go onto the fixed LEN 1A of day 1.
  r.day2 = 1;
  RemoveRing(m, lenA);
  ASSERT_TRUE(PlaceRing(m, lenA, Slot(1, 0)));
  Fix(lenA);
  EXPECT_EQ(ExchangeCells(m, host), ReportNoPoner);
  EXPECT_TRUE(host.reportsBlocked.back());
  EXPECT_EQ(Start(mat[1]), Slot(0, 0));
  EXPECT_EQ(Start(lenA), Slot(1, 0));
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(PermuteExchangeTest, ExchangeOfTeachers) {
  ExchangeRequest& r = m.Editing.Exchange;
  r = ExchangeRequest{};
  r.subject1 = "MAT";
  r.group1 = "1A";
  r.teacher1 = "ANA";
  r.subject2 = "LEN";
  r.group2 = "1B";
  r.teacher2 = "BEA";
  EXPECT_EQ(ExchangeTeachers(m, host), ReportPoner);
  EXPECT_EQ(m.SessionAt(mat[0])->teacher, school.bea);
  EXPECT_EQ(m.SessionAt(lenB)->teacher, school.ana);
  EXPECT_EQ(FieldText(m.AssignmentAt(school.matA)->PROF), "BEA");
  EXPECT_EQ(FieldText(m.AssignmentAt(school.lenB)->PROF), "ANA");
  EXPECT_EQ(m.Teachers[static_cast<std::size_t>(school.bea)].occupancy[static_cast<std::size_t>(Slot(0, 1))], mat[0]);
  EXPECT_EQ(Start(mat[0]), Slot(0, 1));
  EXPECT_TRUE(m.DataModified);
  EXPECT_TRUE(CheckSolutionInvariants(m));

  // BEA now teaches MAT 1A at day 0 hour 1 and LEN 1A at hour 3; exchanging
  // MAT 1A back with a subject that does not exist refuses with a message.
  r.subject2 = "ING";
  EXPECT_EQ(ExchangeTeachers(m, host), 0);
  EXPECT_TRUE(ui.Showed("Asignatura desconocida."));
  r.subject2 = "LEN";
  r.group2 = "1B";
  r.teacher2 = "BEA";  // LEN 1B has ANA now
  EXPECT_EQ(ExchangeTeachers(m, host), 0);
  EXPECT_TRUE(ui.Showed("La primera asignatura, no existe o no tiene profesor fijo"));
}

TEST_F(PermuteExchangeTest, DeclinedTeacherExchangeRestoresTeachersAndPlaces) {
  // ANA would take LEN 1A at day 0 hour 3, a cell she does not want: the
  // report asks and the answer is No poner.
  auto& grid = m.Teachers[static_cast<std::size_t>(school.ana)].grid;
  grid[static_cast<std::size_t>(Slot(0, 3))] = grid[static_cast<std::size_t>(Slot(0, 3) + 1)] = 'p';
  ExchangeRequest& r = m.Editing.Exchange;
  r = ExchangeRequest{};
  r.subject1 = "MAT";
  r.group1 = "1A";
  r.teacher1 = "ANA";
  r.subject2 = "LEN";
  r.group2 = "1A";
  r.teacher2 = "BEA";
  host.reportResults = {ReportNoPoner};
  EXPECT_EQ(ExchangeTeachers(m, host), ReportNoPoner);
  EXPECT_EQ(host.reports.size(), 1u);
  EXPECT_EQ(m.SessionAt(mat[0])->teacher, school.ana);
  EXPECT_EQ(m.SessionAt(lenA)->teacher, school.bea);
  EXPECT_EQ(FieldText(m.AssignmentAt(school.matA)->PROF), "ANA");
  EXPECT_EQ(Start(mat[0]), Slot(0, 1));
  EXPECT_EQ(Start(lenA), Slot(0, 3));
  EXPECT_FALSE(m.DataModified);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

}  // namespace
}  // namespace vestrado::test
