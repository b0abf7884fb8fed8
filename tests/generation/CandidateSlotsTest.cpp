/*
 * Checks the start slots offered to a session: which cells of the merged grids are offered and
 * which never are, the order set by the cell codes and by the day order of VisitedDay, the least
 * loaded day, and the step in half-hour weeks. Each test builds a small school, calls BuildKeys,
 * then adds or places sessions before asking. Candidates fills the list through CandidateSlots and
 * keeps only the part that counts. AddCandidatesWithCode is also tested on its own, with a list
 * that has a single place.
 */
#include "core/generation/CandidateSlots.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/generation/SearchFixture.h"

namespace vestrado::test {
namespace {

class CandidateSlotsTest : public SearchFixture {
 protected:
  // One assignment of a group, teacher and room; the group's grid gets codes.
  int OneAssignment(const char* hours = "1", const char* pattern = "1") {
    school.Subject("MAT");
    school.Group("1A");
    Teacher("PRF");
    school.Room("AU1");
    return school.Assign("MAT", "1A", "PRF", "AU1", hours, pattern);
  }

  // Returns the first count entries only. It also checks that the list has one entry per slot of
  // the week and that every entry after the count is still -1.
  std::vector<int> Candidates(int ring) {
    std::vector<std::int32_t> list;
    const int count = CandidateSlots(m, run, ring, list);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(m.SlotCount()));
    std::vector<int> slots(list.begin(), list.begin() + count);
    for (std::size_t i = static_cast<std::size_t>(count); i < list.size(); ++i) EXPECT_EQ(list[i], -1);
    return slots;
  }

