#include "core/generation/ConditionChecks.h"

#include <gtest/gtest.h>

#include "tests/generation/SearchFixture.h"

namespace vestrado::test {
namespace {

class WeightingCheckTest : public SearchFixture {
 protected:
  // Subjects of weight 4, 4, 2 and 3 for one group, one teacher each.
  void Build(int hoursPerDay, std::uint8_t factor) {
    school.Week(1, hoursPerDay);
    school.Group("1A");
    const char* codes[] = {"HV1", "HV2", "LGT", "MID"};
    const int weights[] = {4, 4, 2, 3};
    for (int i = 0; i < 4; ++i) {
      school.Subject(codes[i], weights[i]);
      Teacher(codes[i]);
      school.Room(codes[i]);
      assignment[i] = school.Assign(codes[i], "1A", codes[i], codes[i], "1", "1");
    }
    BuildKeys();
    m.Stack.GroupWeightFactor = {factor};
  }
  bool Check(int a, int slot, int level = 1) { return WeightingCheck(m, run.Settings, AddSession(a), slot, level); }

  int assignment[4] = {};
};

TEST_F(WeightingCheckTest, AlternateRuleLooksAtTheSessionsOnBothSides) {
  Build(6, 4);
  run.Settings.HighWeightPlacement = 'A';
  PlaceSession(assignment[1], 0);
  EXPECT_FALSE(Check(assignment[0], 2));  // heavy right after heavy
  EXPECT_TRUE(Check(assignment[2], 2));   // light after heavy
  EXPECT_TRUE(Check(assignment[3], 2));   // weight 3 is neutral
  EXPECT_TRUE(Check(assignment[0], 2, 0));
  // Heavy right before heavy: the neighbour after the member's whole span.
  PlaceSession(assignment[1], 6);
  EXPECT_FALSE(Check(assignment[0], 4));
  EXPECT_TRUE(Check(assignment[2], 8));
}

TEST_F(WeightingCheckTest, EarlyRuleUsesTheThresholdOfTheGroupFactor) {
  Build(12, 1);  // threshold 24 / 5 = 4
  run.Settings.HighWeightPlacement = 'P';
  EXPECT_FALSE(Check(assignment[0], 6));
  EXPECT_FALSE(Check(assignment[2], 2));
  EXPECT_TRUE(Check(assignment[0], 2));
  EXPECT_TRUE(Check(assignment[2], 6));
  run.Settings.HighWeightPlacement = 'F';
  EXPECT_FALSE(Check(assignment[0], 2));
  EXPECT_TRUE(Check(assignment[0], 22));
}

TEST_F(WeightingCheckTest, DayWithoutRoomForTheWeightIsRefused) {
  Build(2, 1);  // 4 open cells
  PlaceSession(assignment[2], 0);  // load 2 x 2
  EXPECT_FALSE(Check(assignment[0], 2));  // 4 < 4 x 2 + 4
  m.Stack.GroupWeightFactor = {2};
  EXPECT_TRUE(Check(assignment[0], 2));
  m.Stack.GroupWeightFactor.clear();  // not computed
  EXPECT_TRUE(Check(assignment[0], 2));
  m.Stack.GroupWeightFactor = {1};
  const int s = AddSession(assignment[0]);
  m.SessionAt(s)->group = NoneIndex;
  EXPECT_TRUE(WeightingCheck(m, run.Settings, s, 2, 1));
}

class ContiguityCheckTest : public SearchFixture {
 protected:
  void SetUp() override {
    school.Week(1, 6).Breaks({3});  // blocks [0, 6) and [6, 12)
    school.Group("1A");
    school.Group("1B");
    school.Subject("MAT");
    school.Subject("LEN");
    teacher = Teacher("PRF");
    school.Room("AU1");
    school.Room("AU2");
    placed = school.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
    other = school.Assign("LEN", "1B", "PRF", "AU2", "1", "1");
    BuildKeys();
    PlaceSession(placed, 0);
  }
  bool Check(int slot, int level) { return ContiguityCheck(m, run.Settings, AddSession(other), slot, level); }

