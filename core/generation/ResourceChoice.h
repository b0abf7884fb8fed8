#pragma once
// The choices that the slot evaluation makes for a member whose teacher or
// room is still to be chosen. Used by FindConflicts only.

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SlotEvaluation.h"
#include "core/model/Model.h"

namespace vestrado {

// The span [m, m + span) of a member in the week's cells.
struct MemberCells {
  int member = -1;
  int first = 0;
  int span = 0;
};

// Gives the member a pool teacher: the teacher already chosen for another
// session of its assignment, whose sessions in the span then count as
// collisions (ConflictUnmovable for fixed or searched ones, else they are
// listed in conflicts); otherwise the first
// teacher of its pool row with groups left and the span free. 0 when a
// teacher was given, else ConflictUnmovable or ConflictNoPoolTeacher.
int ChoosePoolTeacher(Model& model, GeneratorRun& run, GenerationHost& host, const MemberCells& cells,
                      ConflictList& conflicts);

// Chooses a room among those that match the assignment's room pattern, are
// free over the span and allowed at the preference level, registers it to
// `teacher` and gives it to every member of the ring with that teacher. 0, or
// ConflictNoRoom.
int ChooseRoom(Model& model, const MemberCells& cells, int preferenceLevel, int teacher);

}  // namespace vestrado
