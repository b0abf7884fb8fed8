#pragma once
// The tables that the room choice of a ring's evaluation reads
// (Model::Stack): which teacher of the ring took each room, and the pupils
// before each teacher.

#include "core/generation/EvaluationCache.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

// Every room freed of the teachers that took it (for a ring that chooses
// rooms) and, while placing, the fixed rooms of the ring's members
// registered to their teachers and the pupils before each teacher counted.
void FillRoomChoiceTables(Model& model, GeneratorRun& run, int ring, bool placing);
// A member of the ring with its room still to choose takes the fixed room of
// a member with its teacher (while placing; see FillRoomChoiceTables).
void LendFixedRoomsToMembers(Model& model, EvaluationCache& cache, int ring);

}  // namespace vestrado
