#pragma once
// The rule that a group has a subject at most once a day: which sessions of
// the group's day count against a member of a ring.

#include <cstdint>

#include "core/generation/EvaluationCache.h"
#include "core/model/Model.h"

namespace vestrado {

// Whether the session q (on the member's group's timetable) counts against
// the member: a member of q's ring has the member's subject and group, and
// not both are of type 'G'.
bool CountsAsSameSubject(const Model& model, EvaluationCache& cache, int member, std::int32_t q);

// The first session of the group's day that counts against the member; -1
// when none, when the member's type is 'B' (the rule never counts against
// it) or when the member has no group. Kept per day while the timetable
// stays as it is.
std::int32_t SameSubjectSession(const Model& model, EvaluationCache& cache, int member, int day);

}  // namespace vestrado
