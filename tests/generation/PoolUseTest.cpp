// Rings whose teacher comes from a teacher pool: the pool's use counters
// must count exactly the assignments that hold a pool teacher.

#include <cstring>
#include <string>

#include "core/generation/PoolTeachers.h"
#include "core/generation/RingPlacement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {
namespace {

class PoolUseTest : public GenerationTest {
 protected:
  // Groups 1A and 1B of course 1 of ESO; physical education comes from a
  // pool of two teachers.
  void Build(int groupsFirst, int groupsSecond, const char* pattern = "1") {
    school.Week(5, 6);
    school.Subject("EF");
    school.Group("1A", "ESO", "1");
    school.Group("1B", "ESO", "1");
    Teacher("P1");
    Teacher("P2");
    pool = school.Pool("EF", "ESO", "1", {{"P1", groupsFirst}, {"P2", groupsSecond}});
    a = school.Assign("EF", "1A", "*", "", std::to_string(static_cast<int>(std::strlen(pattern))), pattern);
    b = school.Assign("EF", "1B", "*", "", std::to_string(static_cast<int>(std::strlen(pattern))), pattern);
  }
  int Uses(int position) const { return model.TeacherPools[static_cast<std::size_t>(pool)].used[position]; }

  int pool = -1;
  int a = -1;
  int b = -1;
};

TEST_F(PoolUseTest, EachAssignmentTakesOneUseOfItsPoolTeacher) {
  Build(1, 1);
  Run();
  EXPECT_EQ(Unplaced(), 0);
  EXPECT_EQ(Uses(0), 1);
  EXPECT_EQ(Uses(1), 1);
  EXPECT_NE(model.SessionAt(SessionOf(a))->chosenTeacher, model.SessionAt(SessionOf(b))->chosenTeacher);
  EXPECT_EQ(incidents.size(), 0U);
}

// 1B can never be placed: its pool teacher is given back when its ring
// finally fails and when the run ends, so only 1A's use stays counted.
TEST_F(PoolUseTest, UseOfARingThatFailsIsGivenBack) {
  Build(2, 0);
  OpenOnly(EntityKind::Group, 1, {});
  Run();
  EXPECT_EQ(SlotOf(b), -1);
  EXPECT_GE(SlotOf(a), 0);
  EXPECT_EQ(Uses(0), 1);
  EXPECT_EQ(model.SessionAt(SessionOf(b))->chosenTeacher, NoneIndex);
}

// More rings of one pooled assignment than a pool attempt records (a
// stack written by hand: the pattern of one assignment gives at most 14):
// the batch ends at the list's capacity and the rings below are placed with
// the same teacher, whose use is counted once.
TEST_F(PoolUseTest, BatchLongerThanTheAttemptListIsPlacedWithOneUse) {
  Build(1, 0);
  // Sessions of one subject may meet on a day for this assignment type.
  school.AssignmentRef(a).TIPO = 'B';
  BuildStack();
  const Session pattern = *model.SessionAt(SessionOf(a));
  constexpr int kRings = 25;
  for (int i = 0; i < kRings; ++i) {
    Session& s = *model.SessionAt(i);
    s = pattern;
    s.type = 'B';
    s.next = i;
  }
  model.LastSession = kRings - 1;
  // This stack is written by hand: the run must not rebuild it from the data.
  services.regenerate = [](Model&, UserInterface&) { return true; };
  Run(GeneratorMode::PlaceUnplaced);
  int placed = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.Placed()) {
      ++placed;
      EXPECT_EQ(s.chosenTeacher, 0);
    }
  }
  EXPECT_EQ(placed, kRings);
  EXPECT_EQ(Uses(0), 1);
  // One call placed the first PoolAttemptCapacity rings; each of the others
  // came in a call of its own.
  EXPECT_EQ(lastCounters.ringsTried, 1 + kRings - PoolAttemptCapacity);
}

TEST_F(PoolUseTest, DroppingTheLastHolderGivesTheUseBack) {
  Build(2, 0);
  BuildStack();
  ASSERT_TRUE(AssignPoolTeachers(model, SessionOf(a), 0));
  EXPECT_EQ(Uses(0), 1);  // one use for the assignment, whatever its sessions
  EXPECT_EQ(model.SessionAt(SessionOf(a))->chosenTeacher, 0);
  DropPoolTeacher(model, SessionOf(a));
  EXPECT_EQ(Uses(0), 0);
  DropPoolTeacher(model, SessionOf(a));  // nothing left to give back
  EXPECT_EQ(Uses(0), 0);
}

}  // namespace
}  // namespace vestrado::test
