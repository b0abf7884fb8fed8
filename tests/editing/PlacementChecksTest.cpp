// The checks asked before a manual placement: the verdict bits, the rings to
// displace, the room choice and the cell conditions.
#include "core/editing/PlacementChecks.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base/FixedText.h"
#include "tests/editing/EditingFixture.h"

namespace vestrado::test {
namespace {

// The using-declarations make these base members public, so the lambdas in the case table can
// reach them through a PlacementChecksTest reference, which protected access would not allow.
class PlacementChecksTest : public EditingFixture {
 public:
  // The table of cases below builds its own rings.
  using SearchFixture::AddSession;
  using SearchFixture::m;
  using SearchFixture::PlaceSession;
  using SearchFixture::school;
  using SearchFixture::Slot;

  // One day of six hours; MAT and LEN for 1A (T1 in R1, T2 in R2), MAT for
  // 1B (T2 in R2).
  void Build(int hoursPerDay = 6) {
    // In this fixture Slot counts half-hours: the cases below place a two-hour LEN at Slot(0, 8)
    // as ending the day and at Slot(1, 0) as the start of the next one.
    school.Week(2, hoursPerDay);
    school.Subject("MAT");
    school.Subject("LEN");
    school.Group("1A");
    school.Group("1B");
    Teacher("T1");
    Teacher("T2");
    school.Room("R1");
    school.Room("R2");
    // Assign returns the assignment index, which AddSession, PlaceSession and AssignmentRef take.
    mat = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
    len = school.Assign("LEN", "1A", "T2", "R2", "2", "2");
    mat1B = school.Assign("MAT", "1B", "T2", "R2", "1", "1");
  }
  // The list is cleared on each call, so every verdict counts only its own rings; the direct
  // EvaluatePlacement call further down keeps an earlier list on purpose.
  int Verdict(int session, int slot) {
    ClearDisplacementList(list);
    return EvaluatePlacement(m, editing, session, slot, list);
  }
  int mat = 0, len = 0, mat1B = 0;
  DisplacementList list{};
};

// bits and count are the expected VerdictBits and VerdictCount of the one evaluation each case
// sets up.
struct VerdictCase {
  const char* name;
  std::function<void(PlacementChecksTest&, int& session, int& slot)> setUp;
  int bits;
  int count;
};

TEST_F(PlacementChecksTest, VerdictBitsAndCounts) {
  // Each lambda fills in the session to evaluate and the slot to try it at, after changing the
  // freshly built school as the case needs.
  const VerdictCase cases[] = {
      {"free cell", [](PlacementChecksTest& t, int& s, int& slot) {
         s = t.AddSession(t.mat);
         slot = t.Slot(0, 2);
       }, 0, 0},
      {"subject already that day", [](PlacementChecksTest& t, int& s, int& slot) {
         t.PlaceSession(t.mat, t.Slot(0, 0));
         s = t.AddSession(t.mat);
         slot = t.Slot(0, 4);
       }, VerdictSameDay, 0},
      {"both of type B share a day", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.AssignmentRef(t.mat).TIPO = 'B';
         t.PlaceSession(t.mat, t.Slot(0, 0));
         s = t.AddSession(t.mat);
         slot = t.Slot(0, 4);
       }, 0, 0},
      {"only one of type B", [](PlacementChecksTest& t, int& s, int& slot) {
         t.PlaceSession(t.mat, t.Slot(0, 0));
         t.school.AssignmentRef(t.mat).TIPO = 'B';
         s = t.AddSession(t.mat);
         slot = t.Slot(0, 4);
       }, VerdictSameDay, 0},
      {"type G neither same day nor daily maximum", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.EntityRef(EntityKind::Teacher, 0).SetMAXHDIA(1);
         t.school.AssignmentRef(t.mat).TIPO = 'G';
         t.PlaceSession(t.mat, t.Slot(0, 0));
         s = t.AddSession(t.mat);
         slot = t.Slot(0, 4);
       }, 0, 0},
      {"ends at the end of the day", [](PlacementChecksTest& t, int& s, int& slot) {
         s = t.AddSession(t.len, 2);
         slot = t.Slot(0, 8);
       }, 0, 0},
      {"one half-hour past the end", [](PlacementChecksTest& t, int& s, int& slot) {
         s = t.AddSession(t.len, 2);
         slot = t.Slot(0, 9);
       }, VerdictDoesNotFit, 0},
      {"over a break", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.Breaks({3});
         s = t.AddSession(t.len, 2);
         slot = t.Slot(0, 4);
       }, VerdictOverBreak, 0},
      {"longer than every stretch between breaks", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.Breaks({2, 4});
         s = t.AddSession(t.len, 3);
         slot = t.Slot(0, 2);
       }, 0, 0},
      {"a ring to displace", [](PlacementChecksTest& t, int& s, int& slot) {
         t.PlaceSession(t.mat1B, t.Slot(0, 2));  // T2 busy
         s = t.AddSession(t.len, 1);
         slot = t.Slot(0, 2);
       }, 0, 1},
      {"a fixed ring in the way", [](PlacementChecksTest& t, int& s, int& slot) {
         t.PlaceSession(t.len, t.Slot(0, 0));
         t.PlaceSession(t.mat1B, t.Slot(0, 6), 1, SessionFixed);  // T2
         s = t.AddSession(t.len);
         slot = t.Slot(0, 6);
       }, VerdictSameDay | VerdictFixedDisplaced, 0},
      {"teacher's daily maximum", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.EntityRef(EntityKind::Teacher, 1).SetMAXHDIA(1);
         t.PlaceSession(t.mat1B, t.Slot(0, 0));
         s = t.AddSession(t.len, 1);
         slot = t.Slot(0, 4);
       }, VerdictTeacherDayMax, 0},
      {"the ring that would be displaced frees the teacher's day", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.EntityRef(EntityKind::Teacher, 1).SetMAXHDIA(1);
         t.PlaceSession(t.mat1B, t.Slot(0, 4));
         s = t.AddSession(t.len, 1);
         slot = t.Slot(0, 4);
       }, 0, 1},
      {"teacher and group change building", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.AssignmentRef(t.len).EDIFICIO = 'A';
         t.PlaceSession(t.len, t.Slot(0, 0));
         t.school.AssignmentRef(t.mat1B).EDIFICIO = 'B';
         t.school.AssignmentRef(t.mat).EDIFICIO = 'B';
         s = t.AddSession(t.mat);
         t.m.SessionAt(s)->teacher = 1;  // T2, like the LEN before it
         slot = t.Slot(0, 2);
       }, VerdictTeacherBuilding | VerdictGroupBuilding, 0},
      {"no building test before the first half-hour", [](PlacementChecksTest& t, int& s, int& slot) {
         t.school.AssignmentRef(t.len).EDIFICIO = 'A';
         t.PlaceSession(t.len, t.Slot(0, 10));
         t.school.AssignmentRef(t.mat).EDIFICIO = 'B';
         s = t.AddSession(t.mat);
         slot = t.Slot(1, 0);
       }, 0, 0},
  };
  for (const VerdictCase& c : cases) {
    {
      // Each case starts from a default Model moved in, so rings, types, breaks and maxima from
      // the previous case do not carry over.
      Model fresh;
      m = std::move(fresh);
    }
    ASSERT_TRUE(AllocateModel(m));
    // No sessions exist before Build, so AddSession numbers them from the start.
    m.LastSession = -1;
    Build();
    BuildKeys();
    int session = -1;
    int slot = -1;
    c.setUp(*this, session, slot);
    const int verdict = Verdict(session, slot);
    EXPECT_EQ(VerdictBits(verdict), c.bits) << c.name;
    EXPECT_EQ(VerdictCount(verdict), c.count) << c.name;
  }
}

