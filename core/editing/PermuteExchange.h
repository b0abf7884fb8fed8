#pragma once
// Changes that move several rings at once through one placement report, all
// or nothing: the permutation of the marked sessions, the exchange of two
// timetable cells (or whole days or hour bands) and the exchange of the
// teachers of two subjects. Each result: 0 nothing was attempted, 1 made,
// 6 made and the displaced sessions are to be placed by the generator,
// 2 refused or not confirmed (everything is back as it was).

#include "core/editing/EditingHost.h"
#include "core/model/Model.h"

namespace vestrado {

// Marcar: removes the session's entry (or an entry of its ring) from the
// permutation list, or else adds it with the slot clicked; nothing when all
// nine entries are used. Limpiar empties the list.
void MarkForPermutation(Model& model, int session, int slot);
void ClearPermutation(Model& model);
// Entries in use (1..9 are filled in order).
int PermutationCount(const Model& model);

// The first listed ring goes to the place of the second, the second to the
// third's, ..., the last to the first's. The list is emptied when the
// permutation stays.
int Permute(Model& model, EditingHost& host);

// The exchange of the cells of model.Editing.Exchange: everything starting in
// one cell of the filtered sessions goes to the other and back.
int ExchangeCells(Model& model, EditingHost& host);

// The sessions of the first subject, group and teacher take the second
// teacher and those of the second triple the first teacher; the teacher
// codes of their assignments change with them.
int ExchangeTeachers(Model& model, EditingHost& host);

}  // namespace vestrado
