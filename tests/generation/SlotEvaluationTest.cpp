#include "core/generation/SlotEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/generation/CandidateSlots.h"
#include "core/generation/SessionText.h"
#include "tests/generation/SearchFixture.h"

namespace vestrado::test {
namespace {

class SlotEvaluationTest : public SearchFixture {
 protected:
  // Two groups, teachers and rooms; MAT for 1A with T1 in R1, LEN for 1B
  // with T2 in R2 (or the codes given).
  void Build(int days = 2, int hoursPerDay = 6) {
    school.Week(days, hoursPerDay);
    school.Subject("MAT");
    school.Subject("LEN");
    school.Group("1A", "ESO", "1");
    school.Group("1B", "ESO", "1");
    Teacher("T1");
    Teacher("T2");
    school.Room("R1");
    school.Room("R2");
  }

  int Find(int member, int slot, int preference = 0) {
    conflicts.fill(-1);
    return FindConflicts(m, run, host, member, slot, conflicts, preference);
  }
  int Evaluate(int ring, int slot, ConditionLevels levels = {}) {
    return EvaluateSlot(m, run, host, ring, slot, levels, conflicts);
  }

  ConflictList conflicts{};
};

TEST_F(SlotEvaluationTest, NoStartSlotIsImpossibleAndLeavesTheListAlone) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  BuildKeys();
  const int s = AddSession(a);
  conflicts.fill(5);
  EXPECT_EQ(Evaluate(s, -1), SlotImpossible);
  EXPECT_EQ(Evaluate(s, m.SlotCount()), SlotImpossible);
  EXPECT_TRUE(std::all_of(conflicts.begin(), conflicts.end(), [](std::int32_t c) { return c == 5; }));
}

TEST_F(SlotEvaluationTest, OccupantsAreListedUnlessFixedOrPlacedByTheSearch) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1A", "T2", "R2", "2", "2");
  BuildKeys();
  const int other = PlaceSession(b, 0, 2);
  const int s = AddSession(a);
  const std::int64_t polls = run.Counters.polls;
  EXPECT_EQ(Evaluate(s, 2), 1);
  EXPECT_EQ(conflicts[0], RingHead(m, other));
  EXPECT_EQ(conflicts[1], -1);
  EXPECT_EQ(Evaluate(s, 4), 0);
  EXPECT_EQ(run.Counters.polls, polls + 2);  // run control is polled at every slot

  for (std::uint8_t flag : {SessionFixed, SessionPlacedByRun}) {
    m.SessionAt(other + 1)->flags = flag;
    EXPECT_EQ(Find(s, 2), ConflictUnmovable);
    EXPECT_EQ(Evaluate(s, 2), SlotImpossible);
    m.SessionAt(other + 1)->flags = 0;
  }
}

TEST_F(SlotEvaluationTest, MemberMustFitInItsDayAndBetweenBreaks) {
  struct Case {
    const char* what;
    std::vector<int> breaks;
    int length, slot, expected;
  };
  const Case cases[] = {
      {"crosses the break at 8", {4, 8}, 4, 6, ConflictOutsideDay},
      {"inside a block", {4, 8}, 4, 8, 0},
      {"longer than every block", {4, 8}, 10, 4, 0},
      {"breaks not packed form no blocks", {0, 3}, 4, 4, 0},
      {"ends after the day", {}, 4, 22, ConflictOutsideDay},
      {"starts on the next day", {}, 2, 24, ConflictOutsideDay},
  };
  Build(2, 12);
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  BuildKeys();
  for (const Case& c : cases) {
    school.Breaks(c.breaks);
    const int s = AddRing(a, {{0, 0, c.length, 1}});
    // The member of the last case is a second part: it lands on the next day.
    const int ring = c.slot == 24 ? AddRing(a, {{0, 1, 2, 2}, {0, 0, 2, 2}}) : s;
    EXPECT_EQ(Find(ring, c.slot == 24 ? 22 : c.slot), c.expected) << c.what;
  }
}

TEST_F(SlotEvaluationTest, SameSubjectOnTheSameDayIsDisplaced) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "2", "11");
  BuildKeys();
  const int first = PlaceSession(a, 0);
  const int s = AddSession(a);
  EXPECT_EQ(Find(s, 6), 1);
  EXPECT_EQ(conflicts[0], first);
  EXPECT_EQ(Find(s, 12), 0);  // next day
  m.SessionAt(s)->type = 'B';
  EXPECT_EQ(Find(s, 6), 0);
  m.SessionAt(s)->type = 0;
  m.SessionAt(first)->flags = SessionFixed;
  EXPECT_EQ(Find(s, 6), ConflictUnmovable);
}

