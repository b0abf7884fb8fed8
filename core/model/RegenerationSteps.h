#pragma once
// The steps of a regeneration after the old rings were matched with the new
// ones; each works on the model's sessions 0..LastSession.

#include <vector>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

// The cells a placed session covers: from its start slot for its length,
// inside the week and not past the day its ring starts on.
std::vector<int> SessionCells(const Model& model, const Session& session);

// Makes every session whose ring does not close a ring of its own (part 0,
// count 1, no split id, split up).
void RepairBrokenRings(Model& model);

// Gives each session of a flexible connection the state of the first saved
// session at the same grid cell with the same subject, group and teacher,
// keeping its own ring link; its assignment is looked up again by code, and a
// session whose lookup fails keeps its own state.
void RestoreFlexibleSessions(Model& model, const std::vector<Session>& saved);

// Walks the placed rings in index order and takes off every ring that shares
// a cell of a group, teacher or room with an earlier ring still placed,
// showing the progress in the first status panel. Returns the rings taken off.
int RemoveClashingRings(Model& model, UserInterface& ui);

// Clears the occupancies and writes every placed session into them.
void RebuildOccupancies(Model& model);

// Unplaced sessions get start slot -1; the pools' use counters are counted
// again from the placed sessions.
void RelinkPoolUse(Model& model);

// Shows "SQuitadoSes" (with "STengaEnCuenta" while AutoReorganise is set)
// when fewer sessions are placed now than the saved ones had placed.
// Returns whether it did.
bool ReportLostSessions(const Model& model, UserInterface& ui, const std::vector<Session>& saved);

}  // namespace vestrado
