#pragma once
// A look ahead at the whole child search at the bottom depth, played on a
// worker's own copy of the timetable. The child search places its rings one
// after the other, each at the first free slot in the order of its candidate
// list, and gives up at the first ring that finds none. Its order hangs on
// the random numbers, but two ends do not:
//   - the first ring has no free slot at all;
//   - the first ring has free slots, and wherever it takes one, the second
//     ring finds none;
//   - wherever the first ring takes a free slot, the second finds free
//     slots, and wherever it takes one of them, the third finds none.
// Either way the child search fails after drawing the random numbers of the
// rings it reached, and everything it did is undone. When the undoing also
// leaves the timetable exactly as it was, the search can leave the
// displacement out and draw those numbers alone.

#include <cstdint>
#include <vector>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/generation/speed/RingsState.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/model/Model.h"

namespace vestrado {

enum class BottomSearchEnd {
  Unknown,           // the child search may succeed, or the look ahead cannot tell
  FirstRingFails,    // the first ring finds no free slot
  SecondRingFails,   // the first ring takes a free slot, the second finds none
  ThirdRingFails,    // the first two rings take free slots, the third finds none
};

// Working space kept by the caller across calls.
struct BottomSearchScratch {
  RingsState before;     // the moved rings before the displacement
  RingsState displaced;  // the first ring's occupancies once it is displaced
  RingsState secondPlaced;  // the second ring's, with the first one placed
  std::vector<std::int32_t> slots;
  std::vector<std::int32_t> open;
  std::vector<std::int32_t> free;
  std::vector<std::int32_t> thirdOpen;
  std::vector<std::int32_t> secondFree;
};

// Plays on the model the displacement of the ring to startSlot (taking off
// the count rings of conflicts), the child search at the bottom depth as far
// as its third ring, and the undoing, as the search would play them (with
// its steps); the model is left as it was whatever the answer. prepared: the ring the
// model's evaluation tables are prepared for, kept up to date. Only for a
// model the search does not read (a worker's copy): it changes the
// occupancy version, the evaluation tables and the run's random numbers.
// firstFrom: the first ring's candidate slots below it are known to stay
// taken (as a look ahead found; -1: none is known).
BottomSearchEnd PlayBottomSearch(Model& model, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                                 const ConditionLevels& levels, int& prepared, int ring, int startSlot,
                                 const ConflictList& conflicts, int count, BottomSearchScratch& scratch,
                                 int firstFrom = -1);

}  // namespace vestrado
