#pragma once
// The steps of the search that the machinery plays itself: on a worker's
// copy of the timetable, in a look ahead, or to know what the search would
// do next. The search hands them over (see SearchSpeed.h), so that nothing
// here reaches into the search's own files; each one is the search's own
// function, called as the search calls it.

#include <cstdint>
#include <span>
#include <vector>

#include "core/generation/SearchTypes.h"
#include "core/model/Model.h"

namespace vestrado {

class GenerationHost;
class GeneratorRun;

struct SearchSteps {
  // The slot evaluation of a ring without effects, in its parts: whether a
  // slot is evaluated at all, the tables it prepares for the ring, the
  // evaluation proper (see SlotEvaluation.h).
  bool (*evaluableSlot)(const Model& model, int ring, int startSlot);
  void (*prepareEvaluationTables)(Model& model, GeneratorRun& run, int ring);
  int (*evaluateSlotWithoutEffects)(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int startSlot,
                                    const ConditionLevels& levels, ConflictList& conflicts);
  // The candidate slots of a ring as a set, with the random numbers they
  // draw, and whether those numbers decide nothing (see CandidateSlots.h).
  std::span<const std::int32_t> (*candidateSlotSet)(const Model& model, GeneratorRun& run, int ring,
                                                    std::vector<std::int32_t>& scratch);
  // The same set with its name: equal names under one ring index version
  // are the same slots, other names other slots (0: no name).
  std::span<const std::int32_t> (*namedCandidateSlotSet)(const Model& model, GeneratorRun& run, int ring,
                                                         std::vector<std::int32_t>& scratch, std::uint32_t& name);
  bool (*candidateSetDrawsOnly)(const Model& model, const GeneratorRun& run, int ring);
  int (*candidateSetDraws)(const Model& model, int ring);
  // Draws `count` of the random numbers the candidate slots draw (a count
  // of candidateSetDraws stands for a set's numbers). Null where the steps
  // are the search's own: its draw, a skip below the half-hours of a day,
  // is then made in line at every look ahead.
  void (*drawSlotNumbers)(const Model& model, GeneratorRun& run, int count);
  // What a displacement does to the members of a ring, and the counts of
  // the search tree's rings (see DisplacementSearch.h).
  void (*keepChosenEntities)(Model& model, int ring);
  void (*takeBackChosenEntities)(Model& model, int ring);
  void (*markInSearch)(Model& model, int ring);
  void (*clearInSearch)(Model& model, int ring);
  bool (*currentTreeRings)(const Model& model, GeneratorRun& run);
};

}  // namespace vestrado
