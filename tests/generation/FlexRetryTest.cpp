// Another arrangement of a flexible connection rebuilds its rings in place.

#include <algorithm>
#include <string>
#include <vector>

#include "core/generation/FlexRetry.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {
namespace {

// Flexible connection 8: x and y at level 1, z and w at level 2, each with a
// group and a teacher of its own: two columns, two rings of two sessions.
class FlexRetryTest : public GenerationTest {
 protected:
  void SetUp() override {
    school.Week(1, 6);
    school.Subject("S");
    for (int level : {1, 1, 2, 2}) {
      const std::string n = std::to_string(model.AssignmentCount);
      school.Group("G" + n);
      Teacher("T" + n);
      const int a = school.Assign("S", "G" + n, "T" + n, "", "1", "1");
      school.ConnectFlexible(a, 8, level, "1");
    }
    BuildStack();
    for (int i = 0; i <= model.LastSession; ++i) {
      if (model.SessionAt(i)->NCONFLEX == 8) flexSessions.push_back(i);
    }
    ASSERT_EQ(flexSessions.size(), 4U);
    run.Mode = GeneratorMode::PlaceAll;
  }

  std::vector<int> Assignments() const {
    std::vector<int> list;
    for (int i : flexSessions) list.push_back(model.SessionAt(i)->assignment);
    std::sort(list.begin(), list.end());
    return list;
  }

  std::vector<int> flexSessions;
  GeneratorRun run{clock, settings};
};

TEST_F(FlexRetryTest, NextArrangementRebuildsClosedRingsOfTheSameSessions) {
  const std::vector<int> before = Assignments();
  const int top = flexSessions.back();
  const int atTopBefore = model.SessionAt(top)->assignment;
  ASSERT_TRUE(RetryFlexArrangements(model, run, top));
  EXPECT_EQ(Assignments(), before);
  // The level-2 row turned: another session now stands at the top index.
  EXPECT_NE(model.SessionAt(top)->assignment, atTopBefore);
  for (int i : flexSessions) {
    std::vector<int> members;
    EXPECT_TRUE(CollectRing(model, i, members));
    EXPECT_EQ(members.size(), 2U);
  }
}

TEST_F(FlexRetryTest, OnlyInAFullGeneration) {
  run.Mode = GeneratorMode::PlaceUnplaced;
  EXPECT_FALSE(RetryFlexArrangements(model, run, flexSessions.back()));
}

// A block whose sessions no longer fill the used columns is refused before
// any session record is written.
TEST_F(FlexRetryTest, BlockThatDoesNotFitTheGridIsNotRewritten) {
  model.SessionAt(flexSessions.front())->NCONFLEX = static_cast<std::int16_t>(NoneIndex);
  std::vector<Session> before(model.Sessions.begin(), model.Sessions.begin() + model.LastSession + 1);
  EXPECT_FALSE(RetryFlexArrangements(model, run, flexSessions.back()));
  for (int i = 0; i <= model.LastSession; ++i) {
    EXPECT_EQ(model.SessionAt(i)->assignment, before[static_cast<std::size_t>(i)].assignment);
    EXPECT_EQ(model.SessionAt(i)->next, before[static_cast<std::size_t>(i)].next);
  }
}

}  // namespace
}  // namespace vestrado::test
