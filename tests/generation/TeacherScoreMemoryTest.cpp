#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/generation/TeacherScoreMemory.h"
#include "core/model/DistributionConditions.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

// The kept terms of a teacher must be those a fresh count gives, whatever
// happened to its cells since the last count: a stale term would change the
// advanced search's choice between combinations.
TEST(TeacherScoreMemoryTest, TermsFollowTheTeachersCellsAsAFreshCountWould) {
  Model m;
  test::SchoolBuilder b{m};
  b.Week(2, 6);
  const int t = b.Teacher("ANA");
  Entity& e = b.EntityRef(EntityKind::Teacher, t);
  e.grid[0] = 'x';
  b.Conditions(EntityKind::Teacher, t, "Ap45Bz01AB2@");
  const std::string_view codes(e.PREF);
  TeacherScoreMemory memory;

  auto expectFresh = [&](int gaps) {
    const TeacherScoreTerms& kept = memory.Terms(m, t);
    const GapCounts fresh = GapsOf(m, EntityKind::Teacher, t);
    EXPECT_EQ(kept.counts.gaps, gaps);
    EXPECT_EQ(kept.counts.gaps, fresh.gaps);
    EXPECT_EQ(kept.counts.prohibited, fresh.prohibited);
    EXPECT_EQ(kept.counts.unwanted, fresh.unwanted);
    EXPECT_EQ(kept.deficit, TotalConditionDeficit(m, e.occupancy, codes));
  };
  auto take = [&](std::initializer_list<int> slots, std::int32_t session) {
    for (int slot : slots) e.occupancy[static_cast<std::size_t>(slot)] = session;
  };

  take({0, 1, 4, 5, 12, 13}, 3);
  expectFresh(2);
  expectFresh(2);     // counted again from what was kept
  take({1}, -1);      // a cell freed
  expectFresh(3);
  take({2, 3}, 8);    // part of the gap filled by another session
  expectFresh(1);
  take({0}, 9);       // a cell changing hands changes nothing
  expectFresh(1);
  take({2, 3}, -1);   // freed again: the count must follow back
  expectFresh(3);
  memory.Clear();
  expectFresh(3);
}

// The kept cells are only those the terms read; an alternative pinned to a
// day past the end of the week reads that day too, so its cells are kept.
TEST(TeacherScoreMemoryTest, AnAlternativeOnADayPastTheWeekIsFollowed) {
  Model m;
  test::SchoolBuilder b{m};
  b.Week(2, 6);
  const int t = b.Teacher("ANA");
  Entity& e = b.EntityRef(EntityKind::Teacher, t);
  b.Conditions(EntityKind::Teacher, t, "CI02Ci24");
  const std::string_view codes(e.PREF);
  const std::size_t dayC = 2 * static_cast<std::size_t>(m.SlotsPerDay());
  TeacherScoreMemory memory;

  EXPECT_EQ(memory.Terms(m, t).deficit, 0);
  e.occupancy[dayC] = 4;
  EXPECT_EQ(TotalConditionDeficit(m, e.occupancy, codes), 1);
  EXPECT_EQ(memory.Terms(m, t).deficit, 1);
  e.occupancy[dayC] = -1;
  EXPECT_EQ(memory.Terms(m, t).deficit, 0);
}

// The sums over the teachers must be those of a fresh count of each teacher
// with grids, whatever day of whichever teacher changed since the last
// count: a day kept from an earlier count while its cells changed would
// change the advanced search's choice between combinations. Halves are taken
// per teacher, as the score takes them.
TEST(TeacherScoreMemoryTest, SumsFollowEveryDayOfEveryTeacherAsAFreshCountWould) {
  Model m;
  test::SchoolBuilder b{m};
  b.Week(3, 6).Breaks({3});  // days of 12 half-hours, in two blocks of 6
  const int ana = b.Teacher("ANA");
  const int bea = b.Teacher("BEA");
  const int car = b.Teacher("CAR");
  b.EntityRef(EntityKind::Teacher, ana).grid[18] = 'p';
  b.EntityRef(EntityKind::Teacher, ana).grid[33] = 'x';
  b.Conditions(EntityKind::Teacher, ana, "Ap45Bz01AB2@");
  b.EntityRef(EntityKind::Teacher, car).grid.clear();  // no grids: left out of the score
  TeacherScoreMemory memory;

  auto fresh = [&] {
    TeacherScoreSums sums;
    for (int t : {ana, bea, car}) {
      const Entity& e = b.EntityRef(EntityKind::Teacher, t);
      if (!e.HasGrids()) continue;
      const GapCounts counts = GapsOf(m, EntityKind::Teacher, t);
      sums.gaps += counts.gaps / 2;
      sums.prohibited += counts.prohibited / 2;
      sums.unwanted += counts.unwanted / 2;
      sums.deficit += TotalConditionDeficit(m, e.occupancy, std::string_view(e.PREF));
    }
    return sums;
  };
  auto take = [&](int t, std::initializer_list<int> slots, std::int32_t session) {
    for (int slot : slots) b.EntityRef(EntityKind::Teacher, t).occupancy[static_cast<std::size_t>(slot)] = session;
  };
  struct Change {
    int teacher;
    std::vector<int> slots;
    std::int32_t session;
  };
  const std::vector<std::vector<Change>> steps = {
      {},                                   // as first counted
      {{ana, {21}, -1}},                    // the second day alone
      {{ana, {30, 33}, 5}},                 // the third day alone, on a refused cell
      {{ana, {0}, -1}, {bea, {3, 4}, 6}},   // the first day of two teachers
      {{ana, {30}, 7}},                     // a cell changing hands
      {{ana, {18, 30, 33}, -1}, {bea, {2}, -1}},  // days emptied
      {{ana, {21}, 1}, {car, {1, 2}, 9}},   // back on the second day; a teacher without grids
  };
  take(ana, {0, 1, 4, 5, 18, 21}, 1);
  take(bea, {2, 5}, 2);
  take(car, {0, 5}, 3);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    for (const Change& change : steps[k]) {
      for (int slot : change.slots) take(change.teacher, {slot}, change.session);
    }
    const TeacherScoreSums kept = memory.Sums(m);
    const TeacherScoreSums expected = fresh();
    if (k == 0) {
      EXPECT_EQ(expected.gaps, 3);  // ANA 2 + 2 halved, BEA 2 halved
    }
    EXPECT_EQ(kept.gaps, expected.gaps);
    EXPECT_EQ(kept.prohibited, expected.prohibited);
    EXPECT_EQ(kept.unwanted, expected.unwanted);
    EXPECT_EQ(kept.deficit, expected.deficit);
  }
}

}  // namespace
}  // namespace vestrado