// The new two-hour LEN covers half-hours 2 to 5: MAT 1B of T2 at 2 would be displaced, then the
// fixed LEN 1A at 4 stops the evaluation.
TEST_F(PlacementChecksTest, FixedRingStopsTheEvaluationWithNoCount) {
  Build();
  BuildKeys();
  PlaceSession(mat1B, Slot(0, 2));                // T2 at hour 1: displaced
  PlaceSession(len, Slot(0, 4), 1, SessionFixed);  // 1A at hour 2: fixed
  const int s = AddSession(len, 2);
  const int verdict = Verdict(s, Slot(0, 2));
  // The bits found before the fixed ring stay; the count is dropped.
  EXPECT_EQ(verdict, (VerdictSameDay | VerdictFixedDisplaced) * 256);
  // A free cell on day 1 does not block.
  EXPECT_FALSE(VerdictBlocks(Verdict(AddSession(mat), Slot(1, 0))));
  EXPECT_TRUE(VerdictBlocks(verdict));
}

TEST_F(PlacementChecksTest, DisplacementListRecordsTwentyAndEachRingOnce) {
  // Twelve hours give 24 half-hours per day, room for the eight-half-hour block.
  Build(12);
  BuildKeys();
  // A 1A block over hours 0..3 meets four MAT rings of 1A: four entries.
  for (int h = 0; h < 4; ++h) PlaceSession(mat, Slot(0, 2 * h));
  const int block = AddSession(len, 4);
  EXPECT_EQ(Verdict(block, Slot(0, 0)), 4);
  // A later call for another member of the same ring adds nothing new.
  EXPECT_EQ(EvaluatePlacement(m, editing, block + 1, Slot(0, 0), list), 4);
  // A full list takes no more rings, and its count refuses the change.
  for (int e = 0; e < DisplacementRecorded; ++e) list[static_cast<std::size_t>(e)] = 100 + e;
  const int full = EvaluatePlacement(m, editing, block, Slot(0, 0), list);
  EXPECT_EQ(VerdictCount(full), DisplacementRecorded);
  // The slot after the last recorded one stays at -1: the list grows no further.
  EXPECT_EQ(list[DisplacementRecorded], -1);
  EXPECT_TRUE(VerdictBlocks(full));
}

