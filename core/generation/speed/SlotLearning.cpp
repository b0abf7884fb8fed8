/*
 * Plays, on a worker's copy, what the search learns of one slot of a ring. LearnSlot gives the
 * forecast and the evaluation, InTree serves the cycle test over the listed rings, and LookAheadOf
 * looks at the child search of the displacement. PassedOver turns the finished outcome into what
 * the search does to the run when it skips the slot. The prepared ring is carried across calls.
 */
#include "core/generation/speed/SlotLearning.h"

#include <algorithm>
#include <climits>

#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/speed/SlotForecast.h"

namespace vestrado {

bool InTree(const Model& model, EvaluationCache& cache, std::span<const std::int32_t> counts,
            std::span<const int> extra, const ConflictList& conflicts, int count) {
  // Each listed session is mapped to its ring; one in no ring is skipped, and a ring counts when
  // its count is positive or it is an extra node.
  for (int c = 0; c < count; ++c) {
    const int id = cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]);
    if (id < 0) continue;
    if (static_cast<std::size_t>(id) < counts.size() && counts[static_cast<std::size_t>(id)] > 0) return true;
    if (std::find(extra.begin(), extra.end(), id) != extra.end()) return true;
  }
  return false;
}

bool LearnSlot(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
               const ConditionLevels& levels, int& prepared, int ring, int start, const RingShape& shape,
               SlotOutcome& o) {
  // The full forecast, not the free-only one: only Blocked spares the evaluation here, since an
  // Occupied slot still needs the evaluation's conflicts.
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, false};
  if (ForecastSlot(m, rules, shape, start) == SlotForecast::Blocked) {
    o.blocked = true;
    return false;
  }
  // The tables are prepared again only when the ring differs from the last one prepared.
  if (prepared != ring) {
    steps.prepareEvaluationTables(m, run, ring);
    prepared = ring;
  }
  o.evaluated = steps.evaluableSlot(m, ring, start);
  // INT_MIN stands for no refusal, so a refusal left by an earlier evaluation is not taken for
  // this one's.
  run.LastRefusal = INT_MIN;
  o.m = steps.evaluateSlotWithoutEffects(m, run, host, ring, start, levels, o.conflicts);
  o.refused = run.LastRefusal != INT_MIN;
  o.refusal = run.LastRefusal;
  return true;
}

SlotOutcome::LookAhead LookAheadOf(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                                   const ConditionLevels& levels, int& prepared, int ring, int start,
                                   const SlotOutcome& o, LookAheadScratch& scratch, BottomSearchScratch* bottom) {
  // The look ahead's own candidate set must not hang on the random
  // numbers that this copy draws.
  if (!steps.candidateSetDrawsOnly(m, run, o.conflicts[0])) return SlotOutcome::LookAhead::Unknown;
  if (FirstDisplacedRingFails(m, run, steps, levels, ring, start, o.conflicts, o.m, 0, scratch)) {
    return SlotOutcome::LookAhead::Fails;
  }
  // Without bottom scratch only the first-ring check is made, and a ring it does not refute may
  // fit.
  if (bottom == nullptr) return SlotOutcome::LookAhead::MayFit;
  switch (PlayBottomSearch(m, run, steps, host, levels, prepared, ring, start, o.conflicts, o.m, *bottom,
                           scratch.quick.firstOpen)) {
    case BottomSearchEnd::FirstRingFails:
      return SlotOutcome::LookAhead::Fails;
    case BottomSearchEnd::SecondRingFails:
      return SlotOutcome::LookAhead::SecondFails;
    case BottomSearchEnd::ThirdRingFails:
      return SlotOutcome::LookAhead::ThirdFails;
    case BottomSearchEnd::Unknown:
      break;
  }
  return SlotOutcome::LookAhead::MayFit;
}

bool PassedOver(const Model& model, const SearchSteps& steps, const SlotOutcome& o, FailedChild& child) {
  // A blocked slot was never evaluated, so it adds nothing to child.
  if (o.blocked) return true;
  if (o.evaluated) ++child.evaluations;
  if (o.m > 10) return true;
  // With no listed ring, or the cycle test still to run, the search acts on the slot itself; a
  // known cycle skips it.
  if (o.m < 1 || !o.cycleKnown) return false;
  if (o.cycle) return true;
  const int reached = RingsReachedWhenLeftOut(o.lookAhead);
  if (reached == 0) return false;
  // The search still draws the numbers of the rings the child would reach: for SecondFails, those
  // of conflicts[0] and conflicts[1].
  for (int r = 0; r < reached; ++r)
    child.draws += steps.candidateSetDraws(model, o.conflicts[static_cast<std::size_t>(r)]);
  if (o.lookAhead == SlotOutcome::LookAhead::SecondFails) ++child.secondRingFails;
  if (o.lookAhead == SlotOutcome::LookAhead::ThirdFails) ++child.thirdRingFails;
  return true;
}

}  // namespace vestrado
