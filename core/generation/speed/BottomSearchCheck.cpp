#include "core/generation/speed/BottomSearchCheck.h"

#include <array>
#include <optional>
#include <span>

#include "core/generation/speed/SlotForecast.h"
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
bool ForEachFreeSlot(Model& model, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                     const ConditionLevels& levels, int& prepared, int ring, std::span<const std::int32_t> open,
                     bool forecastAgain, Found&& found) {
  RingShape shape;
  const bool forecast = forecastAgain && shape.Load(model, ring);
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
  for (const std::int32_t slot : open) {
    if (forecast && ForecastSlot(model, rules, shape, slot) != SlotForecast::Unknown) continue;
    if (prepared != ring) {
      steps.prepareEvaluationTables(model, run, ring);
      prepared = ring;
    }
    ConflictList conflicts;
    if (steps.evaluateSlotWithoutEffects(model, run, host, ring, slot, levels, conflicts) != 0) continue;
    if (!found(slot)) return false;
  }
  return true;
}

// Places the ring at each of the slots in turn and asks fails() there, until
// it says false: how many slots it said true at (all of them: it said so
// everywhere). Nothing when taking the ring off again did not give back the
// timetable of placed, the state saved before (the model is then put back).
template <typename Fails>
std::optional<std::size_t> EverySlot(Model& model, const SearchSteps& steps, int ring,
                                     const std::vector<std::int32_t>& slots, RingsState& placed, Fails&& fails) {
  std::size_t passed = 0;
  for (const std::int32_t slot : slots) {
    PlaceRing(model, ring, slot);
    steps.markInSearch(model, ring);
    const bool here = fails();
    RemoveRing(model, ring);
    steps.clearInSearch(model, ring);
    if (!placed.Same(model)) {
      placed.Restore(model);
      return std::nullopt;
    }
    if (!here) break;
    ++passed;
  }
  return passed;
}

// Whether, at every free slot of the second ring (scratch.secondFree, with
// the first ring placed), the third ring finds no free slot among
// scratch.thirdOpen, and taking the second ring off again gives the
// timetable back exactly.
bool ThirdFindsNone(Model& model, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                    const ConditionLevels& levels, int& prepared, int second, int third, BottomSearchScratch& scratch) {
  if (scratch.thirdOpen.empty()) return true;
  if (!scratch.secondPlaced.Save(model, run.Cache, std::span<const int>(&second, 1))) return false;
  return EverySlot(model, steps, second, scratch.secondFree, scratch.secondPlaced, [&] {
           return ForEachFreeSlot(model, run, steps, host, levels, prepared, third, scratch.thirdOpen, true,
                                  [](int) { return false; });
         }) == scratch.secondFree.size();
}

}  // namespace

BottomSearchEnd PlayBottomSearch(Model& model, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                                 const ConditionLevels& levels, int& prepared, int ring, int startSlot,
                                 const ConflictList& conflicts, int count, BottomSearchScratch& scratch,
                                 int firstFrom) {
  if (run.RunState != RunContinue || count < 1 || count > ConflictCapacity) return BottomSearchEnd::Unknown;
  const int first = conflicts[0];
  const int second = count > 1 ? conflicts[1] : -1;
  // Only for rings whose evaluations change nothing and whose random numbers
  // do not hang on the timetable.
  const auto plain = [&](int r) {
    return EvaluationWithoutEffects(model, run.Cache, r) && steps.candidateSetDrawsOnly(model, run, r);
  };
  for (const int r : {first, second}) {
    if (r >= 0 && !plain(r)) return BottomSearchEnd::Unknown;
  }
  // The third ring is looked at only where it can tell something.
  const int third = count > 2 && plain(conflicts[2]) ? conflicts[2] : -1;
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
  steps.markInSearch(model, ring);

  // The child search: every free slot of the first ring; at each of them
  // the second ring must find none, or else find free slots at each of
  // them, and the third none wherever the second takes one.
  BottomSearchEnd end = BottomSearchEnd::Unknown;
  scratch.free.clear();
  OpenSlots(model, run, levels, first, starts[0], firstFrom, steps.candidateSlotSet(model, run, first, scratch.slots),
            scratch.open);
  ForEachFreeSlot(model, run, steps, host, levels, prepared, first, scratch.open, false, [&](int slot) {
    scratch.free.push_back(slot);
    return true;
  });
  if (scratch.free.empty()) {
    end = BottomSearchEnd::FirstRingFails;
  } else if (second >= 0 && scratch.displaced.Save(model, run.Cache, std::span<const int>(&first, 1))) {
    // A ring placed only takes cells: a slot of a later ring that the
    // forecast closes now stays closed wherever the rings before it go.
    OpenSlots(model, run, levels, second, starts[1], -1, steps.candidateSlotSet(model, run, second, scratch.slots),
              scratch.open);
    if (scratch.open.empty()) {
      end = BottomSearchEnd::SecondRingFails;
    } else if (const std::optional<std::size_t> passed =
                   EverySlot(model, steps, first, scratch.free, scratch.displaced, [&] {
                     // Only whether the second ring finds a free slot matters: one is enough.
                     return ForEachFreeSlot(model, run, steps, host, levels, prepared, second, scratch.open, true,
                                            [](int) { return false; });
                   })) {
      if (*passed == scratch.free.size()) {
        end = BottomSearchEnd::SecondRingFails;
      } else if (third >= 0 && *passed == 0) {
        // The second ring finds a free slot where the first ring takes its
        // first one (and so must everywhere else for the search to reach
        // the third ring): whether the third finds none wherever the first
        // two go.
        OpenSlots(model, run, levels, third, starts[2], -1, steps.candidateSlotSet(model, run, third, scratch.slots),
                  scratch.thirdOpen);
        const std::optional<std::size_t> reached = EverySlot(model, steps, first, scratch.free, scratch.displaced, [&] {
          scratch.secondFree.clear();
          ForEachFreeSlot(model, run, steps, host, levels, prepared, second, scratch.open, true, [&](int free) {
            scratch.secondFree.push_back(free);
            return true;
          });
          // Where the second ring finds none, the search gives up there and
          // does not reach the third.
          return !scratch.secondFree.empty() &&
                 ThirdFindsNone(model, run, steps, host, levels, prepared, second, third, scratch);
        });
        if (reached == scratch.free.size()) end = BottomSearchEnd::ThirdRingFails;
      }
    }
  }

  // The undoing, as the search makes it: the ring off, the listed rings back.
  RemoveRing(model, ring);
  steps.clearInSearch(model, ring);
  for (int c = 0; c < count; ++c) {
    const int start = starts[static_cast<std::size_t>(c)];
    if (start < 0) continue;
    PlaceRing(model, conflicts[static_cast<std::size_t>(c)], start);
    steps.clearInSearch(model, conflicts[static_cast<std::size_t>(c)]);
  }
  // Left out only when the undoing gives the timetable back exactly.
  if (!scratch.before.Same(model)) {
    scratch.before.Restore(model);
    return BottomSearchEnd::Unknown;
  }
  return end;
}

}  // namespace vestrado