TEST_F(PlacementChecksTest, RoomChoiceAsksForAFreeRoomOfThePattern) {
  Build();
  school.Room("S1");
  // The pattern R* matches R1 and R2 but not S1.
  const int open = school.Assign("LEN", "1B", "T1", "R*", "1", "1");
  BuildKeys();
  PlaceSession(len, Slot(1, 0));  // R2 busy at day 1 hour 0
  const int s = AddSession(open);
  // chosenRoom is a room index: 0 is R1 and 1 is R2.
  m.SessionAt(s)->chosenRoom = 1;  // R2

  // Cancel: the ring cannot be placed.
  EXPECT_EQ(VerdictBits(Verdict(s, Slot(1, 0))), VerdictDoesNotFit | VerdictNoRoom);
  ASSERT_EQ(editing.roomQuestions.size(), 1u);
  const RoomQuestion& q = editing.roomQuestions[0];
  EXPECT_EQ(q.situation, "El aula R2 est\xE1 ocupada.");
  EXPECT_EQ(q.rooms, "Puede intentar poner LEN en una de las siguientes:\nR1");
  EXPECT_EQ(q.currentRoom, "R2");
  EXPECT_EQ(m.SessionAt(s)->chosenRoom, 1);

  // A room outside the pattern, or an occupied one, is no choice.
  editing.roomAnswers = {{true, "S1"}, {true, "R2 "}, {true, "R1  "}};
  EXPECT_EQ(VerdictBits(Verdict(s, Slot(1, 0))), VerdictDoesNotFit | VerdictNoRoom);
  EXPECT_EQ(VerdictBits(Verdict(s, Slot(1, 0))), VerdictDoesNotFit | VerdictNoRoom);
  EXPECT_EQ(Verdict(s, Slot(1, 0)), 0);
  EXPECT_EQ(m.SessionAt(s)->chosenRoom, 0);  // R1
  // A free chosen room asks nothing.
  EXPECT_EQ(Verdict(s, Slot(0, 0)), 0);
  // One question from the Cancel and three from the answers; the free cell added none.
  EXPECT_EQ(editing.roomQuestions.size(), 4u);

  // With every room of the pattern busy only Cancel is offered.
  PlaceSession(mat, Slot(1, 2));  // R1
  PlaceSession(mat1B, Slot(1, 2));  // R2
  EXPECT_EQ(VerdictBits(Verdict(s, Slot(1, 2))) & VerdictDoesNotFit, VerdictDoesNotFit);
  EXPECT_FALSE(editing.roomQuestions.back().roomsListed);
  EXPECT_EQ(editing.roomQuestions.back().rooms, "A esa hora, no hay aula disponible para la asignatura LEN");
}

struct CellCase {
  const char* name;
  // code is written at one half-hour of the grid of that entity, and expected is what
  // CheckCellConditions returns for it.
  EntityKind kind;  // whose grid gets the code; Group with subject = the assignment
  bool subject;
  char code;
  int expected;
};

