#include "core/generation/SameSubjectRule.h"

#include <cstddef>
#include <span>

#include "core/generation/SessionGeometry.h"

namespace vestrado {

bool WalkedSameSubject(const Model& model, int member, std::int32_t q) {
  const Session& p = *model.SessionAt(member);
  bool same = false;
  ForEachRingMember(model, q, [&](int j) {
    const Session& other = *model.SessionAt(j);
    same = other.assignment >= 0 && other.subject == p.subject && other.group == p.group &&
           !(p.type == 'G' && other.type == 'G');
    return !same;
  });
  return same;
}

std::int32_t FirstSameSubjectIn(const Model& model, EvaluationCache& cache, int member, const std::int32_t* day) {
  const int perDay = model.SlotsPerDay();
  // Most sessions of the day are told apart by the member's mask alone.
  const std::span<const std::int32_t> rings = cache.RingIndex(model);
  const std::uint64_t mask = cache.SameSubjectMask(model, member);
  std::int32_t previous = -1;
  for (int cell = 0; cell < perDay; ++cell) {
    const std::int32_t q = day[cell];
    // The next half-hour of a session already looked at tells nothing new.
    if (q < 0 || q == previous) continue;
    previous = q;
    const std::int32_t ring = static_cast<std::size_t>(q) < rings.size() ? rings[static_cast<std::size_t>(q)] : -1;
    if (ring >= 0 && !EvaluationCache::MaskHolds(mask, ring)) continue;
    if (CountsAsSameSubject(model, cache, member, q)) return q;
  }
  return -1;
}

namespace {

std::int32_t FirstOnDay(const Model& model, EvaluationCache& cache, int member, const std::int32_t* cells, int day) {
  return FirstSameSubjectIn(model, cache, member, cells + static_cast<std::ptrdiff_t>(day) * model.SlotsPerDay());
}

}  // namespace

std::int32_t FoundSameSubjectSession(const Model& model, EvaluationCache& cache, int member, int day) {
  const Session& p = *model.SessionAt(member);
  if (p.type == 'B') return -1;
  const int group = EffectiveGroup(p);
  const std::int32_t* cells = OccupancyCells(model, EntityKind::Group, group);
  if (cells == nullptr) return -1;
  DayMemos& memos = cache.SameSubjectMemos(model);
  const int row = cache.SameSubjectRow(model, member);
  DayMemos::Memo* memo = row < 0 ? nullptr : memos.At(model, EntityKind::Group, cache.SameSubjectRows(), row, group, day);
  if (memo == nullptr) return FirstOnDay(model, cache, member, cells, day);
  // The candidate slots of a ring come day by day, and a placement elsewhere
  // leaves the group's day as it was: the day's answer holds until its
  // cells change.
  if (memos.Holds(model, *memo, group, day, cells)) return memo->value;
  const std::int32_t q = FirstOnDay(model, cache, member, cells, day);
  memos.Keep(model, *memo, group, day, cells, q);
  return q;
}

}  // namespace vestrado
