// Recording and scoring the combinations of the advanced search.

#include <cstdint>
#include <string>
#include <utility>

#include "core/generation/ConditionChecks.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/RingSearches.h"
#include "core/model/Combinations.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// Two combinations match only when they have the same move count and each move, position by
// position, has the same session, new slot and old slot, so the same moves in another order count
// as different.
bool SameMoves(const PlacementCombination& a, const PlacementCombination& b) {
  if (a.moveCount != b.moveCount) return false;
  for (int m = 0; m < a.moveCount; ++m) {
    const PlacementMove& x = a.moves[static_cast<std::size_t>(m)];
    const PlacementMove& y = b.moves[static_cast<std::size_t>(m)];
    if (x.session != y.session || x.newSlot != y.newSlot || x.oldSlot != y.oldSlot) return false;
  }
  return true;
}

// Whether the teachers' terms, whole numbers of at least 0, add up in float
// to their sums whatever the order: every partial sum is then at most the
// sum, and a float holds every whole number up to 2^24 exactly.
bool AddExactly(const TeacherScoreSums& sums) {
  constexpr std::int64_t exact = std::int64_t{1} << 24;
  return sums.gaps <= exact && sums.prohibited <= exact && sums.unwanted <= exact && sums.deficit <= exact;
}

}  // namespace

// Adds the timetable's score parts to what the combination already holds, then sets score to their
// weighted total; the weights come from the settings, except a fixed 100 per condition deficit and
// 200 per teacher below the daily minimum.
void ScoreTimetable(const Model& model, GeneratorRun& run, PlacementCombination& combination) {
  const GenerationSettings& settings = run.Settings;
  const GenerationWeights& weights = settings.Weights;
  const TeacherScoreSums sums = run.ScoreMemory.Sums(model);
  // When the sums convert exactly they are added at once; otherwise each teacher with grids adds
  // its own terms, with the gap, prohibition and preference counts halved by integer division.
  if (AddExactly(sums)) {
    combination.gaps += static_cast<float>(sums.gaps);
    combination.unmetProhibitions += static_cast<float>(sums.prohibited);
    combination.unmetPreferences += static_cast<float>(sums.unwanted);
    combination.conditionDeficit += static_cast<float>(sums.deficit);
  } else {
    for (int t = 0; t < model.TeacherCount; ++t) {
      if (!model.Teachers[static_cast<std::size_t>(t)].HasGrids()) continue;
      const TeacherScoreTerms& terms = run.ScoreMemory.Terms(model, t);
      combination.gaps += static_cast<float>(terms.counts.gaps / 2);
      combination.unmetProhibitions += static_cast<float>(terms.counts.prohibited / 2);
      combination.unmetPreferences += static_cast<float>(terms.counts.unwanted / 2);
      combination.conditionDeficit += static_cast<float>(terms.deficit);
    }
  }
  if (settings.TeacherMinSessions) {
    for (int t = 0; t < model.TeacherCount; ++t) {
      // The arguments -1, -1 test each teacher's week as it stands, at level 1; each teacher that
      // fails adds one.
      if (!TeacherDayLoadCheck(model, run, t, -1, -1, 1)) combination.belowDailyMinimum += 1;
    }
  }
  if (weights.PONDER != 0) {
    for (int i = 0; i <= model.LastSession; ++i) {
      if (!model.SessionAt(i)->Placed()) continue;
      if (!WeightingCheck(model, settings, i, RingStartSlot(model, i), settings.PondMin)) {
        combination.weightingFailures += 1;
      }
    }
  }
  if (weights.ALTER != 0) {
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (!s.Placed()) continue;
      // Each placed session adds 2 minus its alternation state at level 2, so a state of 2 adds
      // nothing and a state of 0 adds 2.
      combination.alternation +=
          static_cast<float>(2 - AlternationState(model, s, s.startSlot, 2, settings.AdvancedGeneration));
    }
  }
  // For example, with HUECOS 3, 4 gaps and one teacher below the minimum, and every other part 0,
  // the score is 12 + 200 = 212.
  float score = static_cast<float>(weights.HUECOS) * combination.gaps;
  score += 100.0F * combination.conditionDeficit;
  score += 200.0F * combination.belowDailyMinimum;
  score += static_cast<float>(weights.PROHIB) * combination.unmetProhibitions;
  score += static_cast<float>(weights.PREFER) * combination.unmetPreferences;
  score += static_cast<float>(weights.PONDER) * combination.weightingFailures;
  score += static_cast<float>(weights.ALTER) * combination.alternation;
  combination.score = score;
}

// Records the search tree's moves as a new combination and scores it; a tree whose moves do not
// fit, a list already holding MoveListEntry entries, or an identical combination leaves the count
// unchanged.
void ScoreCombination(Model& model, GeneratorRun& run, GenerationHost& host, const SearchNodeArray& nodes) {
  const int count = model.CombinationCount;
  // The count is saved before the reset and restored after it, so the recorded combinations are
  // kept.
  ResetCombinations(model, 1);
  model.CombinationCount = count;
  // A tree with more moves than a combination holds cannot be applied again
  // from its record: it is not recorded.
  if (!CollectTreeMoves(model, nodes)) return;
  if (count >= MoveListEntry) return;
  const PlacementCombination& moves = MoveList(model);
  for (int i = 0; i < count; ++i) {
    if (SameMoves(model.Combinations[static_cast<std::size_t>(i)], moves)) return;
  }
  PlacementCombination& entry = model.Combinations[static_cast<std::size_t>(count)];
  // The move list, reset above, holds the tree's moves and nothing else: its
  // score parts are still 0.
  entry = moves;
  ScoreTimetable(model, run, entry);
  model.CombinationCount = count + 1;
  ++run.Counters.combinationsScored;
  host.SetLabel(GenerationLabel::Combinations, std::to_string(model.CombinationCount));
}

// Orders by ascending score: scores 5 and 8 for i and j give d = 3 and -1; equal scores give 0.
int CompareCombinations(const Model& model, int i, int j) {
  const float d = model.Combinations[static_cast<std::size_t>(j)].score - model.Combinations[static_cast<std::size_t>(i)].score;
  if (d == 0) return 0;
  return d > 0 ? -1 : 1;
}

void SwapCombinations(Model& model, int i, int j) {
  std::swap(model.Combinations[static_cast<std::size_t>(i)], model.Combinations[static_cast<std::size_t>(j)]);
}

}  // namespace vestrado
