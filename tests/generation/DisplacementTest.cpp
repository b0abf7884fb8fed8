// Rings that find no free slot displace others, which are placed again;
// fixed rings are never displaced nor moved.

#include "core/generation/DisplacementSearch.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {
namespace {

// One day of two hours. B's teacher can teach only in the first hour, which
// A already holds; A's teacher can teach in either.
class DisplacementTest : public GenerationTest {
 protected:
  void SetUp() override {
    school.Week(1, 2);
    school.Group("1A");
    school.Subject("A");
    school.Subject("B");
    Teacher("P1");
    const int p2 = Teacher("P2");
    OpenOnly(EntityKind::Teacher, p2, {{0, 0}});
    a = school.Assign("A", "1A", "P1", "", "1", "1");
    b = school.Assign("B", "1A", "P2", "", "1", "1");
    BuildStack();
    ASSERT_TRUE(PlaceRing(model, SessionOf(a), 0));
    model.SolutionModified = false;
  }
  int a = -1;
  int b = -1;
};

TEST_F(DisplacementTest, RingIsPlacedByDisplacingAnotherThatIsPlacedAgain) {
  settings.SearchPower = 2;
  Run(GeneratorMode::PlaceUnplaced);
  EXPECT_EQ(SlotOf(b), 0);
  EXPECT_EQ(SlotOf(a), 2);
  EXPECT_EQ(Unplaced(), 0);
  // The displaced ring was kept as taken off, and its room given back.
  EXPECT_GT(ringRoomMade, 0U);
  EXPECT_EQ(ringRoomLent, 0U);
}

TEST_F(DisplacementTest, AdvancedSearchDisplacesAndLeavesNoTrace) {
  settings.SearchPower = 2;
  settings.AdvancedGeneration = true;
  Run(GeneratorMode::PlaceUnplaced);
  EXPECT_EQ(SlotOf(b), 0);
  EXPECT_EQ(SlotOf(a), 2);
  for (int i = 0; i <= model.LastSession; ++i) {
    EXPECT_EQ(model.SessionAt(i)->flags & SessionPlacedByRun, 0) << "session " << i;
  }
  EXPECT_GT(ringRoomMade, 0U);
  EXPECT_EQ(ringRoomLent, 0U);
}

// A node array freed by the search is taken again by the next child
// search: it must come back as a new one, whatever its nodes held, with
// the search's memory counted as for a new one.
TEST_F(DisplacementTest, NodeArrayTakenAgainIsANewOne) {
  GeneratorRun run(clock, settings);
  NodeRings room;
  auto used = NewSearchNodes(run);
  SearchNodeArray* const kept = used.get();
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    SearchNode& node = used->nodes[static_cast<std::size_t>(i)];
    node.ring = i;
    node.oldStartSlot = i;
    node.newStartSlot = i + 1;
    node.parent = kept;
  }
  used->loaded = 0x3FFU;
  used->rings = &room;
  FreeSearchNodes(run, used);
  run.FreeNodeRings.clear();  // the room above is the test's own
  EXPECT_EQ(run.SearchMemory, 0);
  const auto again = NewSearchNodes(run);
  EXPECT_EQ(again.get(), kept) << "the freed array was not taken again";
  const SearchNodeArray fresh;
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    const SearchNode& node = again->nodes[static_cast<std::size_t>(i)];
    const SearchNode& want = fresh.nodes[static_cast<std::size_t>(i)];
    EXPECT_EQ(node.ring, want.ring) << "node " << i;
    EXPECT_EQ(node.oldStartSlot, want.oldStartSlot) << "node " << i;
    EXPECT_EQ(node.newStartSlot, want.newStartSlot) << "node " << i;
    EXPECT_EQ(node.parent, want.parent) << "node " << i;
    EXPECT_EQ(node.child, nullptr) << "node " << i;
    EXPECT_EQ(again->LoadedRing(i), nullptr) << "node " << i;
  }
  EXPECT_EQ(again->rings, nullptr);
  EXPECT_GT(run.SearchMemory, 0);
}

