#pragma once
// The invariant that every generation run must keep, checked on the
// occupancies just written: each placed session's cells are held by that
// session in the occupancies of its group, teacher and room, and each
// occupied cell belongs to a placed session of that entity that covers the
// cell, so no two sessions share a group, teacher or room half-hour (members
// of one ring, the parallel options of a connection, may share one: the cell
// holds one of them); every session's ring closes within the session count;
// and every teacher, group and room has an occupancy over the whole week (one
// without it would read as free and take any number of sessions).

#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

struct SolutionFaults {
  int count = 0;
  // One line per fault, up to the limit given, then a line of how many more.
  std::string text;
  bool Sound() const { return count == 0; }
};

SolutionFaults FindSolutionFaults(const Model& model, int maxLines = 20);

// The teacher, group or room within the counts whose occupancy does not
// cover the week, as "el profesor P1"; empty when every one has it.
std::string EntityWithoutOccupancy(const Model& model);

}  // namespace vestrado
