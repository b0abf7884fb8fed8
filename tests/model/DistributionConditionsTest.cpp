#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The counts on many small weeks against their definition: a block of a
// day runs from the start of the day, or from the first half-hour of a break
// inside it (twice the break), to the next such half-hour or the end of the
// day; a gap is a free half-hour between the first and the last class of a
// block. Breaks come unsorted, repeated, zero or past the day; some
// occupancies end inside the week.
TEST_F(DistributionConditionsTest, GapsFollowTheirDefinitionOnManyWeeks) {
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t below) {
    seed = seed * 1664525U + 1013904223U;
    return static_cast<int>((seed >> 8) % below);
  };
  const int t = b.Teacher("ANA");
  Entity& e = b.EntityRef(EntityKind::Teacher, t);
  const char codes[] = {'.', 'p', 'x', 'z', 'a', 'o'};
  for (int round = 0; round < 400; ++round) {
    const int days = 1 + next(7);
    const int hours = 1 + next(12);
    b.Week(days, hours);
    std::vector<int> breaks;
    for (int k = next(5); k > 0; --k) breaks.push_back(next(static_cast<std::uint32_t>(hours + 3)));
    b.Breaks(breaks);
    const int perDay = 2 * hours;
    e.occupancy.assign(MaxSlots, -1);
    if (next(4) == 0) e.occupancy.resize(static_cast<std::size_t>(next(static_cast<std::uint32_t>(days * perDay + 1))));
    GridBuffer grid = BlankGrid();
    for (std::size_t c = 0; c < e.occupancy.size(); ++c) {
      const int v = next(3);
      e.occupancy[c] = v == 0 ? 7 : v == 1 ? -1 : -2;
    }
    for (char& c : grid) c = codes[next(6)];

    GapCounts expected;
    for (int d = 0; d < days; ++d) {
      std::vector<int> begins{0, perDay};
      for (int br : breaks) {
        if (br > 0 && 2 * br < perDay) begins.push_back(2 * br);
      }
      std::sort(begins.begin(), begins.end());
      for (std::size_t k = 0; k + 1 < begins.size(); ++k) {
        std::vector<int> classes;
        for (int h = begins[k]; h < begins[k + 1]; ++h) {
          const auto slot = static_cast<std::size_t>(d * perDay + h);
          if (slot >= e.occupancy.size() || e.occupancy[slot] < 0) continue;
          classes.push_back(h);
          const char code = grid[slot];
          expected.prohibited += code == 'x' || code == 'z';
          expected.unwanted += code == 'p' || code == 'x' || code == 'z';
        }
        if (!classes.empty()) expected.gaps += classes.back() - classes.front() + 1 - static_cast<int>(classes.size());
      }
    }
    const GapCounts counted = GapsOf(m, e, grid);
    ASSERT_EQ(counted.gaps, expected.gaps) << "round " << round;
    ASSERT_EQ(counted.prohibited, expected.prohibited) << "round " << round;
    ASSERT_EQ(counted.unwanted, expected.unwanted) << "round " << round;
  }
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