  int teacher = 0, placed = 0, other = 0;
};

TEST_F(ContiguityCheckTest, AloneInABlockOfABusyDayIsRefusedAtEveryLevel) {
  run.Settings.ContigMax = 2;
  EXPECT_FALSE(Check(8, 1));
  EXPECT_FALSE(Check(8, 2));
  EXPECT_TRUE(Check(8, 0));
  EXPECT_TRUE(Check(2, 1));  // next to the teacher's session
}

TEST_F(ContiguityCheckTest, NewGapPassesOnlyWhileTheRemainingHoursCanFillIt) {
  run.Settings.ContigMax = 2;
  m.Stack.TeacherHoursTable = {4};  // nothing left to place after this session
  EXPECT_FALSE(Check(4, 1));
  m.Stack.TeacherHoursTable = {100};
  EXPECT_TRUE(Check(4, 1));
  EXPECT_FALSE(Check(4, ContiguityNoGap));
  EXPECT_TRUE(Check(2, ContiguityNoGap));
}

class PreferenceCheckTest : public SearchFixture {};

TEST_F(PreferenceCheckTest, CodesOfEveryGridAtEachLevel) {
  school.Week(1, 4);
  school.Subject("MAT");
  school.Group("1A");
  Teacher("PRF");
  school.Room("AU1");
  const int a = school.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
  BuildKeys();
  const int s = AddSession(a);

  struct Cell {
    EntityKind kind;
    int cell;
    char code;
  };
  struct Case {
    const char* what;
    std::vector<Cell> cells;
    const char* ownCodes;
    int slot;
    bool prohib, advanced;
    int level;
    int expected;
  };
  const Case cases[] = {
      {"x without prohibitions", {{EntityKind::Teacher, 2, 'x'}}, "", 2, false, false, 1, 1},
      {"z without prohibitions", {{EntityKind::Teacher, 3, 'z'}}, "", 2, false, false, 1, 0},
      {"x in the advanced search", {{EntityKind::Room, 2, 'x'}}, "", 2, true, true, 1, 1},
      {"group p at level 1", {{EntityKind::Group, 2, 'p'}}, "", 2, true, false, 1, 0},
      {"group p at level 0", {{EntityKind::Group, 2, 'p'}}, "", 2, true, false, 0, 1},
      {"own p at level 1", {}, "@p02", 0, true, false, 1, 1},
      {"room x at level 0", {{EntityKind::Room, 3, 'x'}}, "", 2, true, false, 0, 0},
      {"preferred cell", {{EntityKind::Teacher, 4, 'o'}}, "", 4, true, false, 1, 2},
      {"preferred beside a group p", {{EntityKind::Teacher, 4, 'o'}, {EntityKind::Group, 5, 'p'}}, "", 4, true, false, 1, 2},
      {"preferred beside a room x", {{EntityKind::Teacher, 4, 'o'}, {EntityKind::Room, 5, 'x'}}, "", 4, true, false, 1, 0},
      {"preferred beside a room x, level 0", {{EntityKind::Teacher, 4, 'o'}, {EntityKind::Room, 5, 'x'}}, "", 4, true, false, 0, 0},
      {"preferred beside a z", {{EntityKind::Teacher, 4, 'o'}, {EntityKind::Group, 5, 'z'}}, "", 4, true, false, 1, 0},
  };
  for (const Case& c : cases) {
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      std::fill(school.EntityRef(kind, 0).grid.begin(), school.EntityRef(kind, 0).grid.end(), '.');
    }
    for (const Cell& cell : c.cells) school.EntityRef(cell.kind, 0).grid[static_cast<std::size_t>(cell.cell)] = cell.code;
    school.Conditions(a, c.ownCodes);
    run.Settings.Prohib = c.prohib;
    run.Settings.AdvancedGeneration = c.advanced;
    EXPECT_EQ(PreferenceCheck(m, run.Settings, s, c.slot, c.level), c.expected) << c.what;
  }
}

class TeacherDayLoadTest : public SearchFixture {
 protected:
  int Build(int days, int hoursPerDay, bool halfHours, int maxHours, int minHours, const char* hours,
            const char* pattern) {
    school.Week(days, hoursPerDay, halfHours);
    school.Subject("MAT");
    school.Group("1A");
    teacher = Teacher("PRF", maxHours, minHours);
    school.Room("AU1");
    const int a = school.Assign("MAT", "1A", "PRF", "AU1", hours, pattern);
    BuildKeys();
    return a;
  }
  int teacher = 0;
};

TEST_F(TeacherDayLoadTest, HalfHourModeComparesTheMaximumInHalfHours) {
  const int a = Build(2, 4, true, 2, 0, "3", "111");  // at most 2 hours a day
  PlaceSession(a, 0, 2);
  const int second = AddSession(a, 2);
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, second, 2, 1));  // 2 hours that day
  ASSERT_TRUE(PlaceRing(m, second, 2));
  const int third = AddSession(a, 2);
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, -1, third, 4, 1));  // 3 hours
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third + 1, 4, 1));  // a later part is never tested
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third, 4, 0));
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third, m.SlotsPerDay(), 1));
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 1));
}

TEST_F(TeacherDayLoadTest, WholeWeekOverTheMaximumFails) {
  const int a = Build(2, 4, false, 1, 0, "2", "11");
  PlaceSession(a, 0);
  PlaceSession(a, 2);
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 1));
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 0));
}

TEST_F(TeacherDayLoadTest, HoursLeftMustGiveEveryOpenDayItsMinimum) {
  const int a = Build(2, 6, false, 9, 2, "4", "1111");
  PlaceSession(a, 0);
  PlaceSession(a, 2);
  PlaceSession(a, 4);
  const int last = AddSession(a);
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, -1, last, 6, 1));  // day 1 would stay empty
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, last, m.SlotsPerDay(), 1));
  // A teacher whose hours cannot reach the minimum on every day is not held to it.
  school.EntityRef(EntityKind::Teacher, teacher).SetMINHDIA(3);
  run.BeginRun(GeneratorMode::PlaceAll, m.TeacherCount);
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, last, 6, 1));
}

TEST_F(TeacherDayLoadTest, BlockedDaysAreNotCountedAsOpen) {
  const int a = Build(3, 6, false, 9, 2, "6", "111111");
  PlaceSession(a, 0);
  PlaceSession(a, 2);
  PlaceSession(a, 4);
  const int next = AddSession(a);
  // 3 hours left for days 1 and 2: fewer than their minimum of 2 each.
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, -1, next, 6, 1));
  // With day 2 prohibited for the teacher, day 1 alone must reach it.
  for (int h = 0; h < 12; ++h) school.EntityRef(EntityKind::Teacher, teacher).grid[static_cast<std::size_t>(24 + h)] = 'x';
  run.BeginRun(GeneratorMode::PlaceAll, m.TeacherCount);
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, next, 6, 1));
}

}  // namespace
}  // namespace vestrado::test
