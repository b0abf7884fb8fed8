#pragma once
// What a worker learns of one slot of a ring, as the search would learn it
// before acting on it: the forecast, the evaluation, the cycle test and the
// look ahead at the child search of the slot's displacement.

#include <cstdint>
#include <span>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/generation/speed/BottomSearchCheck.h"
#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/generation/speed/SlotOutcome.h"
#include "core/model/Model.h"

namespace vestrado {

// Whether one of the first count listed rings is in the tree: the counts of
// the search tree's rings plus the rings of extra nodes.
bool InTree(const Model& model, EvaluationCache& cache, std::span<const std::int32_t> counts,
            std::span<const int> extra, const ConflictList& conflicts, int count);

// What the search learns of the ring at the slot before it acts on it, but
// the cycle test: the forecast, and unless it tells that the evaluation would
// refuse, the evaluation. prepared: the ring the model's evaluation tables
// are prepared for. False when the slot is blocked.
bool LearnSlot(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
               const ConditionLevels& levels, int& prepared, int ring, int start, const RingShape& shape,
               SlotOutcome& o);

// The look ahead at the child search of the slot's displacement, as the
// search one depth above the bottom asks for it: first at its first ring
// alone, read from the cells; then, where that ring may find a place, the
// child search played as far as its second ring.
SlotOutcome::LookAhead LookAheadOf(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                                   const ConditionLevels& levels, int& prepared, int ring, int start,
                                   const SlotOutcome& o, LookAheadScratch& scratch, BottomSearchScratch* bottom);

// Whether the search, meeting the outcome in the walk of a child search's
// first ring, passes over the slot without placing or displacing anything;
// what it does to the run on the way is added to child.
bool PassedOver(const Model& model, const SearchSteps& steps, const SlotOutcome& o, FailedChild& child);

}  // namespace vestrado
