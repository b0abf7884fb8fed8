/*
 * Checks the conditions that decide whether a session may start at a slot. These are the weighting
 * of heavy and light subjects, the teacher's contiguity and gaps, the preference codes of every
 * grid (with and without the run's cache), and the teacher's load per day. Each fixture builds a
 * small school, calls BuildKeys, places some sessions and then asks about a new session at a start
 * slot and a level. As the cases show, level 0 lets through most of what level 1 refuses.
 */
#include "core/generation/ConditionChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
    // The group's weight factor is set by hand rather than computed. The tests below change it to
    // see its effect.
    m.Stack.GroupWeightFactor = {factor};
  }
  // Each call adds a new session of the assignment before it asks.
  bool Check(int a, int slot, int level = 1) { return WeightingCheck(m, run.Settings, AddSession(a), slot, level); }

  int assignment[4] = {};
};

TEST_F(WeightingCheckTest, AlternateRuleLooksAtTheSessionsOnBothSides) {
  Build(6, 4);
  run.Settings.HighWeightPlacement = 'A';
  // HV2 (weight 4) takes slot 0, so slot 2 is the hour right after it.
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
  // Under 'P', a heavy subject passes only early in the day and a light one only later. Under 'F'
  // the heavy one passes late (22 is the day's last hour) and not early.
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
  // A session with no group passes even with factor 1, which refused the same slot above.
  const int s = AddSession(assignment[0]);
  m.SessionAt(s)->group = NoneIndex;
  EXPECT_TRUE(WeightingCheck(m, run.Settings, s, 2, 1));
}

class ContiguityCheckTest : public SearchFixture {
 protected:
  void SetUp() override {
    // One teacher teaches both groups. The placed session at slot 0 opens the first block, and the
    // other session is the one checked.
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
  // Slot 8 is in the second block of the day, far from the placed session, so the teacher would
  // teach it alone there.
  EXPECT_FALSE(Check(8, 1));
  EXPECT_FALSE(Check(8, 2));
  EXPECT_TRUE(Check(8, 0));
  EXPECT_TRUE(Check(2, 1));  // next to the teacher's session
}

TEST_F(ContiguityCheckTest, NewGapPassesOnlyWhileTheRemainingHoursCanFillIt) {
  run.Settings.ContigMax = 2;
  m.Stack.TeacherHoursTable = {4};  // nothing left to place after this session
  // At slot 4 the teacher's hour at 2 would stay empty between the two sessions.
  EXPECT_FALSE(Check(4, 1));
  m.Stack.TeacherHoursTable = {100};
  EXPECT_TRUE(Check(4, 1));
  // Even with hours to spare, ContiguityNoGap refuses any new gap. Slot 2 makes no gap.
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
  // Expected answers are 0 for refused, 1 for allowed and 2 for a preferred cell, as the 'o' cases
  // show. Cell 3 is the second half of slot 2's hour, so a 'z' there still refuses slot 2.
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
      // Every case starts from grids of '.' only and sets its own conditions, so nothing carries
      // over from the case before.
      std::fill(school.EntityRef(kind, 0).grid.begin(), school.EntityRef(kind, 0).grid.end(), '.');
    }
    for (const Cell& cell : c.cells) school.EntityRef(cell.kind, 0).grid[static_cast<std::size_t>(cell.cell)] = cell.code;
    school.Conditions(a, c.ownCodes);
    run.Settings.Prohib = c.prohib;
    run.Settings.AdvancedGeneration = c.advanced;
    EXPECT_EQ(PreferenceCheck(m, run.Settings, s, c.slot, c.level), c.expected) << c.what;
  }
}

