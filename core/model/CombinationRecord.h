#pragma once
// A set of ring moves with the parts of its score. The search keeps 200
// candidates of one step and, after them, the move list of the search tree
// being built or of the manual change being shown. Run time only: never
// stored in a file.

#include <array>
#include <cstdint>

namespace vestrado {

// One ring move: a session of the ring, where the ring goes and where it was
// (-1: left unplaced / was not placed).
struct PlacementMove {
  std::int32_t session = -1;
  std::int32_t newSlot = -1;
  std::int32_t oldSlot = -1;
};

struct PlacementCombination {
  static constexpr int MoveCapacity = 200;
  std::array<PlacementMove, MoveCapacity> moves{};
  std::int32_t moveCount = 0;
  // Score parts, each summed over the whole timetable with the moves made.
  float gaps = 0;                 // gaps in the teachers' days
  float unmetPreferences = 0;     // teacher cells on 'p', 'x' or 'z'
  float unmetProhibitions = 0;    // teacher cells on 'x' or 'z'
  float conditionDeficit = 0;     // deficit of the teachers' distribution conditions
  float belowDailyMinimum = 0;    // teachers below their daily minimum
  float weightingFailures = 0;    // placed sessions failing the weighting condition
  float alternation = 0;          // sum of 2 - alternation state over placed sessions
  float score = 0;                // weighted sum of the parts above
};

// Entries 0..199 are candidates; entry 200 is the move list.
constexpr int CombinationEntries = 201;
constexpr int MoveListEntry = 200;
// The session value that stands for the free text being moved in a manual change.
constexpr std::int32_t FreeTextMoveSession = 20000;

}  // namespace vestrado