// The answers of a day's scan are kept between evaluations, through
// placements on other days: every placement and removal on that day must
// show in the next answer.
TEST_F(SlotEvaluationTest, DayRulesFollowEveryPlacementAndRemoval) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "2", "11");
  const int b = school.Assign("LEN", "1B", "T1", "R2", "1", "1");
  BuildKeys();
  const int s = AddSession(a);
  const int same = AddSession(a);
  const int busy = AddSession(b);
  EXPECT_EQ(Find(s, 6), 0);
  ASSERT_TRUE(PlaceRing(m, same, 14));  // the same subject, the next day
  EXPECT_EQ(Find(s, 6), 0);
  RemoveRing(m, same);
  ASSERT_TRUE(PlaceRing(m, same, 0));  // the same subject earlier that day
  EXPECT_EQ(Find(s, 6), 1);
  EXPECT_EQ(conflicts[0], same);
  RemoveRing(m, same);
  EXPECT_EQ(Find(s, 6), 0);
  school.EntityRef(EntityKind::Teacher, 0).SetMAXHDIA(1);
  ASSERT_TRUE(PlaceRing(m, busy, 14));  // the teacher's hour of the next day
  EXPECT_EQ(Find(s, 6), 0);
  RemoveRing(m, busy);
  ASSERT_TRUE(PlaceRing(m, busy, 2));  // the teacher's one hour of the day taken
  EXPECT_EQ(Find(s, 6), ConflictDailyMaximum);
  RemoveRing(m, busy);
  EXPECT_EQ(Find(s, 6), 0);
}

TEST_F(SlotEvaluationTest, TeacherChangesBuildingOnlyAtBreaks) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1B", "T1", "R2", "1", "1");
  school.AssignmentRef(a).EDIFICIO = 'A';
  school.AssignmentRef(b).EDIFICIO = 'B';
  BuildKeys();
  const int other = PlaceSession(b, 0);
  const int s = AddSession(a);
  EXPECT_EQ(Find(s, 6), 1);
  EXPECT_EQ(conflicts[0], other);
  run.Settings.BuildingOnlyAtBreaks = false;
  EXPECT_EQ(Find(s, 6), 0);
  run.Settings.BuildingOnlyAtBreaks = true;
  school.Breaks({2});  // another block of the day
  run.Cache.Clear();   // a run reads the breaks once: the change takes effect at the next run
  EXPECT_EQ(Find(s, 6), 0);
  school.Breaks({});
  run.Cache.Clear();
  m.SessionAt(other)->flags = SessionPlacedByRun;
  EXPECT_EQ(Find(s, 6), ConflictUnmovable);
}

TEST_F(SlotEvaluationTest, ReassignedSessionCollidesThroughItsNewEntities) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1B", "T2", "R2", "1", "1");
  BuildKeys();
  const int other = PlaceSession(b, 0);
  const int s = AddSession(a);
  Session& moved = *m.SessionAt(s);
  moved.group2 = 1;
  moved.teacher2 = 1;
  moved.room2 = 1;
  EXPECT_EQ(Find(s, 0), 1);
  EXPECT_EQ(conflicts[0], other);
  // A session without any group, teacher or room fits anywhere.
  moved.group = moved.teacher = moved.room = NoneIndex;
  moved.group2 = moved.teacher2 = moved.room2 = NoneIndex;
  EXPECT_EQ(Find(s, 22), 0);
}

TEST_F(SlotEvaluationTest, SamePartOfAnEquivalentRingIsNoDisplacement) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "4", "22");
  BuildKeys();
  PlaceSession(a, 0, 2);
  const int s = AddSession(a, 2);
  EXPECT_EQ(Find(s, 0), ConflictEquivalentRing);
}

TEST_F(SlotEvaluationTest, TeacherDailyMaximumCountsWhatStaysAndNotTypeG) {
  Build();
  school.EntityRef(EntityKind::Teacher, 0).SetMAXHDIA(1);
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1B", "T1", "R2", "1", "1");
  BuildKeys();
  PlaceSession(b, 0);
  const int s = AddSession(a);
  EXPECT_EQ(Find(s, 4), ConflictDailyMaximum);
  EXPECT_EQ(Find(s, 0), 1);  // the displaced session's time does not count
  EXPECT_EQ(Find(s, 12), 0);
  m.SessionAt(s)->type = 'G';
  EXPECT_EQ(Find(s, 4), 0);
}

