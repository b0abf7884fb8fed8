/*
 * Returns the search's step functions as one table in the field order of SearchSteps. The table is
 * built once as a constant, and every caller gets a reference to the same table.
 */
#include "core/generation/SpeedSteps.h"

#include "core/generation/CandidateSlots.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

const SearchSteps& SpeedSteps() {
  static constexpr SearchSteps steps{
      &EvaluableSlot,         &PrepareEvaluationTables, &EvaluateSlotWithoutEffects, &CandidateSlotSet,
      &NamedCandidateSlotSet, &CandidateSetDrawsOnly,   &CandidateSetDraws,          nullptr,
      &KeepChosenEntities,    &TakeBackChosenEntities,  &MarkInSearch,               &ClearInSearch,
      &CurrentTreeRings,
  };
  return steps;
}

}  // namespace vestrado
