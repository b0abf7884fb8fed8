#pragma once
// The stored combinations of ring moves (Model::Combinations): resetting
// them, recording a move, and applying a recorded combination.

#include "core/model/Model.h"

namespace vestrado {

// which == 1 resets only the move list; any other value every entry. A reset
// entry has every move (-1, -1, -1), no moves and a zero score.
// CombinationCount becomes 0 in both cases.
void ResetCombinations(Model& model, int which);

// The move list: the moves of the search tree being built or of the manual
// change being shown.
PlacementCombination& MoveList(Model& model);

// Appends a move and counts it; false, changing nothing, when the
// combination already holds its 200 moves.
bool AppendMove(PlacementCombination& combination, int session, int newSlot, int oldSlot);

// Applies entry c: from the last move to the first, takes off each moved ring
// that was placed; then, again from the last to the first, places each ring
// that has a new slot. Moves of the free text being moved are skipped. False
// when c names no entry or a ring could not be placed.
bool ApplyCombination(Model& model, int c);

}  // namespace vestrado
