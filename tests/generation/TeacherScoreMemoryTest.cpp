#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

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

}  // namespace
}  // namespace vestrado