TEST_F(DisplacementTest, DepthOneTriesOnlyFreeSlots) {
  settings.SearchPower = 1;
  Run(GeneratorMode::PlaceUnplaced);
  EXPECT_EQ(SlotOf(a), 0);
  EXPECT_EQ(SlotOf(b), -1);
}

TEST_F(DisplacementTest, FixedRingIsNeverDisplaced) {
  model.SessionAt(SessionOf(a))->flags |= SessionFixed;
  settings.SearchPower = 3;
  Run(GeneratorMode::PlaceUnplaced);
  EXPECT_EQ(SlotOf(a), 0);
  EXPECT_EQ(SlotOf(b), -1);
}

TEST_F(DisplacementTest, FixedRingIsNeverMoved) {
  Session& s = *model.SessionAt(SessionOf(a));
  s.flags |= SessionFixed | SessionMarked;
  Run(GeneratorMode::MoveMarked);
  EXPECT_EQ(SlotOf(a), 0);
  model.CurrentSession = SessionOf(a);
  Run(GeneratorMode::MoveEdited);
  EXPECT_EQ(SlotOf(a), 0);
}

TEST_F(DisplacementTest, MarkedRingIsMovedAwayFromItsSlot) {
  model.SessionAt(SessionOf(a))->flags |= SessionMarked;
  Run(GeneratorMode::MoveMarked);
  EXPECT_EQ(SlotOf(a), 2);
}

TEST_F(DisplacementTest, EditedRingWithNoOtherPlaceGoesBackWhereItWas) {
  const int p1 = 0;
  OpenOnly(EntityKind::Teacher, p1, {{0, 0}});
  model.CurrentSession = SessionOf(a);
  Run(GeneratorMode::MoveEdited);
  EXPECT_EQ(SlotOf(a), 0);
}

TEST_F(DisplacementTest, EditedUnplacedRingIsPlacedThroughDisplacement) {
  model.CurrentSession = SessionOf(b);
  Run(GeneratorMode::PlaceEdited);
  EXPECT_EQ(SlotOf(b), 0);
  EXPECT_EQ(SlotOf(a), 2);
}

// Two days of two hours, with P1 teaching as many hours a day as the day
// has. P1's two lessons of A with 1A fill the first day; P1's lesson of B
// with 1A needs a room open only on the first day. Displacing a lesson of A
// frees its hour of P1's day: the group test lists it before the teacher
// test meets it, and the daily maximum counts it as gone all the same.
class DailyMaximumDisplacementTest : public GenerationTest {
 protected:
  void SetUp() override {
    school.Week(2, 2);
    school.Group("1A");
    school.Subject("A");
    school.Subject("B");
    teacher = Teacher("P1");
    const int room = school.Room("R1");
    OpenOnly(EntityKind::Room, room, {{0, 0}, {0, 1}});
    a = school.Assign("A", "1A", "P1", "", "2", "11");
    b = school.Assign("B", "1A", "P1", "R1", "1", "1");
    BuildStack();
    PlaceAOnTheFirstDay();
  }
  void PlaceAOnTheFirstDay() {
    int slot = 0;
    for (int i = 0; i <= model.LastSession; ++i) {
      if (model.SessionAt(i)->assignment != a) continue;
      RemoveRing(model, i);
      ASSERT_TRUE(PlaceRing(model, i, slot));
      slot += 2;
    }
    model.SolutionModified = false;
  }
  int teacher = -1;
  int a = -1;
  int b = -1;
};

// The lesson of B is placed by moving a lesson of A to the second day, as
// with a daily maximum one hour higher, where the first day could hold it.
TEST_F(DailyMaximumDisplacementTest, DisplacedLessonOfTheSameGroupLeavesTheTeachersDay) {
  for (const int hours : {2, 3}) {
    SCOPED_TRACE(hours);
    school.EntityRef(EntityKind::Teacher, teacher).SetMAXHDIA(static_cast<std::uint8_t>(hours));
    settings.SearchPower = 2;
    Run(GeneratorMode::PlaceUnplaced);
    EXPECT_EQ(Unplaced(), 0);
    EXPECT_EQ(SlotOf(b) / model.SlotsPerDay(), 0);
    RemoveRing(model, SessionOf(b));
    PlaceAOnTheFirstDay();
  }
}

}  // namespace
}  // namespace vestrado::test
