// The manual editing operations on a small school: pick up and put down,
// placements with displacement confirmed or declined, refusals that change
// nothing, free texts, fixing and marking. The solution stays sound after
// every step.
#include "core/editing/ManualEditing.h"

#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/model/Combinations.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "tests/editing/EditingFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

class ManualEditingTest : public ::testing::Test {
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
  int Place(int day, int hour) {
    ResetCombinations(m, 1);
    return PlaceAtCell(m, host, day, 2 * hour);
  }
  void PickUp(EntityKind kind, int entity, int day, int hour) { RemoveAtCell(m, ui, kind, entity, day, 2 * hour); }
  int AddFreeText(int day, int hour, const char* teacher, const char* group) {
    const int i = AllocateFreeText(m);
    FreeText& text = *m.FreeTextAt(i);
    text.slot = static_cast<std::int16_t>(Slot(day, hour));
    SetField(text.teacher, teacher);
    SetField(text.group, group);
    SetField(text.lines[0], "REUNION");
    return i;
  }

  Model m;
  ViewSchool school;
  FakeUserInterface ui;
  FakeEditingHost host{ui};
  std::vector<int> mat;
  int lenA = -1, lenB = -1;
};

TEST_F(ManualEditingTest, QuitarPicksUpAFixedRingWhichLosesItsFlags) {
  ForEachRingMember(m, mat[0], [&](int s) { return (m.SessionAt(s)->flags = SessionFixed), true; });
  PickUp(EntityKind::Teacher, school.ana, 0, 1);
  EXPECT_EQ(Start(mat[0]), -1);
  EXPECT_EQ(m.SessionAt(mat[0])->flags, 0);
  EXPECT_EQ(m.CurrentSession, mat[0]);
  EXPECT_EQ(m.Editing.EditedSession, mat[0]);
  EXPECT_TRUE(m.SolutionModified);
  EXPECT_EQ(ui.statusTexts[1].back(), "Asig: MAT  Grup: 1A  Prof: ANA  Aula: R1  Ses: 1  Tipo:  Sin colocar");
  EXPECT_TRUE(CheckSolutionInvariants(m));
  // A free cell picks up nothing.
  PickUp(EntityKind::Teacher, school.ana, 4, 5);
  EXPECT_EQ(m.CurrentSession, mat[0]);
}

