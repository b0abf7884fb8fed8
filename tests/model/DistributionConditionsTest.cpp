#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/model/DistributionConditions.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class DistributionConditionsTest : public ::testing::Test {
 protected:
  std::vector<std::int32_t> Occupancy(std::initializer_list<int> taken) {
    std::vector<std::int32_t> occupancy(MaxSlots, -1);
    for (int slot : taken) occupancy[static_cast<std::size_t>(slot)] = 1;
    return occupancy;
  }
  Model m;
  test::SchoolBuilder b{m};
};

TEST_F(DistributionConditionsTest, GapsAreMeasuredInsideTheBlocksOfADay) {
  b.Week(2, 6);
  const int t = b.Teacher("ANA");
  Entity& e = b.EntityRef(EntityKind::Teacher, t);
  for (int slot : {0, 1, 4, 5, 12, 13}) e.occupancy[static_cast<std::size_t>(slot)] = 3;
  GapCounts counts = GapsOf(m, EntityKind::Teacher, t);
  EXPECT_EQ(counts.gaps, 2);
  b.Breaks({2});
  EXPECT_EQ(GapsOf(m, EntityKind::Teacher, t).gaps, 0);
  e.grid[0] = 'x';
  b.Conditions(EntityKind::Teacher, t, "Ap45Bz01");
  counts = GapsOf(m, EntityKind::Teacher, t);
  EXPECT_EQ(counts.prohibited, 2);  // slot 0 'x', slot 12 'z'
  EXPECT_EQ(counts.unwanted, 3);    // and slot 4 'p'
  e.occupancy[4] = -2;              // a freed cell counts as free
  b.Breaks({});
  EXPECT_EQ(GapsOf(m, EntityKind::Teacher, t).gaps, 3);
}

TEST_F(DistributionConditionsTest, DeficitOfTheFirstUnmetItem) {
  struct Case {
    const char* codes;
    int days;
    std::vector<int> breaks;
    std::initializer_list<int> taken;
    int slot;
    char threshold;
    int deficit;
  };
  const std::vector<Case> cases = {
      {"1x02", 1, {}, {}, 0, 'x', 1},    // the only day's range is wanted free
      {"1x02", 1, {}, {}, 0, 'z', 0},    // an item below the threshold is passed over
      {"1x02", 1, {}, {}, 2, 'x', 0},    // the slot is outside the range
      {"2x02", 2, {}, {12}, 3, 'x', 1},  // Tuesday's range is taken
      {"@I02@i46", 1, {}, {0}, 4, 'x', 2},   // both ranges used
      {"@I02@i46", 1, {}, {0}, 8, 'x', 0},   // one stays free
      {"@I02@i46", 1, {}, {}, 0, 'x', 0},
      {"AI02Bi46", 2, {}, {0}, 16, 'x', 2},  // Monday's first range and Tuesday's second
      {"AI02Bi46", 2, {}, {0}, 4, 'x', 0},   // Monday's second range is not part of it
      {"@B1@", 1, {2}, {0}, 5, 'x', 1},     // both blocks of the day used
      {"@B1@", 1, {2}, {0}, 1, 'x', 0},
      {"AB9@", 1, {2}, {}, 0, 'x', 0},      // more blocks than the day has: one less than it has
      {"AB9@", 1, {2}, {}, 4, 'x', 0},
      {"AB9@", 1, {2}, {0}, 4, 'x', 1},
      {"BB1@", 2, {2}, {0}, 4, 'x', 0},     // another day's item
      {"1x02@B1@", 1, {2}, {0}, 5, 'z', 1}, // the first unmet item answers
  };
  for (const auto& c : cases) {
    b.Week(c.days, 6).Breaks(c.breaks);
    EXPECT_EQ(ConditionDeficit(m, Occupancy(c.taken), c.codes, c.slot, c.threshold), c.deficit)
        << c.codes << " slot " << c.slot;
  }
}

// Codes without a distribution condition never fall short, whatever the
// occupancy, slot and threshold: the search skips them on that word.
TEST_F(DistributionConditionsTest, OnlyDistributionItemsCanFallShort) {
  struct Case {
    const char* codes;
    bool distribution;
  };
  const std::vector<Case> cases = {
      {"", false},         {"Ax02@p46", false}, {"AI02", false},     {"@i46@I02", false},
      {"1x02", true},      {"Ax022o02", true},  {"@B1@", true},      {"Ap45@I02@i46", true},
  };
  b.Week(2, 6).Breaks({2});
  const auto occupancy = Occupancy({0, 1, 4, 12});
  for (const Case& c : cases) {
    EXPECT_EQ(HasDistributionConditions(c.codes), c.distribution) << c.codes;
    if (c.distribution) continue;
    for (int slot = 0; slot < m.SlotCount(); ++slot) {
      for (char threshold : {'.', 'p', 'x', 'z'}) {
        EXPECT_EQ(ConditionDeficit(m, occupancy, c.codes, slot, threshold), 0) << c.codes << " slot " << slot;
      }
    }
  }
}

TEST_F(DistributionConditionsTest, TotalDeficitSumsEveryItemButNeverGoesBelowZero) {
  b.Week(2, 6).Breaks({2});
  const auto occupancy = Occupancy({0, 4});
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, ""), 0);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "2x02"), 1);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "@I02@i46"), 2);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "AI02Bi46"), 1);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "AB2@"), 2);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "2x02@I02@i46AB2@"), 5);
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "1x8<"), 0);     // 1 - 2 free days
  EXPECT_EQ(TotalConditionDeficit(m, occupancy, "@B1@"), 0);     // far more free blocks than wanted
  EXPECT_EQ(TotalConditionDeficit(m, Occupancy({}), "2x02"), 0);
}

}  // namespace
}  // namespace vestrado
