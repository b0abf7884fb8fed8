/*
 * Holds the model's table of 201 move combinations: resetting entries, appending a move to an
 * entry, and replaying a stored entry onto the timetable through RemoveRing and PlaceRing.
 * ApplyCombination takes every moved ring off before it places any, so all removals are done
 * before the first placement.
 */
#include "core/model/Combinations.h"

#include <algorithm>

#include "core/model/Placement.h"

namespace vestrado {

void ResetCombinations(Model& m, int which) {
  // With which == 1 the loop starts at entry 200 and resets only the move list. The size test
  // stops at the vector's end when it holds fewer than 201 entries.
  const int first = which == 1 ? MoveListEntry : 0;
  for (int c = first; c < CombinationEntries && c < static_cast<int>(m.Combinations.size()); ++c) {
    m.Combinations[static_cast<std::size_t>(c)] = PlacementCombination{};
  }
  m.CombinationCount = 0;
}

// at() throws std::out_of_range when the vector has 200 entries or fewer.
PlacementCombination& MoveList(Model& m) { return m.Combinations.at(MoveListEntry); }

bool AppendMove(PlacementCombination& c, int session, int newSlot, int oldSlot) {
  if (c.moveCount < 0 || c.moveCount >= PlacementCombination::MoveCapacity) return false;
  c.moves[static_cast<std::size_t>(c.moveCount)] = PlacementMove{session, newSlot, oldSlot};
  ++c.moveCount;
  return true;
}

bool ApplyCombination(Model& m, int c) {
  if (c < 0 || c >= CombinationEntries || c >= static_cast<int>(m.Combinations.size())) return false;
  const PlacementCombination& combination = m.Combinations[static_cast<std::size_t>(c)];
  // A count outside 0..200 is clamped: -3 gives no moves, 250 gives 200.
  const int count = std::clamp(combination.moveCount, 0, PlacementCombination::MoveCapacity);
  auto isRing = [](const PlacementMove& move) {
    return move.session >= 0 && move.session != FreeTextMoveSession;
  };
  for (int i = count - 1; i >= 0; --i) {
    const PlacementMove& move = combination.moves[static_cast<std::size_t>(i)];
    if (isRing(move) && move.oldSlot >= 0) RemoveRing(m, move.session);
  }
  bool all = true;
  for (int i = count - 1; i >= 0; --i) {
    const PlacementMove& move = combination.moves[static_cast<std::size_t>(i)];
    // A failed placement clears the result but does not stop the loop, so the remaining rings are
    // still placed.
    if (isRing(move) && move.newSlot >= 0 && !PlaceRing(m, move.session, move.newSlot)) all = false;
  }
  return all;
}

}  // namespace vestrado