TEST_F(ManualEditingTest, APlacementWithNoFindingIsMadeWithoutTheReport) {
  PickUp(EntityKind::Group, school.g1A, 0, 1);
  EXPECT_EQ(Place(4, 2), ReportPoner);
  EXPECT_TRUE(host.reports.empty());
  EXPECT_EQ(Start(mat[0]), Slot(4, 2));
  EXPECT_EQ(m.CurrentSession, mat[0]);  // stays current for the next Poner
  const PlacementCombination& moves = MoveList(m);
  ASSERT_EQ(moves.moveCount, 1);
  EXPECT_EQ(moves.moves[0].session, mat[0]);
  EXPECT_EQ(moves.moves[0].newSlot, Slot(4, 2));
  EXPECT_TRUE(CheckSolutionInvariants(m));
  // Nothing picked up: nothing happens.
  SetCurrentSession(m, ui, -1);
  EXPECT_EQ(Place(3, 0), ReportPoner);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(ManualEditingTest, DisplacementIsAllOrNothing) {
  PickUp(EntityKind::Group, school.g1A, 0, 1);
  // Onto LEN 1A: the report asks; No poner leaves everything as it was.
  host.reportResults = {ReportNoPoner, ReportPonerDesplazadas};
  EXPECT_EQ(Place(0, 3), ReportNoPoner);
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_TRUE(host.LastReportHas("Es necesario desplazar: "));
  EXPECT_TRUE(host.LastReportHas(" - LEN  1A   BEA  R2"));
  EXPECT_EQ(Start(lenA), Slot(0, 3));
  EXPECT_EQ(Start(mat[0]), -1);
  EXPECT_EQ(m.CurrentSession, mat[0]);
  EXPECT_TRUE(CheckSolutionInvariants(m));

  // Poner desplazadas: LEN 1A comes off and is listed for the generator.
  EXPECT_EQ(Place(0, 3), ReportPonerDesplazadas);
  EXPECT_EQ(Start(mat[0]), Slot(0, 3));
  EXPECT_EQ(Start(lenA), -1);
  EXPECT_EQ(m.DisplacedSessions[0], school.lenA);
  EXPECT_EQ(m.DisplacedSessions[1], -1);
  EXPECT_EQ(m.CombinationShown, MoveListEntry);
  EXPECT_EQ(MoveList(m).moveCount, 2);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(ManualEditingTest, AFixedSessionInTheWayRefusesWhateverTheAnswer) {
  ForEachRingMember(m, lenA, [&](int s) { return (m.SessionAt(s)->flags = SessionFixed), true; });
  PickUp(EntityKind::Group, school.g1A, 0, 1);
  host.reportResults = {ReportPoner};
  EXPECT_EQ(Place(0, 3), ReportNoPoner);
  ASSERT_EQ(host.reports.size(), 1u);
  EXPECT_TRUE(host.reportsBlocked[0]);
  EXPECT_TRUE(host.LastReportHas("Es necesario desplazar una sesi\xF3n fija: (LEN  1A   BEA  R2"));
  EXPECT_EQ(host.reports[0].back(), "\xA1\xA1\xA1Imposible colocar la sesi\xF3n!!!");
  EXPECT_EQ(Start(lenA), Slot(0, 3));
  EXPECT_EQ(Start(mat[0]), -1);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(ManualEditingTest, PonerWithAPlacedSessionTakesTheNextOneOfItsAssignment) {
  SetCurrentSession(m, ui, mat[0]);
  EXPECT_EQ(Place(4, 0), 0);
  EXPECT_TRUE(ui.Showed("Todas las sesiones id\xE9nticas a la editada"));
  // With one MAT 1A taken off, Poner on the placed one puts that one down.
  RemoveRing(m, mat[1]);
  SetCurrentSession(m, ui, mat[0]);
  EXPECT_EQ(Place(4, 0), ReportPoner);
  EXPECT_EQ(Start(mat[1]), Slot(4, 0));
  EXPECT_EQ(m.CurrentSession, mat[1]);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

// A picked-up session index past the last session (a stale row or a
// rebuilt stack) names nothing: Poner puts nothing down and asks nothing.
TEST_F(ManualEditingTest, PonerWithAPickedUpSessionPastTheLastPlacesNothing) {
  m.CurrentSession = m.LastSession + 1;
  m.SolutionModified = false;
  EXPECT_EQ(Place(4, 0), ReportPoner);
  EXPECT_EQ(m.CurrentSession, -1);
  EXPECT_TRUE(host.reports.empty());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(m.SolutionModified);
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(ManualEditingTest, FreeTextsArePickedUpAndStamped) {
  const int record = AddFreeText(1, 0, "ANA", "");
  PickUp(EntityKind::Teacher, school.ana, 1, 0);
  EXPECT_EQ(m.CurrentSession, -1);
  EXPECT_TRUE(m.Editing.FreeTextPending());
  EXPECT_EQ(m.FreeTextAt(record)->slot, -1);
  EXPECT_EQ(Place(3, 0), ReportPoner);
  EXPECT_EQ(Place(3, 1), ReportPoner);
  int stamped = 0;
  for (int i = 0; i < m.FreeTextCapacity; ++i) stamped += m.FreeTextAt(i)->slot >= 0 ? 1 : 0;
  EXPECT_EQ(stamped, 2);
  EXPECT_TRUE(m.Editing.FreeTextPending());
  // A text that names nobody is not put down.
  SetField(m.Editing.PendingFreeText.teacher, "");
  EXPECT_EQ(Place(3, 2), ReportPoner);
  EXPECT_EQ(FreeTextAtCell(m, 3, 4, EntityKind::Teacher, school.ana), -1);
  // Picking up a session drops the pending text.
  PickUp(EntityKind::Teacher, school.ana, 0, 1);
  EXPECT_FALSE(m.Editing.FreeTextPending());
}

TEST_F(ManualEditingTest, FreeTextOntoASessionDisplacesItAndOnlyTheTextsReportedAreDropped) {
  AddFreeText(1, 0, "ANA", "");
  PickUp(EntityKind::Teacher, school.ana, 1, 0);
  host.reportResults = {ReportPoner};
  EXPECT_EQ(Place(0, 1), ReportPoner);  // ANA's MAT at day 0 hour 1
  EXPECT_TRUE(host.LastReportHas("Para poner texto en DIA0(2)"));
  EXPECT_EQ(Start(mat[0]), -1);
  // A text that a class covered before this change (as a run leaves it)
  // stays underneath: no report named it.
  const int underneath = AddFreeText(0, 3, "", "1A");
  const int free = AddFreeText(4, 5, "", "1A");
  m.SolutionModified = false;
  DropCoveredFreeTexts(m, host);
  EXPECT_EQ(m.FreeTextAt(underneath)->slot, Slot(0, 3));
  EXPECT_EQ(m.FreeTextAt(free)->slot, Slot(4, 5));
  EXPECT_FALSE(m.SolutionModified);
  // MAT 1A put down on the text of 1A: the report names that text, which
  // goes once the class covers it; the one underneath stays.
  SetCurrentSession(m, ui, mat[0]);
  host.reportResults = {ReportPoner};
  EXPECT_EQ(Place(4, 5), ReportPoner);
  EXPECT_TRUE(host.LastReportHas("Se eliminar\xE1 un texto del prof:  grupo: 1A"));
  EXPECT_EQ(Start(mat[0]), Slot(4, 5));
  DropCoveredFreeTexts(m, host);
  EXPECT_EQ(m.FreeTextAt(free)->slot, -1);
  EXPECT_EQ(m.FreeTextAt(underneath)->slot, Slot(0, 3));
  EXPECT_TRUE(m.SolutionModified);
  EXPECT_TRUE(host.ReportedFreeTexts().empty());
  EXPECT_TRUE(CheckSolutionInvariants(m));
}

TEST_F(ManualEditingTest, FixedAndMarkedExcludeEachOther) {
  const auto flags = [&](int s) { return m.SessionAt(s)->flags; };
  ToggleMarked(m, EntityKind::Group, school.g1A, 0, 2);
  EXPECT_EQ(flags(mat[0]), SessionMarked);
  ToggleFixed(m, EntityKind::Group, school.g1A, 0, 2);
  EXPECT_EQ(flags(mat[0]), SessionFixed);
  ToggleFixed(m, EntityKind::Group, school.g1A, 0, 2);
  EXPECT_EQ(flags(mat[0]), 0);

  // Fijar todo on an unfixed session unfixes and unmarks the timetable.
  ToggleFixed(m, EntityKind::Group, school.g1A, 0, 6);   // LEN 1A fixed
  ToggleMarked(m, EntityKind::Group, school.g1A, 2, 0);  // MAT 1A marked
  FixTimetable(m, EntityKind::Group, school.g1A, 0, 2);
  EXPECT_EQ(flags(lenA), 0);
  EXPECT_EQ(flags(mat[1]), 0);
  // ... and on a fixed one fixes it all; BEA's other ring is not touched.
  ToggleFixed(m, EntityKind::Group, school.g1A, 0, 2);
  FixTimetable(m, EntityKind::Group, school.g1A, 0, 2);
  EXPECT_EQ(flags(lenA), SessionFixed);
  EXPECT_EQ(flags(mat[1]), SessionFixed);
  EXPECT_EQ(flags(lenB), 0);
  MarkTimetable(m, EntityKind::Teacher, school.bea, 1, 4);  // LEN 1B unmarked: BEA loses fixed
  EXPECT_EQ(flags(lenA), 0);
  FixSolution(m, EntityKind::Teacher, school.ana, 0, 2);
  EXPECT_EQ(flags(lenB), SessionFixed);
  // A free cell changes nothing.
  FixSolution(m, EntityKind::Teacher, school.ana, 4, 0);
  EXPECT_EQ(flags(lenB), SessionFixed);
}

TEST_F(ManualEditingTest, ConnectionBlockStartSkipsTheBlockOfOneStart) {
  EXPECT_EQ(ConnectionBlockStart(m, -3), -3);
  EXPECT_EQ(ConnectionBlockStart(m, 2), 1);
  for (int i = 1; i <= 3; ++i) {
    m.SessionAt(i)->NCON = 7;
    m.SessionAt(i)->startSlot = 10;
  }
  EXPECT_EQ(ConnectionBlockStart(m, 3), 0);
  m.SessionAt(1)->startSlot = 12;
  EXPECT_EQ(ConnectionBlockStart(m, 3), 1);
}

}  // namespace
}  // namespace vestrado::test