  // A 'd' cell of the merged grid needs an 'a' under it: the merge lets a
  // backward cell replace only a forward one. The teacher's grid is merged
  // before the group's.
  void GroupCode(int slot, char code) {
    school.EntityRef(EntityKind::Group, 0).grid[static_cast<std::size_t>(slot)] = code;
    if (code == 'd') school.EntityRef(EntityKind::Teacher, 0).grid[static_cast<std::size_t>(slot)] = 'a';
  }
};

TEST(VisitedDayTest, DaysGoTwoApartAndEveryDayOnce) {
  struct Case {
    int days, start;
    std::vector<int> order;
  };
  // Each case gives the expected order of visits. For example, 5 days from 0 go 0, 2, 4 and then
  // 1, 3, and 6 days from 3 go 3, 5, 1 and then 4, 0, 2.
  const Case cases[] = {
      {5, 0, {0, 2, 4, 1, 3}},
      {5, 3, {3, 0, 2, 4, 1}},
      {6, 0, {0, 2, 4, 1, 3, 5}},
      {6, 3, {3, 5, 1, 4, 0, 2}},
      {1, 0, {0}},
  };
  for (const Case& c : cases) {
    std::vector<int> order;
    for (int v = 0; v < c.days; ++v) order.push_back(VisitedDay(c.days, c.start, v));
    EXPECT_EQ(order, c.order) << c.days << " days from " << c.start;
  }
}

TEST(VisitedDayTest, TheWeeksVisitsInOrderAreTheVisitedDays) {
  for (int days = 1; days <= DaysLimit; ++days) {
    // Start runs up to days + 1, past the last day, so that both functions are compared for starts
    // outside the week too.
    for (int start = 0; start < days + 2; ++start) {
      const std::array<int, DaysLimit> order = VisitedDays(days, start);
      for (int v = 0; v < days; ++v) {
        EXPECT_EQ(order[static_cast<std::size_t>(v)], VisitedDay(days, start, v))
            << days << " days from " << start << ", visit " << v;
      }
    }
  }
}

TEST_F(CandidateSlotsTest, CodesAreOfferedInTheirOrderAndBlockedCellsNever) {
  school.Week(1, 8);
  const int a = OneAssignment();
  BuildKeys();
  // Even half-hours of the one day: d a d o x z p .
  const char codes[] = {'d', 'a', 'd', 'o', 'x', 'z', 'p', '.'};
  // An hour is two half-hour cells, so each code is written to both cells of its hour.
  for (int i = 0; i < 8; ++i) {
    GroupCode(2 * i, codes[i]);
    GroupCode(2 * i + 1, codes[i]);
  }
  const int s = AddSession(a);
  // The 'o' hour comes first (6), then '.' (14), 'a' (2), the 'd' hours from the day's end (4,
  // then 0), 'p' (12) and 'x' (8). The 'z' hour at 10 and every odd half-hour are never offered.
  EXPECT_EQ(Candidates(s), (std::vector<int>{6, 14, 2, 4, 0, 12, 8}));
}

TEST_F(CandidateSlotsTest, FreeCellsStartAtARandomEvenPointAndWrapAround) {
  school.Week(1, 6);
  const int a = OneAssignment();
  BuildKeys();
  const int s = AddSession(a);
  const std::vector<int> slots = Candidates(s);
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_EQ(slots[0] % 2, 0);
  // Six free hours give slots 0 to 10. Each one follows the last by one hour (two half-hours) and
  // wraps past 11 to 0.
  for (std::size_t i = 1; i < slots.size(); ++i) EXPECT_EQ(slots[i], (slots[i - 1] + 2) % 12);
}

TEST_F(CandidateSlotsTest, SubjectsTaughtSeveralTimesStartOnTheFirstDay) {
  school.Week(5, 2);
  school.Subject("MAT");
  school.Subject("LEN");
  school.Group("1A");
  Teacher("PRF");
  school.Room("AU1");
  // MAT is taught three times a week. LEN is taught once, by the same teacher.
  const int often = school.Assign("MAT", "1A", "PRF", "AU1", "3", "111");
  const int once = school.Assign("LEN", "1A", "PRF", "AU1", "1", "1");
  BuildKeys();
  // The teacher is busy on days 0 and 1; day 2 is the least loaded.
  PlaceSession(often, Slot(0, 0));
  PlaceSession(often, Slot(1, 0));
  const int s = AddSession(often);
  const int t = AddSession(once);
  // A further session of MAT starts on day 0 even though that day is busy. The once-taught LEN
  // starts on the least loaded day.
  EXPECT_EQ(Candidates(s).front() / m.SlotsPerDay(), 0);
  EXPECT_EQ(LeastLoadedDay(m, t), 2);
  EXPECT_EQ(Candidates(t).front() / m.SlotsPerDay(), 2);
}

TEST_F(CandidateSlotsTest, LeastLoadedDayNeverTakesAFullDay) {
  school.Week(2, 1);
  const int a = OneAssignment("2", "11");
  BuildKeys();
  PlaceSession(a, Slot(1, 0));
  const int s = AddSession(a);
  EXPECT_EQ(LeastLoadedDay(m, s), 0);
  // Both days now hold a session. The answer falls back to day 0, as it does below for a session
  // without a teacher.
  PlaceSession(a, Slot(0, 0));
  EXPECT_EQ(LeastLoadedDay(m, s), 0);  // every day full
  m.SessionAt(s)->teacher = NoneIndex;
  EXPECT_EQ(LeastLoadedDay(m, s), 0);
}

TEST_F(CandidateSlotsTest, HalfHourModeStepFollowsTheSpan) {
  school.Week(1, 4, true);
  const int a = OneAssignment();
  BuildKeys();
  const int odd = AddRing(a, {{0, 0, 1, 3}, {0, 1, 1, 3}, {0, 2, 1, 3}});
  const int even = AddRing(a, {{0, 0, 1, 2}, {0, 1, 1, 2}});
  // Span 3: every half-hour where it ends within the day (0..5).
  std::vector<int> oddSlots = Candidates(odd);
  std::sort(oddSlots.begin(), oddSlots.end());
  // The day has 8 half-hours, so a span of 3 can start at 0 to 5.
  EXPECT_EQ(oddSlots, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  std::vector<int> evenSlots = Candidates(even);
  std::sort(evenSlots.begin(), evenSlots.end());
  EXPECT_EQ(evenSlots, (std::vector<int>{0, 2, 4, 6}));
  run.Settings.HalfHourSessions = true;
  // With half-hour sessions on, the even span also steps by one half-hour: it can start at 0 to 6,
  // which is seven starts in 8 cells.
  EXPECT_EQ(Candidates(even).size(), 7u);
}

TEST_F(CandidateSlotsTest, LongMemberIsNeverOfferedWhereItWouldLeaveTheDay) {
  school.Week(1, 4, true);
  run.Settings.HalfHourSessions = true;
  const int a = OneAssignment();
  BuildKeys();
  const int s = AddRing(a, {{0, 0, 4, 1}});
  std::vector<int> slots = Candidates(s);
  std::sort(slots.begin(), slots.end());
  // A member 4 cells long fits the 8-cell day only when it starts at 0 to 4.
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CandidateSlotsTest, BackwardCellsComeFromTheEndOfTheDay) {
  school.Week(2, 3);
  const int a = OneAssignment();
  BuildKeys();
  for (int slot = 0; slot < m.SlotCount(); ++slot) GroupCode(slot, 'd');
  const int s = AddSession(a);
  // When every cell is 'd', each day is walked from its end: 4, 2, 0 on day 0, then 10, 8, 6 on
  // day 1.
  EXPECT_EQ(Candidates(s), (std::vector<int>{4, 2, 0, 10, 8, 6}));
}

TEST_F(CandidateSlotsTest, FillerAndBadIndexGiveNoCandidates) {
  const int a = OneAssignment();
  BuildKeys();
  const int s = AddRing(a, {{0, 0, 2, 1}, {0, 1, 2, 1, true}});
  // s + 1 is the ring's filler member. -1 is no session at all.
  EXPECT_TRUE(Candidates(s + 1).empty());
  EXPECT_TRUE(Candidates(-1).empty());
}

TEST_F(CandidateSlotsTest, FullListRefusesFurtherEntries) {
  school.Week(1, 2);
  const int a = OneAssignment();
  BuildKeys();
  const int s = AddSession(a);
  // The list has room for one slot only, and the grid holds four free cells.
  std::vector<std::int32_t> list(1, -1);
  char grid[4] = {'.', '.', '.', '.'};
  int count = 0;
  EXPECT_TRUE(AddCandidatesWithCode(m, s, 0, 0, grid, '.', list, count));
  EXPECT_FALSE(AddCandidatesWithCode(m, s, 0, 2, grid, '.', list, count));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(grid[2], ' ');  // the cell was used up all the same
}

}  // namespace
}  // namespace vestrado::test
