#pragma once
// Whether the rings of a timetable hold the data's connections together, told
// from a session stack built afresh from the data (not from the solution
// reader's own walk over the grids).

#include <string>

#include "core/model/Model.h"

namespace vestrado::test {

// For every ring the fresh stack makes of a connection's block whose
// classes all stand in the model at their grid places (same assignment,
// place, part, count, offset and length, not split up): they stand in one
// ring of the model, in the stack's order, with no class of another block,
// and are placed together (all or none, from one ring start). Also no two
// classes of the model claim one grid place. One line per problem; empty
// when there is none.
std::string ConnectionRingProblems(const Model& model);

}  // namespace vestrado::test
