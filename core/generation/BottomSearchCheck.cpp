#include "core/generation/BottomSearchCheck.h"

#include <array>
#include <span>

#include "core/generation/CandidateSlots.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/SlotForecast.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The slots but `skip`, and from `from` on, among `slots` (ascending) that
// the forecast leaves open to the ring at the bottom depth (none of its
// cells taken).
void OpenSlots(const Model& model, GeneratorRun& run, const ConditionLevels& levels, int ring, int skip, int from,
               std::span<const std::int32_t> slots, std::vector<std::int32_t>& open) {
  open.clear();
  RingShape shape;
  const bool forecast = shape.Load(model, ring);
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
  for (const std::int32_t slot : slots) {
    if (slot == skip || slot < from) continue;
    if (forecast && ForecastSlot(model, rules, shape, slot) != SlotForecast::Unknown) continue;
    open.push_back(slot);
  }
}

// Calls found(slot) for every slot among `open` at which the bottom search
// would place the ring (free by the forecast, unless the timetable is the
// one `open` was read from; accepted by the evaluation without a conflict),
// until found returns false. False when found did. Only for a ring whose
// evaluation has no effects.
template <typename Found>
bool ForEachFreeSlot(Model& model, GeneratorRun& run, GenerationHost& host, const ConditionLevels& levels,
                     int& prepared, int ring, std::span<const std::int32_t> open, bool forecastAgain,
                     Found&& found) {
  RingShape shape;
  const bool forecast = forecastAgain && shape.Load(model, ring);
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
  for (const std::int32_t slot : open) {
    if (forecast && ForecastSlot(model, rules, shape, slot) != SlotForecast::Unknown) continue;
    if (prepared != ring) {
      PrepareEvaluationTables(model, run, ring);
      prepared = ring;
    }
    ConflictList conflicts;
    if (EvaluateSlotWithoutEffects(model, run, host, ring, slot, levels, conflicts) != 0) continue;
    if (!found(slot)) return false;
  }
  return true;
}

}  // namespace

BottomSearchEnd PlayBottomSearch(Model& model, GeneratorRun& run, GenerationHost& host, const ConditionLevels& levels,
                                 int& prepared, int ring, int startSlot, const ConflictList& conflicts, int count,
                                 BottomSearchScratch& scratch, int firstFrom) {
  if (run.RunState != RunContinue || count < 1 || count > ConflictCapacity) return BottomSearchEnd::Unknown;
  const int first = conflicts[0];
  const int second = count > 1 ? conflicts[1] : -1;
  // Only for rings whose evaluations change nothing and whose random numbers
  // do not hang on the timetable.
  for (const int r : {first, second}) {
    if (r >= 0 && (!EvaluationWithoutEffects(model, run.Cache, r) || !CandidateSetDrawsOnly(model, run, r))) {
      return BottomSearchEnd::Unknown;
    }
  }
  std::array<int, ConflictCapacity + 1> moved{ring};
  for (int c = 0; c < count; ++c) moved[static_cast<std::size_t>(c) + 1] = conflicts[static_cast<std::size_t>(c)];
  if (!scratch.before.Save(model, run.Cache, std::span<const int>(moved.data(), static_cast<std::size_t>(count) + 1))) {
    return BottomSearchEnd::Unknown;
  }

  // The displacement, as the search makes it.
  std::array<int, ConflictCapacity> starts{};
  for (int c = 0; c < count; ++c) {
    starts[static_cast<std::size_t>(c)] = RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]);
    RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
  }
  PlaceRing(model, ring, startSlot);
  MarkInSearch(model, ring);

  // The child search: every free slot of the first ring; at each of them
  // the second ring must find none.
  BottomSearchEnd end = BottomSearchEnd::Unknown;
  scratch.free.clear();
  OpenSlots(model, run, levels, first, starts[0], firstFrom, CandidateSlotSet(model, run, first, scratch.slots),
            scratch.open);
  ForEachFreeSlot(model, run, host, levels, prepared, first, scratch.open, false, [&](int slot) {
    scratch.free.push_back(slot);
    return true;
  });
  if (scratch.free.empty()) {
    end = BottomSearchEnd::FirstRingFails;
  } else if (second >= 0 && scratch.displaced.Save(model, run.Cache, std::span<const int>(&first, 1))) {
    // The first ring placed only takes cells: a slot of the second ring that
    // the forecast closes now stays closed wherever the first one goes.
    OpenSlots(model, run, levels, second, starts[1], -1, CandidateSlotSet(model, run, second, scratch.slots),
              scratch.open);
    bool fails = true;
    for (const std::int32_t slot : scratch.free) {
      if (scratch.open.empty()) break;
      PlaceRing(model, first, slot);
      MarkInSearch(model, first);
      fails = ForEachFreeSlot(model, run, host, levels, prepared, second, scratch.open, true,
                              [](int) { return false; });
      RemoveRing(model, first);
      ClearInSearch(model, first);
      // The first ring's removal must give back the timetable it was placed on.
      if (!scratch.displaced.Same(model)) {
        scratch.displaced.Restore(model);
        fails = false;
      }
      if (!fails) break;
    }
    if (fails) end = BottomSearchEnd::SecondRingFails;
  }

  // The undoing, as the search makes it: the ring off, the listed rings back.
  RemoveRing(model, ring);
  ClearInSearch(model, ring);
  for (int c = 0; c < count; ++c) {
    const int start = starts[static_cast<std::size_t>(c)];
    if (start < 0) continue;
    PlaceRing(model, conflicts[static_cast<std::size_t>(c)], start);
    ClearInSearch(model, conflicts[static_cast<std::size_t>(c)]);
  }
  // Left out only when the undoing gives the timetable back exactly.
  if (!scratch.before.Same(model)) {
    scratch.before.Restore(model);
    return BottomSearchEnd::Unknown;
  }
  return end;
}

}  // namespace vestrado
