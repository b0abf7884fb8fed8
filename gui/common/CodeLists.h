#pragma once
// The codes of the model's subject names, teachers, groups and rooms as the
// rows of a list dialog: each code with its other fields, in the order of
// the codes.

#include <QStringList>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// The entity indices of a kind in the order of their short names (equal
// names in index order).
std::vector<int> ShortNameOrder(const Model& model, EntityKind kind);
// ABREV and NOMBRE of teachers and rooms; ABREV, TURNO, NIVEL, CURSO and
// GRUPO of groups; in the order of ShortNameOrder.
std::vector<QStringList> EntityRows(const Model& model, EntityKind kind);
// ABREV and NOMBRE of the subject names, in the order of ABREV.
std::vector<QStringList> SubjectNameRows(const Model& model);

}  // namespace vestrado
