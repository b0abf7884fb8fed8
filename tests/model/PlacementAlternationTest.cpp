#include <gtest/gtest.h>

#include "core/model/Placement.h"
#include "tests/model/PlacementFixture.h"

namespace vestrado {
namespace {

// A five-day week of four hours; the tested session is assignment 1 of
// group 0, standing on day 2 (slot 16). Other sessions of the subject are
// put on the days a case lists.
class PlacementAlternationTest : public testing::PlacementFixture {
 protected:
  void SetUp() override {
    PlacementFixture::SetUp();
    m.Days = 5;
  }

  int Evaluate(int weekly, const std::vector<int>& days, int mode, bool advanced, char type = 0) {
    ClearSessions(m, true);
    m.LastSession = -1;
    m.AssignmentKeys[1].weeklySessions = weekly;
    const int s = AddSession(1, 0, 0, 0);
    m.Sessions[static_cast<std::size_t>(s)].type = static_cast<std::uint8_t>(type);
    for (int day : days) {
      const int other = AddSession(1, 0, 1, 1);
      EXPECT_TRUE(PlaceRing(m, other, day * m.SlotsPerDay()));
    }
    return AlternationState(m, m.Sessions[static_cast<std::size_t>(s)], 2 * m.SlotsPerDay(), mode, advanced);
  }
};

TEST_F(PlacementAlternationTest, NeighbouringDaysOfTheSubject) {
  struct Case {
    int weekly;
    std::vector<int> days;
    int mode;
    bool advanced;
    int expected;
  };
  const std::vector<Case> cases = {
      // Two a week, strict level: a neighbouring day breaks it.
      {2, {}, 2, false, 2}, {2, {0}, 2, false, 2}, {2, {1}, 2, false, 0},
      {2, {3}, 2, false, 0}, {2, {4}, 2, false, 2},
      // Tolerant level: only two neighbours in a row, or both sides, break it.
      {2, {1}, 1, false, 1}, {2, {}, 1, false, 1}, {2, {0, 1}, 1, false, 0},
      {2, {3, 4}, 1, false, 0}, {2, {1, 3}, 1, false, 0}, {2, {0, 4}, 1, false, 1},
      // Advanced search: whatever the mode.
      {2, {}, 1, true, 2}, {2, {1}, 2, true, 1}, {2, {1, 3}, 1, true, 0}, {2, {0}, 1, true, 2},
      // Not applicable.
      {2, {1}, 0, false, 2}, {1, {1}, 2, false, 2}, {4, {1}, 2, false, 2},
      // Days - 2 a week: the first of them must start the week.
      {3, {}, 2, false, 0}, {3, {4}, 2, false, 2}, {3, {4}, 2, true, 0}, {3, {}, 1, false, 1},
  };
  for (const Case& c : cases) {
    ::testing::Message days;
    for (int d : c.days) days << d << ' ';
    SCOPED_TRACE(::testing::Message() << "weekly " << c.weekly << " days " << days << "mode " << c.mode
                                      << (c.advanced ? " advanced" : ""));
    EXPECT_EQ(Evaluate(c.weekly, c.days, c.mode, c.advanced), c.expected);
  }
}

TEST_F(PlacementAlternationTest, ExemptTypesOtherSubjectsAndMissingEntities) {
  EXPECT_EQ(Evaluate(2, {1}, 2, false, 'G'), 2);

  // Another subject of the group on the day before does not count.
  ClearSessions(m, true);
  m.LastSession = -1;
  m.AssignmentKeys[1].weeklySessions = 2;
  const int s = AddSession(1, 0, 0, 0);
  const int other = AddSession(7, 0, 1, 1);
  ASSERT_TRUE(PlaceRing(m, other, 8));
  EXPECT_EQ(AlternationState(m, m.Sessions[static_cast<std::size_t>(s)], 16, 2, false), 2);

  // Without a group, teacher or room there is nothing to scan.
  Session lone = m.Sessions[static_cast<std::size_t>(s)];
  lone.group = lone.teacher = lone.room = NoneIndex;
  EXPECT_EQ(AlternationState(m, lone, 16, 2, false), 1);

  // Fewer than three days leave nothing to alternate.
  m.Days = 2;
  EXPECT_EQ(AlternationState(m, m.Sessions[static_cast<std::size_t>(s)], 0, 2, false), 2);
}

}  // namespace
}  // namespace vestrado