// The run's cache keeps what the grids alone say of a member at a start slot;
// the answers must stay those of the test without a cache when the member's
// chosen teacher and room change, when the timetable changes under
// distribution conditions, and whatever the settings and level asked.
TEST_F(PreferenceCheckTest, CachedAnswersAreThoseOfTheTestWithoutCache) {
  school.Week(2, 4);  // 16 half-hours
  school.Subject("MAT");
  school.Group("1A");
  const int teachers[] = {Teacher("PRF"), Teacher("PR2")};
  const int rooms[] = {school.Room("AU1"), school.Room("AU2")};
  const int a = school.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
  const int other = school.Assign("MAT", "1A", "PR2", "AU2", "1", "1");
  BuildKeys();
  // Every code in some cell of every grid, each grid in its own order.
  const char codes[] = {'.', 'o', 'p', 'x', 'z', '.', '.'};
  int shift = 0;
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < m.EntityCountOf(kind); ++i, shift += 3) {
      std::vector<char>& grid = school.EntityRef(kind, i).grid;
      // Cell c gets code (5c + shift) mod 7. Seven cells in a row therefore cover all seven
      // entries, and shift grows by 3 per entity so that no two grids are alike.
      for (std::size_t c = 0; c < grid.size(); ++c) grid[c] = codes[(c * 5 + static_cast<std::size_t>(shift)) % 7];
    }
  }
  school.Conditions(EntityKind::Teacher, teachers[1], "2x02");
  school.Conditions(a, "@p02");
  // The member chooses its teacher and room; the other session comes and goes.
  const int s = AddSession(a);
  // With any teacher and any room allowed, the loops below decide which ones the session has
  // chosen.
  m.SessionAt(s)->teacher = AnyIndex;
  m.SessionAt(s)->room = AnyIndex;
  const int q = AddSession(other);

  std::set<int> answers;
  int refusedAlways = 0;
  int changedByTheOther = 0;
  // The second pass asks every question again. The cache may already hold these answers by then,
  // and they must still agree.
  for (int pass = 0; pass < 2; ++pass) {
    for (int t : {teachers[0], teachers[1], static_cast<int>(NoneIndex)}) {
      for (int r : {rooms[1], static_cast<int>(NoneIndex), rooms[0]}) {
        m.SessionAt(s)->chosenTeacher = t;
        m.SessionAt(s)->chosenRoom = r;
        std::map<std::tuple<int, bool, bool, int>, int> alone;
        // The other session goes unplaced, then to 0, then to 9. The answers it gets while
        // unplaced are kept by slot, settings and level, and any later answer that differs is
        // counted.
        for (int placedAt : {-1, 0, 9}) {
          if (m.SessionAt(q)->Placed()) RemoveRing(m, q);
          if (placedAt >= 0) {
            ASSERT_TRUE(PlaceRing(m, q, placedAt));
          }
          for (int slot = 0; slot < m.SlotCount(); slot += 2) {
            for (const auto& [prohib, advanced] : {std::pair{true, false}, {false, false}, {true, true}}) {
              run.Settings.Prohib = prohib;
              run.Settings.AdvancedGeneration = advanced;
              for (int level : {0, 1}) {
                SCOPED_TRACE("teacher " + std::to_string(t) + " room " + std::to_string(r) + " other at " +
                             std::to_string(placedAt) + " slot " + std::to_string(slot) + " level " +
                             std::to_string(level) + (prohib ? " prohib" : "") + (advanced ? " advanced" : ""));
                const int expected = PreferenceCheck(m, run.Settings, s, slot, level);
                EXPECT_EQ(PreferenceCheck(m, run.Settings, &run.Cache, s, slot, level), expected);
                // The call without a cache is the reference. A slot that is always refused must
                // also be answered 0.
                const bool always = PreferenceRefusesAlways(m, run.Settings, nullptr, s, slot, level);
                EXPECT_EQ(PreferenceRefusesAlways(m, run.Settings, &run.Cache, s, slot, level), always);
                if (always) {
                  EXPECT_EQ(expected, 0);
                  ++refusedAlways;
                }
                answers.insert(expected);
                const auto key = std::tuple(slot, prohib, advanced, level);
                if (placedAt < 0) alone[key] = expected;
                if (placedAt >= 0 && alone[key] != expected) ++changedByTheOther;
              }
            }
          }
        }
      }
    }
  }
  // Every answer came up, and the distribution condition made the other
  // session's place count.
  EXPECT_GT(refusedAlways, 0);
  EXPECT_EQ(answers, (std::set<int>{0, 1, 2}));
  EXPECT_GT(changedByTheOther, 0);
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
  // Two days of 8 half-hours each, and a teacher who may teach at most 2 hours a day.
  const int a = Build(2, 4, true, 2, 0, "3", "111");  // at most 2 hours a day
  PlaceSession(a, 0, 2);
  const int second = AddSession(a, 2);
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, second, 2, 1));  // 2 hours that day
  ASSERT_TRUE(PlaceRing(m, second, 2));
  const int third = AddSession(a, 2);
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, -1, third, 4, 1));  // 3 hours
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third + 1, 4, 1));  // a later part is never tested
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third, 4, 0));
  // The start at SlotsPerDay is the first cell of day 1, where the teacher has nothing yet.
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, -1, third, m.SlotsPerDay(), 1));
  // Checking the teacher as a whole, with no session, passes because day 0 holds only 2 hours.
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 1));
}

TEST_F(TeacherDayLoadTest, WholeWeekOverTheMaximumFails) {
  const int a = Build(2, 4, false, 1, 0, "2", "11");
  PlaceSession(a, 0);
  PlaceSession(a, 2);
  // Two one-hour sessions on day 0 exceed the 1-hour maximum. Level 0 lets this through.
  EXPECT_FALSE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 1));
  EXPECT_TRUE(TeacherDayLoadCheck(m, run, teacher, -1, -1, 0));
}

TEST_F(TeacherDayLoadTest, HoursLeftMustGiveEveryOpenDayItsMinimum) {
  const int a = Build(2, 6, false, 9, 2, "4", "1111");
  PlaceSession(a, 0);
  PlaceSession(a, 2);
  PlaceSession(a, 4);
  const int last = AddSession(a);
  // All four hours would fall on day 0, leaving day 1 with 0 of its minimum 2.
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