// The teacher's own lesson with the member's group is listed by the group
// test before the teacher test meets it: it leaves the teacher's day all the same.
TEST_F(SlotEvaluationTest, TeacherDailyMaximumCountsTheDisplacedLessonWhicheverTestListedIt) {
  Build();
  school.EntityRef(EntityKind::Teacher, 0).SetMAXHDIA(1);
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1A", "T1", "R2", "1", "1");
  BuildKeys();
  const int other = PlaceSession(b, 0);
  const int s = AddSession(a);
  EXPECT_EQ(Find(s, 0), 1);
  EXPECT_EQ(conflicts[0], other);
  EXPECT_EQ(Find(s, 4), ConflictDailyMaximum);  // beside it, both lessons count
}

class RoomChoiceTest : public SlotEvaluationTest {
 protected:
  void SetUp() override {
    Build();
    a = school.Assign("MAT", "1A", "T1", "*", "1", "1");
    school.AssignmentRef(a).NALUM = 25;
    other = school.Assign("LEN", "1B", "T2", "R2", "2", "11");
    BuildKeys();
    s = AddSession(a);
    ASSERT_EQ(m.SessionAt(s)->room, AnyIndex);
  }
  int Chosen() const { return m.SessionAt(s)->chosenRoom; }
  // As a new evaluation starts: no room chosen, no room taken.
  void Reset() {
    m.SessionAt(s)->chosenRoom = NoneIndex;
    for (auto& room : m.Stack.RoomChoiceTable) room[RoomTeacher] = NoneIndex;
  }
  char& RoomCell(int room, int cell) { return school.EntityRef(EntityKind::Room, room).grid[static_cast<std::size_t>(cell)]; }

  int a = 0, other = 0, s = 0;
};

TEST_F(RoomChoiceTest, LaterRoomWinsATieAndUnwantedCellsOnlyAtLevelZero) {
  EXPECT_EQ(Find(s, 0), 0);
  EXPECT_EQ(Chosen(), 1);
  Reset();
  RoomCell(1, 0) = 'p';
  EXPECT_EQ(Find(s, 0, 0), 0);
  EXPECT_EQ(Chosen(), 1);
  Reset();
  EXPECT_EQ(Find(s, 0, 1), 0);
  EXPECT_EQ(Chosen(), 0);
  Reset();
  RoomCell(1, 0) = 'x';
  RoomCell(0, 1) = 'z';
  EXPECT_EQ(Find(s, 0, 0), ConflictNoRoom);
}

TEST_F(RoomChoiceTest, LeastUsedRoomAndTheRoomOfTheAssignmentComeFirst) {
  PlaceSession(other, 12);  // R2 used on day 1
  EXPECT_EQ(Find(s, 0), 0);
  EXPECT_EQ(Chosen(), 0);
  // A placed session of the same assignment in R2 makes R2 the first choice.
  const int placed = PlaceSession(a, 16);
  Session& p = *m.SessionAt(placed);
  ASSERT_TRUE(RemoveRing(m, placed) >= 0);
  p.chosenRoom = 1;
  ASSERT_TRUE(PlaceRing(m, placed, 16));
  Reset();
  EXPECT_EQ(Find(s, 0), 0);
  EXPECT_EQ(Chosen(), 1);
}

TEST_F(RoomChoiceTest, RoomTooSmallForThePupilsIsNotChosen) {
  school.EntityRef(EntityKind::Room, 0).SetMAXALUM(30);
  school.EntityRef(EntityKind::Room, 1).SetMAXALUM(20);
  EXPECT_EQ(Evaluate(s, 0), 0);
  EXPECT_EQ(Chosen(), 0);
}

// A two-hour class of 25 is 25 pupils, not 25 for each hour; two classes
// that one teacher takes together are both in the room.
TEST_F(RoomChoiceTest, SplitSessionCountsItsPupilsOnce) {
  school.EntityRef(EntityKind::Room, 0).SetMAXALUM(30);
  school.EntityRef(EntityKind::Room, 1).SetMAXALUM(20);
  struct Case {
    std::vector<MemberShape> members;
    int expected;
  };
  const Case cases[] = {
      {{{0, 0, 2, 2}, {0, 1, 2, 2}}, 0},  // one session in two parts: room 0 (30) fits 25
      {{{0, 0, 2, 1}, {0, 0, 2, 1}}, SlotImpossible},  // two sessions at once: 50 fit nowhere
      {{{0, 0, 2, 2}, {0, 1, 2, 2}}, 0},  // the 50 of the ring before are not counted again
  };
  for (const Case& c : cases) {
    const int ring = AddRing(a, c.members);
    const int result = Evaluate(ring, 0);
    EXPECT_EQ(result, c.expected);
    if (result == 0) {
      EXPECT_EQ(m.SessionAt(ring)->chosenRoom, 0);
    }
  }
}

