// The advanced search: every complete placement is scored and the best one,
// or the chooser's, is applied.

#include "core/generation/DisplacementSearch.h"
#include "core/generation/RingSearches.h"
#include "core/model/Combinations.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {
namespace {

// One day of three hours. A (first hour, fixed) and B share teacher P1; B
// may go to the second or the third hour, the third leaving P1 a gap.
class AdvancedSearchTest : public GenerationTest {
 protected:
  void SetUp() override {
    school.Week(1, 3);
    school.Group("1A");
    school.Subject("A");
    school.Subject("B");
    Teacher("P1");
    a = school.Assign("A", "1A", "P1", "", "1", "1");
    b = school.Assign("B", "1A", "P1", "", "1", "1");
    BuildStack();
    ASSERT_TRUE(PlaceRing(model, SessionOf(a), 0));
    model.SessionAt(SessionOf(a))->flags |= SessionFixed;
    settings.AdvancedGeneration = true;
    settings.SearchPower = 2;
    settings.Weights.HUECOS = 10;
  }
  int a = -1;
  int b = -1;
};

TEST_F(AdvancedSearchTest, CombinationWithTheLowestScoreIsApplied) {
  Run(GeneratorMode::PlaceUnplaced);
  EXPECT_EQ(SlotOf(b), 2);
  EXPECT_GE(model.CombinationCount, 2);
  for (int i = 1; i < model.CombinationCount; ++i) {
    EXPECT_LE(model.Combinations[static_cast<std::size_t>(i - 1)].score,
              model.Combinations[static_cast<std::size_t>(i)].score);
  }
}

TEST_F(AdvancedSearchTest, ChooserDecliningLeavesTheTimetableAsItWas) {
  settings.ShowChanges = true;
  HeadlessHostOptions options;
  options.chooserAnswer = -1;
  Run(GeneratorMode::PlaceUnplaced, options);
  EXPECT_EQ(SlotOf(b), -1);
  EXPECT_EQ(SlotOf(a), 0);
}

TEST_F(AdvancedSearchTest, ChooserPickIsApplied) {
  settings.ShowChanges = true;
  HeadlessHostOptions options;
  options.chooserAnswer = 1;  // the worse of the two
  Run(GeneratorMode::PlaceUnplaced, options);
  EXPECT_EQ(SlotOf(b), 4);
}

// A tree with more moves than a combination holds is not recorded.
TEST_F(AdvancedSearchTest, TreeLargerThanAMoveListIsNotRecorded) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  SearchNodeArray top;
  int ring = 0;
  for (auto& node : top.nodes) {
    node.ring = ring++;
    node.child = std::make_unique<SearchNodeArray>();
    for (auto& inner : node.child->nodes) {
      inner.ring = ring++;
      inner.child = std::make_unique<SearchNodeArray>();
      for (auto& leaf : inner.child->nodes) leaf.ring = ring++;
    }
  }
  ResetCombinations(model, 0);
  EXPECT_FALSE(CollectTreeMoves(model, top));
  EXPECT_EQ(MoveList(model).moveCount, PlacementCombination::MoveCapacity);
  ScoreCombination(model, run, host, top);
  EXPECT_EQ(model.CombinationCount, 0);
}

TEST_F(AdvancedSearchTest, SameMovesAreRecordedOnce) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  SearchNodeArray top;
  top.nodes[0].ring = SessionOf(b);
  top.nodes[0].newStartSlot = 2;
  ResetCombinations(model, 0);
  ScoreCombination(model, run, host, top);
  ScoreCombination(model, run, host, top);
  EXPECT_EQ(model.CombinationCount, 1);
}

}  // namespace
}  // namespace vestrado::test
