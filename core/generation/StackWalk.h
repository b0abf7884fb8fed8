#pragma once
// Walking the session stack ring by ring. The members of a ring stand at
// consecutive indices with the top member highest; each member's next is the
// index below it and the lowest member's next is the top member. The mode
// loops walk the stack from its top down with these two steps.

#include "core/model/Model.h"

namespace vestrado {

// The index just below the ring that holds n (the top member of the ring
// below); -1 below the lowest ring. A negative n is returned unchanged, so
// the abort marker of a stopped search survives the step.
int IndexBelowRing(const Model& model, int n);

// An index r such that IndexBelowRing(r) is n: the loop that steps down from
// r lands on the ring whose top member is n. A negative n is returned unchanged.
int ResumeIndexAbove(const Model& model, int n);

}  // namespace vestrado