TEST_F(RoomChoiceTest, FailedEvaluationGivesTheChosenRoomBackUnlessAdvanced) {
  school.EntityRef(EntityKind::Group, 0).grid[0] = 'z';
  EXPECT_EQ(Evaluate(s, 0), SlotImpossible);
  EXPECT_EQ(Chosen(), NoneIndex);
  run.Settings.AdvancedGeneration = true;
  EXPECT_EQ(Evaluate(s, 0), SlotImpossible);
  EXPECT_NE(Chosen(), NoneIndex);
}

// The rooms taken during an evaluation are its own ring's: the fixed room of
// a member is kept from the ring's other teachers, and nothing an earlier
// evaluation took stays taken.
TEST_F(SlotEvaluationTest, RoomsTakenAreThoseOfTheEvaluatedRingAlone) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "*", "1", "1");
  const int b = school.Assign("LEN", "1B", "T2", "*", "1", "1");
  const int fixed = school.Assign("LEN", "1A", "T1", "R2", "1", "1");
  BuildKeys();
  // The later of two free rooms wins a tie.
  const int first = AddSession(a);
  const int second = AddSession(b);
  EXPECT_EQ(Evaluate(first, 0), 0);
  EXPECT_EQ(m.SessionAt(first)->chosenRoom, 1);
  EXPECT_EQ(Evaluate(second, 0), 0);
  EXPECT_EQ(m.SessionAt(second)->chosenRoom, 1);

  const int lender = AddSession(fixed);
  const int borrower = AddSession(b);
  m.SessionAt(lender)->next = borrower;
  m.SessionAt(borrower)->next = lender;
  EXPECT_EQ(Evaluate(lender, 0), 0);
  EXPECT_EQ(m.SessionAt(borrower)->chosenRoom, 0);
}

class PoolTeacherTest : public SlotEvaluationTest {
 protected:
  void SetUp() override {
    Build();
    school.Subject("EF");
    school.Pool("EF", "ESO", "1", {{"T1", 1}, {"T2", 1}});
    a = school.Assign("EF", "1A", "*", "R1", "2", "11");
    b = school.Assign("MAT", "1B", "T1", "R2", "1", "1");
    BuildKeys();
    s = AddSession(a);
    ASSERT_EQ(m.SessionAt(s)->teacher, AnyIndex);
    ASSERT_EQ(m.SessionAt(s)->poolRow, 0);
  }
  TeacherPool& Pool() { return m.TeacherPools[0]; }

  int a = 0, b = 0, s = 0;
};

TEST_F(PoolTeacherTest, FirstFreeTeacherWithGroupsLeftIsChosenAndTheIncidentRecordedOnce) {
  const std::string text = SessionText(m, s);
  EXPECT_EQ(Find(s, 0), 0);
  EXPECT_EQ(m.SessionAt(s)->chosenTeacher, 0);
  EXPECT_EQ(Pool().used[0], 1);
  ASSERT_EQ(host.Incidents().size(), 1u);
  EXPECT_EQ(host.Incidents()[0].NASIG, a);
  EXPECT_NE(host.Incidents()[0].TEXTO.find(text), std::string::npos);
  EXPECT_TRUE(run.IncidentLogged);

  // Another session of the assignment takes over its teacher; once that is
  // undone, T1 has used its one group and T2 has none left: nobody is left.
  const int t = AddSession(a);
  EXPECT_EQ(Find(t, 2), 0);
  EXPECT_EQ(m.SessionAt(t)->chosenTeacher, 0);  // the assignment's teacher is taken over
  m.SessionAt(s)->chosenTeacher = NoneIndex;
  m.SessionAt(t)->chosenTeacher = NoneIndex;
  Pool().used[1] = 1;
  EXPECT_EQ(Find(t, 2), ConflictNoPoolTeacher);
}

