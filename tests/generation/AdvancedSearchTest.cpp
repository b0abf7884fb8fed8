// The advanced search: every complete placement is scored and the best one,
// or the chooser's, is applied.

#include <algorithm>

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
  // A run that places rings, as a placing mode starts it.
  void BeginPlacing(GeneratorRun& run) {
    run.BeginRun(GeneratorMode::PlaceUnplaced, model.TeacherCount);
    run.PlacingMode = true;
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

// A recorded combination whose first moves are the new tree's moves, with
// one more after them, is another combination: both are kept.
TEST_F(AdvancedSearchTest, ACombinationIsComparedWithItsMoveCount) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  ResetCombinations(model, 0);
  SearchNodeArray longer;
  longer.nodes[0].ring = SessionOf(b);
  longer.nodes[0].newStartSlot = 2;
  longer.nodes[1].ring = SessionOf(a);
  longer.nodes[1].newStartSlot = 4;
  longer.nodes[1].oldStartSlot = 0;
  ScoreCombination(model, run, host, longer);
  SearchNodeArray shorter;
  shorter.nodes[0].ring = SessionOf(b);
  shorter.nodes[0].newStartSlot = 2;
  ScoreCombination(model, run, host, shorter);
  ASSERT_EQ(model.CombinationCount, 2);
  EXPECT_EQ(model.Combinations[0].moveCount, 2);
  EXPECT_EQ(model.Combinations[1].moveCount, 1);
}

// With every combination place taken, the search evaluates no more slots:
// nothing could be recorded.
TEST_F(AdvancedSearchTest, AFullCombinationListEvaluatesNothing) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  run.Settings.AdvancedGeneration = true;
  run.PlacingMode = true;
  SearchNodeArray top;
  top.nodes[0].ring = SessionOf(b);
  model.CombinationCount = MoveListEntry;
  EXPECT_EQ(DisplacementSearch(model, run, host, top, 0, ConditionLevels{}), 0);
  EXPECT_EQ(run.Counters.evaluations, 0);
  EXPECT_EQ(run.Counters.polls, 0);
  EXPECT_EQ(SlotOf(b), -1);
  model.CombinationCount = 0;
}

// The advanced search ignores the condition levels, but the run's
// alternation settings stay as the user chose them, and every slot
// evaluation is counted once (one host poll each).
TEST_F(AdvancedSearchTest, TheRunKeepsItsAlternationSettingsAndCountsEachEvaluationOnce) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  BeginPlacing(run);
  run.Settings.AdvancedGeneration = true;
  run.Settings.AlterMax = 2;
  run.Settings.AlterMin = 1;
  EXPECT_EQ(SearchRing(model, run, host, SessionOf(b), -1), 1);
  EXPECT_EQ(run.Settings.AlterMax, 2);
  EXPECT_EQ(run.Settings.AlterMin, 1);
  EXPECT_GT(run.Counters.evaluations, 0);
  EXPECT_EQ(run.Counters.evaluations, run.Counters.polls);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

// The simple search that finds nothing leaves the daily-minimum level at 0,
// not at the -1 its loop ends on.
TEST_F(AdvancedSearchTest, TheSimpleSearchResetsTheDailyMinimumLevel) {
  HeadlessHost host(ui, settings);
  GeneratorRun run(clock, settings);
  BeginPlacing(run);
  run.Settings.AdvancedGeneration = false;
  run.Settings.SearchPower = 1;
  run.Settings.TeacherMinSessions = true;
  // B's teacher can teach at no hour.
  Entity& teacher = school.EntityRef(EntityKind::Teacher, 0);
  std::fill(teacher.grid.begin(), teacher.grid.end(), 'z');
  EXPECT_EQ(SearchRing(model, run, host, SessionOf(b), -1), 0);
  EXPECT_EQ(run.MinSessionsLevel, 0);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
