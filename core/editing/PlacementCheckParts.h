#pragma once
// Pieces shared by the placement checks: the displacement list's rules, the
// occupant of a cell and the room choice.

#include "core/editing/PlacementChecks.h"

namespace vestrado::placement {

// True when a member of the ring of session stands among the first `among` entries.
bool RingListed(const Model& model, const DisplacementList& list, int session, int among);
// Adds session at the first free entry of the first 20 unless its ring stands
// among the first 10; true when it was added.
bool AddRing(const Model& model, DisplacementList& list, int session);
// The session in the entity's cell, -1 when free or when there is no such cell.
int Occupant(const Model& model, EntityKind kind, int index, int cell);
// The room choice for session over [start, start + stretch): false when the
// ring has no free room there (the dialog cancelled, nothing to choose, or
// an occupied room typed).
bool ChooseRoom(Model& model, EditingHost& host, int session, int start, int stretch);

}  // namespace vestrado::placement
