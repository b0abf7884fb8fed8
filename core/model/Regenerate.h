#pragma once
// Regeneration: after the data changed under a solution in memory, the
// session stack is rebuilt from the current data and every old placement
// that can be found again is put back. Old rings are matched with new ones
// by subject, group, teacher and room, first exactly, then partially; rings
// that end up sharing a cell with an earlier ring are taken off; the user is
// told when placements were lost.

#include "core/model/ChecksSink.h"

namespace vestrado {

class Model;
class UserInterface;

// Rebuilds the sessions with Numerar and Apila (without the warnings of a
// full generation) and carries the old placements across. True on success:
// SessionsUpToDate set, LoadedFileVersion at least "F", the picked-up
// session re-found by its codes and part (or cleared when it is gone).
// False when memory for the snapshot runs out (after "SMemInsufRegen") or
// the rebuild fails (after its own messages); then the old sessions,
// occupancies and keys are as they were.
bool Regenerate(Model& model, UserInterface& ui, const GenerationChecks& checks);

}  // namespace vestrado
