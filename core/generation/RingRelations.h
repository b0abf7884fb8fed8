#pragma once
// Relations between rings of the session stack.

#include "core/model/Model.h"

namespace vestrado {

// True when every member of a's ring has, in b's ring, a member with the same
// assignment and the same length; false when a or b is negative or names no
// session, or a ring is broken. a == b is always true. The relation is
// one-sided: b's ring may have more members.
bool EquivalentRings(const Model& model, int a, int b);

}  // namespace vestrado
