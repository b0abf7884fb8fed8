// The cycle test of the displacement search (is one of the listed rings in
// the search's tree already?) answers from counts that the search keeps as
// its node arrays get and lose rings. It must answer exactly as a walk of the
// whole tree would, at every moment of real searches: checked at every poll
// of the searches of the small school's rings that a shallow run left out,
// simple and advanced, with the index of the rings forgotten now and then
// between searches (the counts must notice).

#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/RingSearches.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"

namespace vestrado::test {
namespace {

void CollectTreeRings(const SearchNodeArray& nodes, std::vector<int>& rings, int level, int& deepest) {
  if (level > deepest) deepest = level;
  for (const SearchNode& node : nodes.nodes) {
    if (node.ring != -1) rings.push_back(node.ring);
    if (node.child) CollectTreeRings(*node.child, rings, level + 1, deepest);
  }
}

// A host whose every poll (one per evaluated slot) asks the cycle test about
// lists of sessions in and out of the tree and compares its answer with the
// rings of the tree compared one by one.
class TreeCheckingHost final : public GenerationHost {
 public:
  TreeCheckingHost(UserInterface& ui, const Model& model) : GenerationHost(ui), model_(model) {}

  int Poll(GeneratorRun& run) override {
    ++run.Counters.polls;
    if (run.SearchRoot == nullptr) return run.RunState;
    std::vector<int> tree;
    int deepest = 0;
    CollectTreeRings(*run.SearchRoot, tree, 0, deepest);
    if (deepest == 0) return run.RunState;  // the cycle test runs below the top only
    deepestSeen = std::max(deepestSeen, deepest);
    // The one compare the search asks says what the counts' two states say.
    const SearchTreeRings& counts = run.TreeRings;
    const bool whole = counts.Current(run.Cache) && counts.Unindexed() == 0;
    if (counts.CountsAll(run.Cache) != whole && ++mismatches <= 5) ADD_FAILURE() << "the counts' whole state is misread";
    if (whole) ++countedWhole;
    const bool kept = run.CycleFound;
    const int sessions = model_.LastSession + 1;
    // Every session on its own, sampled, and lists of three that mix
    // sessions of the tree with others.
    for (int i = static_cast<int>(run.Counters.polls % 3); i < sessions; i += 3) {
      Check(run, tree, {i});
      const int inTree = tree[static_cast<std::size_t>(i) % tree.size()];
      Check(run, tree, {(i * 7 + 1) % sessions, inTree, (i * 13 + 5) % sessions});
      Check(run, tree, {(i * 7 + 1) % sessions, (i * 13 + 5) % sessions, (i * 3 + 2) % sessions});
    }
    run.CycleFound = kept;
    return run.RunState;
  }

  void SetLabel(GenerationLabel, const std::string&) override {}
  void ShowButtons(RunButtons) override {}
  void ReadOptions(GenerationSettings&) override {}
  int ChooseCombination(const Model&, int) override { return 0; }
  void ClearIncidents() override {}
  void RecordIncident(const Incident&) override {}
  void SaveSolution() override {}
  void UpdateCaption() override {}
  void ShowDataErrors() override {}
  void CloseWindow() override {}

  int found = 0;
  int notFound = 0;
  int mismatches = 0;
  int deepestSeen = 0;
  int countedWhole = 0;  // polls where the counts alone answer

 private:
  void Check(GeneratorRun& run, const std::vector<int>& tree, std::initializer_list<int> listed) {
    ConflictList conflicts;
    conflicts.fill(-1);
    bool expected = false;
    int n = 0;
    for (int session : listed) {
      conflicts[static_cast<std::size_t>(n++)] = session;
      for (int ring : tree) expected = expected || SameRing(model_, ring, session);
    }
    run.CycleFound = false;
    RingInSearchTree(model_, run, *run.SearchRoot, conflicts, n);
    if (run.CycleFound != expected && ++mismatches <= 5) {
      ADD_FAILURE() << "listed " << conflicts[0] << " " << conflicts[1] << " " << conflicts[2]
                    << ": the cycle test says " << run.CycleFound;
    }
    ++(expected ? found : notFound);
  }

  const Model& model_;
};

class SearchTreeRingsTest : public GenerationTest {};

TEST_F(SearchTreeRingsTest, CycleTestAnswersAsAWalkOfTheTreeInRealSearches) {
  ASSERT_TRUE(ReadDataFile(model, ui, std::string(VESTRADO_TEST_DATA) + "/small-school.DAT"));
  settings.SearchPower = 1;
  Run();
  std::vector<int> left;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment >= 0 && !s.Placed() && RingHead(model, i) == i) left.push_back(i);
  }
  ASSERT_GE(left.size(), 3U);

  TreeCheckingHost host(ui, model);
  settings.SearchPower = 4;
  GeneratorRun run(clock, settings);
  run.BeginRun(GeneratorMode::PlaceAll, model.TeacherCount);
  run.PlacingMode = true;
  for (const bool advanced : {false, true}) {
    run.Settings.AdvancedGeneration = advanced;
    for (std::size_t k = 0; k < left.size(); ++k) {
      if (k % 2 == 1) run.Cache.ForgetRings();
      if (!model.SessionAt(left[k])->Placed()) SearchRing(model, run, host, left[k], -1);
    }
  }
  EXPECT_EQ(host.mismatches, 0);
  // The searches must have put both answers, and trees of some depth, to the test.
  EXPECT_GT(host.found, 1000);
  EXPECT_GT(host.notFound, 1000);
  EXPECT_GE(host.deepestSeen, 2);
  EXPECT_GT(host.countedWhole, 100);
}

}  // namespace
}  // namespace vestrado::test
