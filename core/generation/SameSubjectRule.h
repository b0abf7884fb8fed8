#pragma once
// The rule that a group has a subject at most once a day: which sessions of
// the group's day count against a member of a ring.

#include <cstdint>
#include <optional>

#include "core/generation/EvaluationCache.h"
#include "core/model/Model.h"

namespace vestrado {

// Whether the session q (on the member's group's timetable) counts against
// the member: a member of q's ring has the member's subject and group, and
// not both are of type 'G'. WalkedSameSubject walks q's ring for it; the
// evaluation asks for every session in its way, so the answer comes from the
// cache's index where both rings are closed.
bool WalkedSameSubject(const Model& model, int member, std::int32_t q);
inline bool CountsAsSameSubject(const Model& model, EvaluationCache& cache, int member, std::int32_t q) {
  const int ring = cache.RingOf(model, q);
  if (ring >= 0) {
    const std::optional<bool> counts = cache.SameSubjectRingOf(model, member, ring);
    if (counts.has_value()) return *counts;
  }
  return WalkedSameSubject(model, member, q);
}

// The first session of one day's cells (`day` points at its first
// half-hour) that counts against the member; -1 when none.
std::int32_t FirstSameSubjectIn(const Model& model, EvaluationCache& cache, int member, const std::int32_t* day);

// The first session of the group's day that counts against the member; -1
// when none, when the member's type is 'B' (the rule never counts against
// it) or when the member has no group. Kept per day while the cells of the
// group's day stay as they are, for every member counted against alike
// (EvaluationCache::SameSubjectRow); the kept answer is read without a call.
std::int32_t FoundSameSubjectSession(const Model& model, EvaluationCache& cache, int member, int day);
inline std::int32_t SameSubjectSession(const Model& model, EvaluationCache& cache, const Session& p, int member,
                                       int day) {
  if (p.type == 'B') return -1;
  const DayMemos::Memo* kept = cache.SameSubjectMemos(model).Current(model, cache.SameSubjectRow(model, member), day);
  return kept != nullptr ? kept->value : FoundSameSubjectSession(model, cache, member, day);
}
inline std::int32_t SameSubjectSession(const Model& model, EvaluationCache& cache, int member, int day) {
  return SameSubjectSession(model, cache, *model.SessionAt(member), member, day);
}

}  // namespace vestrado
