// The advanced search: every complete placement at every depth, scored; the
// best one, or the one the user chooses, is applied.

#include <new>

#include "core/generation/DisplacementSearch.h"
#include "core/generation/RingSearches.h"
#include "core/generation/SearchPreparation.h"
#include "core/model/Combinations.h"
#include "core/model/TextTools.h"

namespace vestrado {

// Runs DisplacementSearch once per depth, from 0 to SearchPower-1, rooted at the head of the ring,
// gathering scored combinations in the model. It then sorts them and applies the best one, or the
// user's pick when ShowChanges is set. Returns 1 when a combination was applied, otherwise 0.
int AdvancedSearch(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot) {
  ResetCombinations(model, 0);
  run.SearchRoot = nullptr;
  // The search ignores the condition levels (it passes none), so the run's
  // alternation settings stay as the user chose them for the rings after.
  const GenerationSettings& settings = run.Settings;
  run.MinSessionsLevel = 0;
  for (auto label : {GenerationLabel::Weighting, GenerationLabel::Alternation, GenerationLabel::Contiguity,
                     GenerationLabel::Preferences, GenerationLabel::Prohibitions}) {
    host.SetLabel(label, "");
  }
  const ConditionLevels none;
  int s = ring;
  for (int depth = 0; depth < settings.SearchPower; ++depth) {
    host.SetLabel(GenerationLabel::Depth, std::to_string(depth + 1));
    PrepareSearch(model);
    std::unique_ptr<SearchNodeArray> top;
    try {
      top = NewSearchNodes(run);
    } catch (const std::bad_alloc&) {
      host.Ui().ShowOutOfMemory("EN COLOCA 2");
      run.RunState = RunStop;
      run.RunIndex = AbortedSearchIndex;
      return 0;
    }
    s = RingHead(model, s);
    SearchNode& root = top->nodes[0];
    root.ring = s;
    root.oldStartSlot = excludedSlot;
    root.newStartSlot = -1;
    run.TreeRings.Added(model, run.Cache, root.ring);
    run.TopDepth = depth;
    // SearchRoot points at the nodes only while DisplacementSearch runs and is cleared before they
    // are freed.
    run.SearchRoot = top.get();
    DisplacementSearch(model, run, host, *top, depth, none);
    run.SearchRoot = nullptr;
    FreeSearchNodes(run, top);
  }

  const bool flexible = model.SessionAt(s)->NCONFLEX != static_cast<std::int16_t>(NoneIndex);
  if (model.CombinationCount > 0) {
    ShellSort(
        model.CombinationCount, [&](int i, int j) { return CompareCombinations(model, i, j); },
        [&](int i, int j) { SwapCombinations(model, i, j); });
    if (settings.ShowChanges) {
      const int c = host.ChooseCombination(model, model.CombinationCount);
      // -2 is taken as a stop; any other answer outside the list applies nothing and returns 0.
      if (c == -2) {
        run.StopPressed();
        host.ShowButtons(RunButtons::Waiting);
        return 0;
      }
      if (c < 0 || c >= model.CombinationCount) return 0;
      ApplyCombination(model, c);
      // A stop that arrived during the choice is marked as stopped after the choice, once the
      // chosen combination is applied.
      if (run.RunState == RunStop) run.RunState = RunStoppedAfterChoice;
    } else {
      ApplyCombination(model, 0);
    }
    // Buttons are reset only when the searched session has no NCONFLEX entry.
    if (!flexible) host.ShowButtons(RunButtons::Running);
    return 1;
  }
  if (!flexible) host.ShowButtons(RunButtons::Waiting);
  return 0;
}

}  // namespace vestrado
