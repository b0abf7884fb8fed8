#pragma once
// The free text that stands on a cell of a group's, teacher's or room's
// timetable.

#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// The first free-text record, in index order, whose slot is the cell's
// (day x HoursPerDay x 2 + half-hour) and whose code of the kind (teacher,
// group or room) equals the entity's ABREV exactly; -1 when none, and for an
// entity outside the kind's count.
int FreeTextAtCell(const Model& model, int day, int halfHour, EntityKind kind, int entity);

// Whether a class stands on free text i: one of its teacher, group and room
// codes, in that order, names an entity exactly whose occupancy holds a
// session at the text's slot. The text stays in the solution underneath.
bool FreeTextCovered(const Model& model, int i);

// The free texts in use that a class covers, in index order.
std::vector<int> CoveredFreeTextIndices(const Model& model);

}  // namespace vestrado