TEST_F(PoolTeacherTest, TeacherTakenOverFromTheAssignmentIsNeverDoubleBooked) {
  m.SessionAt(s)->chosenTeacher = 0;  // another session of the assignment has T1
  const int t = AddSession(a);
  const int busy = PlaceSession(b, 6);
  EXPECT_EQ(Find(t, 6), 1);
  EXPECT_EQ(m.SessionAt(t)->chosenTeacher, 0);
  EXPECT_EQ(conflicts[0], busy);
  m.SessionAt(t)->chosenTeacher = NoneIndex;
  m.SessionAt(busy)->flags = SessionFixed;
  EXPECT_EQ(Find(t, 6), ConflictUnmovable);
}

TEST_F(SlotEvaluationTest, ProhibitedSlotsAreNeverAcceptedAtTheStrictestLevel) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "2", "2");
  BuildKeys();
  // Preferred and prohibited cells side by side in the teacher's week.
  std::vector<char>& grid = school.EntityRef(EntityKind::Teacher, 0).grid;
  for (int slot : {0, 1, 8, 9, 12, 13}) grid[static_cast<std::size_t>(slot)] = 'o';
  for (int slot : {2, 3, 10, 11, 16, 17}) grid[static_cast<std::size_t>(slot)] = 'x';
  const int s = AddSession(a, 2);
  std::vector<std::int32_t> list;
  const int count = CandidateSlots(m, run, s, list);
  const ConditionLevels strictest{1, 2, 2, 1};
  int accepted = 0;
  for (int i = 0; i < count; ++i) {
    const int slot = list[static_cast<std::size_t>(i)];
    if (Evaluate(s, slot, strictest) >= ConflictFailure) continue;
    ++accepted;
    for (int c = slot; c < slot + 4; ++c) EXPECT_NE(grid[static_cast<std::size_t>(c)], 'x') << "slot " << slot;
  }
  EXPECT_GT(accepted, 0);
  EXPECT_EQ(Evaluate(s, 0, strictest), SlotImpossible);  // 'o' then 'x'
}

// At the bottom depth only a free slot is of use: the evaluation may stop
// at its first conflict, but only when stopping changes nothing in the model.
TEST_F(SlotEvaluationTest, FreeOnlyEvaluationAgreesOnFreeSlotsAndKeepsItsEffects) {
  Build();
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  const int b = school.Assign("LEN", "1A", "T2", "R2", "1", "1");
  BuildKeys();
  // Two hours one after the other; the second may not take the group's cell 4.
  const int ring = AddRing(a, {{0, 0, 2, 1}, {1, 0, 2, 1}});
  school.EntityRef(EntityKind::Group, 0).grid[4] = 'z';
  PlaceSession(b, 2);
  for (int slot = 0; slot < m.SlotCount(); ++slot) {
    const int full = Evaluate(ring, slot);
    const int freeOnly = EvaluateSlot(m, run, host, ring, slot, {}, conflicts, true);
    EXPECT_EQ(full == 0, freeOnly == 0) << "slot " << slot;
  }
  // At slot 2 the first member displaces LEN and the second is refused: a
  // refusal clears a chosen room, so a ring holding one is evaluated whole.
  EXPECT_EQ(Evaluate(ring, 2), SlotImpossible);
  EXPECT_GE(EvaluateSlot(m, run, host, ring, 2, {}, conflicts, true), 1);
  m.SessionAt(ring)->chosenRoom = 1;
  EXPECT_EQ(EvaluateSlot(m, run, host, ring, 2, {}, conflicts, true), SlotImpossible);
  EXPECT_EQ(m.SessionAt(ring)->chosenRoom, NoneIndex);
}

TEST_F(SlotEvaluationTest, ConflictListRefusesRepeatsAndEntriesPastItsCapacity) {
  Build(5, 12);
  const int a = school.Assign("MAT", "1A", "T1", "R1", "1", "1");
  BuildKeys();
  std::vector<int> rings;
  for (int i = 0; i < ConflictCapacity + 1; ++i) rings.push_back(PlaceSession(a, 2 * i));
  conflicts.fill(-1);
  for (int i = 0; i < ConflictCapacity; ++i) EXPECT_TRUE(AddConflictRing(m, conflicts, rings[static_cast<std::size_t>(i)]));
  EXPECT_FALSE(AddConflictRing(m, conflicts, rings[3]));
  EXPECT_FALSE(AddConflictRing(m, conflicts, rings.back()));
  EXPECT_EQ(ConflictCount(conflicts), ConflictCapacity);
}

}  // namespace
}  // namespace vestrado::test