TEST_F(PlacementChecksTest, CellConditionsInTheirOrder) {
  const CellCase cases[] = {
      {"group prohibited", EntityKind::Group, false, 'x', CellProhibitedGroup},
      {"teacher blocked", EntityKind::Teacher, false, 'z', CellProhibitedTeacher},
      {"room prohibited", EntityKind::Room, false, 'x', CellProhibitedRoom},
      {"group unwanted", EntityKind::Group, false, 'p', CellUnwantedGroup},
      {"teacher unwanted", EntityKind::Teacher, false, 'p', CellUnwantedTeacher},
      {"room unwanted", EntityKind::Room, false, 'p', CellUnwantedRoom},
      {"byte above 127 is neither", EntityKind::Group, false, '\xF8', CellOk},
      {"free", EntityKind::Group, false, '.', CellOk},
  };
  Build();
  BuildKeys();
  // The two-hour LEN from half-hour 0 covers 0 to 3, so it meets the code at half-hour 3; from
  // half-hour 4 it starts after it.
  const int s = AddSession(len, 2);
  for (const CellCase& c : cases) {
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int i = 0; i < m.EntityCountOf(kind); ++i) {
        auto& grid = school.EntityRef(kind, i).grid;
        // Every grid is reset so only the current case's code is present.
        std::fill(grid.begin(), grid.end(), '.');
      }
    }
    const int index = c.kind == EntityKind::Group ? 0 : 1;  // 1A, T2, R2
    school.EntityRef(c.kind, index).grid[static_cast<std::size_t>(Slot(0, 3))] = c.code;
    EXPECT_EQ(CheckCellConditions(m, s, Slot(0, 0)), c.expected) << c.name;
    EXPECT_EQ(CheckCellConditions(m, s, Slot(0, 4)), CellOk) << c.name;
  }
  // A prohibition anywhere comes before an earlier unwanted cell.
  school.EntityRef(EntityKind::Group, 0).grid[static_cast<std::size_t>(Slot(0, 0))] = 'p';
  school.EntityRef(EntityKind::Room, 1).grid[static_cast<std::size_t>(Slot(0, 3))] = 'x';
  EXPECT_EQ(CheckCellConditions(m, s, Slot(0, 0)), CellProhibitedRoom);
}

TEST_F(PlacementChecksTest, SubjectConditionsProhibitAndLastlyMayBeUnwanted) {
  Build();
  // The assignment's own conditions: Monday's second hour prohibited, then unwanted.
  school.Conditions(len, "Ax24");
  BuildKeys();
  const int s = AddSession(len, 1);
  // A one-hour LEN from half-hour 0 ends before the prohibited time, and from half-hour 2 it meets
  // it.
  const int before = CheckCellConditions(m, s, Slot(0, 0));
  const int during = CheckCellConditions(m, s, Slot(0, 2));
  EXPECT_EQ(before, CellOk);
  EXPECT_EQ(during, CellProhibitedSubject);
  // The conditions are changed after BuildKeys, and the next check already sees the new ones.
  school.Conditions(len, "Ap24");
  EXPECT_EQ(CheckCellConditions(m, s, Slot(0, 2)), CellUnwantedSubject);
  // A filler cell has nothing to check.
  m.SessionAt(s)->assignment = -1;
  EXPECT_EQ(CheckCellConditions(m, s, Slot(0, 2)), CellOk);
}

TEST_F(PlacementChecksTest, FreeTextCountsRingsAndStopsAtFixedOnes) {
  Build();
  BuildKeys();
  const int a = PlaceSession(mat, Slot(0, 0));
  PlaceSession(mat1B, Slot(0, 2), 1, SessionFixed);
  FreeText& text = m.Editing.PendingFreeText;
  ClearFreeText(text);
  // The pending text is for 1A and T1, so at half-hour 0 it meets the MAT 1A of T1, counted once
  // and listed first.
  text.slot = 0;
  SetField(text.group, "1A");
  SetField(text.teacher, "T1");
  ClearDisplacementList(list);
  EXPECT_EQ(EvaluateFreeTextPlacement(m, Slot(0, 0), list), 1);
  EXPECT_EQ(list[0], a);
  // Still named for T1, the text now names 1B, whose fixed MAT at half-hour 2 gives the fixed bit
  // with no count.
  SetField(text.group, "1B");
  ClearDisplacementList(list);
  EXPECT_EQ(EvaluateFreeTextPlacement(m, Slot(0, 2), list), VerdictFixedDisplaced * 256);
  school.EntityRef(EntityKind::Group, 1).grid[static_cast<std::size_t>(Slot(0, 4))] = 'p';
  EXPECT_EQ(CheckFreeTextCellConditions(m, Slot(0, 4)), CellUnwantedGroup);
  // A prohibited teacher cell outranks the unwanted group cell in the same half-hour.
  school.EntityRef(EntityKind::Teacher, 0).grid[static_cast<std::size_t>(Slot(0, 4))] = 'x';
  EXPECT_EQ(CheckFreeTextCellConditions(m, Slot(0, 4)), CellProhibitedTeacher);
}

}  // namespace
}  // namespace vestrado::test
