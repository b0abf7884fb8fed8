#pragma once
// A solution made in whole hours read into data kept in half hours. The
// data stack each hour of a class as two members of one half-hour, so each
// member of a ring of whole hours becomes two such members at its own day
// and hour, numbered as the stacking numbers them; the regeneration then
// finds them as it finds the members of any solution. Connection rings are
// laid out by the columns of their grids, one column a unit, and rings
// split up stand alone: neither has such a counterpart, so they are left
// unplaced and named.

#include <string>
#include <utility>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

struct HalvedSolution {
  std::vector<Session> sessions;
  // The session each old one became (its first half).
  std::vector<int> newIndex;
  // Each ring left unplaced, by its first new session, with its classes.
  std::vector<std::pair<int, int>> leftOut;
};

// The sessions, whose rings must lie on consecutive sessions (the reader
// checks it), in half-hour members.
HalvedSolution SplitIntoHalfHours(const std::vector<Session>& sessions);

}  // namespace vestrado
