#pragma once
// Whether a placed session stands on a forbidden cell: one that its group,
// teacher or room forbids ('x' prohibited or 'z' blocked, in the entity's
// grid or its own condition codes), or that its assignment's conditions
// forbid. A data edit can leave a class on such a cell (a new teacher who
// is not there at that hour); the regeneration says which.

#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

// True when a cell the placed session covers is forbidden for it.
bool StandsOnForbiddenCell(const Model& model, const Session& session);

// The message naming the sessions (by index) that a data edit has left on a
// forbidden cell: subject, group, teacher, room, day and hour of each, at most
// twenty, then how many more.
std::string ForbiddenCellsText(const Model& model, const UserInterface& ui, const std::vector<int>& sessions);

}  // namespace vestrado
