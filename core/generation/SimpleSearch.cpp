// The simple search: progressive relaxation of the conditions.

#include <new>

#include "core/generation/DisplacementSearch.h"
#include "core/generation/RingSearches.h"
#include "core/generation/SearchPreparation.h"

namespace vestrado {

namespace {

// A label shows only whether a level is nonzero, not its value.
const char* YesNo(int level) { return level != 0 ? "S" : "N"; }

// The depth is shown counting from 1; prohibitions come from the settings, not from the relaxed
// levels.
void ShowLevels(GenerationHost& host, const GenerationSettings& settings, int depth, const ConditionLevels& levels) {
  host.SetLabel(GenerationLabel::Depth, std::to_string(depth + 1));
  host.SetLabel(GenerationLabel::Weighting, YesNo(levels.weighting));
  host.SetLabel(GenerationLabel::Alternation, YesNo(levels.alternation));
  host.SetLabel(GenerationLabel::Contiguity, YesNo(levels.contiguity));
  host.SetLabel(GenerationLabel::Preferences, YesNo(levels.preference));
  host.SetLabel(GenerationLabel::Prohibitions, settings.Prohib ? "S" : "N");
}

}  // namespace

// Tries the ring under ever looser conditions: each level runs from its maximum down to its
// minimum, the outer loops loosen last, and the innermost tries displacement depths 0 to
// SearchPower - 1. With PondMax 2 and PondMin 1, every other combination is tried under weighting
// 2 before any under weighting 1. The first attempt that places the ring returns 1.
int SimpleSearch(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot) {
  const GenerationSettings& settings = run.Settings;
  // With the teacher minimum set, each combination is tried first with the daily-load test at
  // level 1, then at level 0 without it.
  const int minSessions = settings.TeacherMinSessions ? 1 : 0;
  ConditionLevels levels;
  for (levels.weighting = settings.PondMax; levels.weighting >= settings.PondMin; --levels.weighting) {
    for (levels.alternation = settings.AlterMax; levels.alternation >= settings.AlterMin; --levels.alternation) {
      for (levels.contiguity = settings.ContigMax; levels.contiguity >= settings.ContigMin; --levels.contiguity) {
        for (levels.preference = settings.PreferMax; levels.preference >= settings.PreferMin; --levels.preference) {
          // The level is written into the run itself, because MemberFits reads it from there
          // during the evaluation.
          for (run.MinSessionsLevel = minSessions; run.MinSessionsLevel >= 0; --run.MinSessionsLevel) {
            for (int depth = 0; depth < settings.SearchPower; ++depth) {
              ShowLevels(host, settings, depth, levels);
              // Each attempt gets its own preparation and a fresh node array, so no tree outlives
              // one DisplacementSearch call.
              PrepareSearch(model);
              std::unique_ptr<SearchNodeArray> top;
              try {
                top = NewSearchNodes(run);
              } catch (const std::bad_alloc&) {
                // The run is marked stopped with the abort index before leaving with 0.
                host.Ui().ShowOutOfMemory("EN COLOCA 2");
                run.RunState = RunStop;
                run.RunIndex = AbortedSearchIndex;
                return 0;
              }
              SearchNode& root = top->nodes[0];
              // The root holds the ring's head, with the excluded slot as its old start and no new
              // start yet.
              root.ring = RingHead(model, ring);
              root.oldStartSlot = excludedSlot;
              root.newStartSlot = -1;
              // The root's ring is counted among the tree's rings, so the cycle test sees it from
              // the first evaluation on.
              run.TreeRings.Added(model, run.Cache, root.ring);
              run.TopDepth = depth;
              run.SearchRoot = top.get();
              // A result of 1 means the ring was placed; any other value moves on to the next
              // depth or level.
              const int r = DisplacementSearch(model, run, host, *top, depth, levels);
              run.SearchRoot = nullptr;
              // The nodes are released after every attempt, whatever its result, before the result
              // is acted on.
              FreeSearchNodes(run, top);
              if (r == 1) {
                run.MinSessionsLevel = 0;
                return 1;
              }
            }
          }
        }
      }
    }
  }
  // The loop leaves the level at -1; later evaluations must not see it.
  run.MinSessionsLevel = 0;
  // A stopped search is not a failure of the ring: the caller must not halt
  // on it as on a ring that found no place.
  return run.RunIndex <= AbortedSearchIndex ? 1 : 0;
}

// Both searches take the same arguments; the run's setting alone picks one.
int SearchRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot) {
  return run.Settings.AdvancedGeneration ? AdvancedSearch(model, run, host, ring, excludedSlot)
                                         : SimpleSearch(model, run, host, ring, excludedSlot);
}

}  // namespace vestrado
