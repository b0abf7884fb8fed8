#pragma once
// The difficulty order of the assignments: every assignment is scored and
// the order sorted so that the easiest comes first; the session stack is
// then built in that order (Apila), and the generator walks it from the end.

#include "core/model/ChecksSink.h"

namespace vestrado {

class Model;
class UserInterface;

// Builds the assignment keys, runs the checks before generating and computes
// the difficulty order into model.Stack. False when the keys, the checks or
// memory fail (after their messages); the work arrays are then released.
bool Numerar(Model& model, UserInterface& ui, const GenerationChecks& checks);

// The callbacks of the Shell sort over model.Stack.NumerarOrder: 1 when entry
// i is more difficult than entry j, -1 when less, 0 when equal.
int CompareDifficulty(const Model& model, int i, int j);
void SwapDifficulty(Model& model, int i, int j);

// The session-shape term of an assignment, from its key: long sessions,
// half-hour sessions and parenthesised connected sessions weigh more.
float SessionShapeTerm(const Model& model, int assignment);

// Members in the connection's member list (counting stops at 100); 0 when
// it has no list or the number is no connection.
float ConnectionSizeTerm(const Model& model, int connection);

// The difficulty of the assignment of one entry of the order, from the
// entry's free cells and the tables of model.Stack.
float AssignmentDifficulty(const Model& model, const DifficultyEntry& entry);

// The status text shown while the order and the stack are built: "SOrganizando"
// followed by " 1", " 2" or " 3".
std::string OrganisingText(const UserInterface& ui, int step);

}  // namespace vestrado
