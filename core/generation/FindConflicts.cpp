#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/generation/DayBreaks.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/EvaluationScope.h"
#include "core/generation/ResourceChoice.h"
#include "core/generation/RingRelations.h"
#include "core/generation/SameSubjectRule.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

namespace {

// The slot holds the same part of a ring like the member's (the member would
// be placed over its twin).
bool TwinInTheWay(const Model& model, EvaluationCache& cache, const MemberReads& reads, int m) {
  const std::int32_t* occupancies[] = {reads.groupCells, reads.teacherCells, reads.roomCells};
  // One session mostly holds the cell in all three: it is asked about once.
  std::int32_t asked = -1;
  for (const std::int32_t* cells : occupancies) {
    if (cells == nullptr || cells[m] < 0 || cells[m] == asked) continue;
    const int q = cells[m];
    asked = q;
    if (cache.PartOf(model, q) == reads.session->part && cache.QuickEquivalentRings(model, reads.member, q)) {
      return true;
    }
  }
  return false;
}

// Lists the ring of q for displacement; ConflictUnmovable when q is fixed or
// was placed by the running search. Inlined: it runs at every cell in the
// member's way, where a call costs as much as its test.
[[gnu::always_inline]] inline int Displace(const Model& model, EvaluationScope& scope, int q) {
  // q holds a cell of the timetable: it always names a session in use, and
  // is read without SessionAt's bounds checks.
  if (IsFixedOrSearched(model.Sessions[static_cast<std::size_t>(q)])) return ConflictUnmovable;
  scope.Add(q);
  return 0;
}

// A teacher who changes building only at breaks: the sessions of the member's
// teacher in the member's block of the day that are taught in another
// building must make room.
int BuildingConflicts(const Model& model, EvaluationScope& scope, const Session& p, const DayBreaks& breaks, int m) {
  const Assignment* a = model.AssignmentAt(p.assignment);
  const auto building = a != nullptr ? static_cast<unsigned char>(a->EDIFICIO) : 0;
  if (building == 0 || IsEntityIndex(p.teacher2) || !IsEntityIndex(p.teacher)) return 0;
  const std::int32_t* cells = OccupancyCells(model, EntityKind::Teacher, p.teacher);
  if (cells == nullptr) return 0;
  const int perDay = model.SlotsPerDay();
  const int base = (m / perDay) * perDay;
  const int block = breaks.BlockOf(m % perDay);
  for (int h = breaks.Begin(block); h < breaks.End(block); ++h) {
    const std::int32_t q = cells[base + h];
    if (q < 0) continue;
    const Session& other = *model.SessionAt(q);
    if (other.teacher == p.teacher && other.building != 0 && other.building != building) {
      if (Displace(model, scope, q) != 0) return ConflictUnmovable;
    }
  }
  return 0;
}

// A second session of the same subject for the same group on the same day.
int SameSubjectConflict(const Model& model, EvaluationCache& cache, const Session& p, int member, int day,
                        EvaluationScope& scope) {
  const std::int32_t q = SameSubjectSession(model, cache, p, member, day);
  return q >= 0 ? Displace(model, scope, q) : 0;
}

// Class half-hours (sessions of a type other than 'G') of the teacher's day,
// kept while the day's cells stay as they are.
int CountedClassHalfHours(const Model& model, EvaluationCache& cache, const std::int32_t* cells, int teacher, int day) {
  DayMemos& memos = cache.TeacherDayMemos(model);
  DayMemos::Memo* memo = memos.At(model, EntityKind::Teacher, static_cast<std::size_t>(std::max(0, model.TeacherCount)),
                                  teacher, teacher, day);
  if (memo != nullptr && memos.Holds(model, *memo, teacher, day, cells)) return memo->value;
  const int perDay = model.SlotsPerDay();
  int n = 0;
  for (int cell = day * perDay; cell < (day + 1) * perDay; ++cell) {
    if (cells[cell] >= 0 && cache.TypeOf(model, cells[cell]) != 'G') ++n;
  }
  if (memo != nullptr) memos.Keep(model, *memo, teacher, day, cells, n);
  return n;
}
inline int ClassHalfHours(const Model& model, EvaluationCache& cache, const std::int32_t* cells, int teacher, int day) {
  const DayMemos::Memo* kept = cache.TeacherDayMemos(model).Current(model, teacher, day);
  return kept != nullptr ? kept->value : CountedClassHalfHours(model, cache, cells, teacher, day);
}

// Class half-hours of the teacher's day that the displacement frees: every
// cell held by a ring it lists, whichever test listed the ring (the
// teacher's own lesson with the member's group is listed by the group test).
// The count stops at enough: only whether it reaches that is asked.
int FreedHalfHours(const Model& model, EvaluationCache& cache, const std::int32_t* cells, int day,
                   const EvaluationScope& scope, int enough) {
  const int perDay = model.SlotsPerDay();
  int n = 0;
  if (scope.Count() == 0) return n;  // an empty list frees nothing
  // The cells of one session share its answer.
  std::int32_t previous = -1;
  bool freed = false;
  for (int cell = day * perDay; cell < (day + 1) * perDay; ++cell) {
    const std::int32_t q = cells[cell];
    if (q < 0) continue;
    if (q != previous) {
      previous = q;
      freed = cache.TypeOf(model, q) != 'G' && scope.Listed(q);
    }
    if (freed && ++n == enough) break;
  }
  return n;
}

// The teacher's day with the member and without the listed rings.
int DailyMaximum(const Model& model, EvaluationCache& cache, const DailyLimit& limit, int day, int span,
                 const EvaluationScope& scope) {
  if (limit.cells == nullptr) return 0;
  const int load = ClassHalfHours(model, cache, limit.cells, limit.teacher, day) + span;
  if (load <= limit.maximum) return 0;
  // Over the maximum unless the listed rings free the excess.
  const int excess = load - limit.maximum;
  return FreedHalfHours(model, cache, limit.cells, day, scope, excess) < excess ? ConflictDailyMaximum : 0;
}

}  // namespace

int FindConflicts(Model& model, GeneratorRun& run, GenerationHost& host, int member, int startSlot,
                  ConflictList& conflicts, int preferenceLevel, bool stopAtConflict) {
  EvaluationScope scope(model, run.Cache, conflicts);
  return FindConflicts(model, run, host, ReadMember(model, member), startSlot, scope, preferenceLevel, stopAtConflict);
}

int FindConflicts(Model& model, GeneratorRun& run, GenerationHost& host, const MemberReads& reads, int startSlot,
                  EvaluationScope& scope, int preferenceLevel, bool stopAtConflict) {
  const int perDay = model.SlotsPerDay();
  if (reads.session == nullptr || perDay <= 0 || startSlot < 0) return ConflictOutsideDay;
  const Session& p = *reads.session;
  const int member = reads.member;
  const int m = startSlot + reads.shift;
  const int day = startSlot / perDay;
  // A member nearly always starts on the ring's day: its half-hour is then
  // found without a division.
  const int dayBegin = day * perDay;
  const bool onDay = m >= dayBegin && m < dayBegin + perDay;
  const int h = onDay ? m - dayBegin : m % perDay;
  const int span = reads.span;

  if (p.type != 'G') {
    // Nothing to collide with and nothing to choose: the member fits anywhere.
    if (!IsEntityIndex(reads.group) && !IsEntityIndex(reads.teacher) && !IsEntityIndex(reads.room) &&
        !reads.chooseTeacher && !reads.chooseRoom) {
      return 0;
    }
    if (m < model.SlotCount() && TwinInTheWay(model, run.Cache, reads, m)) return ConflictEquivalentRing;
  }
  if (m >= model.SlotCount() || h + span > perDay || (!onDay && m / perDay > day)) return ConflictOutsideDay;
  const DayBreaks& breaks = run.Cache.Breaks(model);
  // Most members cross no break: that test goes first.
  if (breaks.Crosses(h, span) && breaks.SpanFitsABlock(span)) return ConflictOutsideDay;

  if (run.Settings.BuildingOnlyAtBreaks && BuildingConflicts(model, scope, p, breaks, m) != 0) {
    return ConflictUnmovable;
  }
  if (SameSubjectConflict(model, run.Cache, p, member, day, scope) != 0) return ConflictUnmovable;
  // The first ring to displace answers a caller that asks only for a free slot.
  auto stopped = [&] { return stopAtConflict && scope.Count() != 0; };
  if (stopped()) return scope.Count();

  const std::int32_t* group = reads.groupCells;
  const std::int32_t* teacher = reads.teacherCells;
  const std::int32_t* room = reads.roomCells;
  const MemberCells cells{member, m, span};
  EvaluationCache& cache = run.Cache;
  const int last = m + span - 1;
  // A session that fills several cells of the span, or stands in the way in
  // more than one occupancy of a cell, meets the member again right after it
  // was listed: listing it again would change nothing.
  std::int32_t listed = -1;
  auto displace = [&](std::int32_t q) {
    if (q == listed) return 0;
    listed = q;
    return Displace(model, scope, q);
  };
  for (int t = m; t <= last; ++t) {
    if (group != nullptr && group[t] >= 0 && displace(group[t]) != 0) return ConflictUnmovable;
    if (stopped()) return scope.Count();

    if (teacher != nullptr && teacher[t] >= 0) {
      if (displace(teacher[t]) != 0) return ConflictUnmovable;
      if (stopped()) return scope.Count();
    } else if (reads.chooseTeacher && t == last) {
      // The choice may change a chosen teacher, and it lists the teacher's
      // sessions in the list itself.
      scope.FillDeferredTables(model, run);
      const int result = ChoosePoolTeacher(model, run, host, cells, scope.Conflicts());
      scope.TakeAppended();
      if (result != 0) return result;
    }

    if (room != nullptr && room[t] >= 0) {
      if (displace(room[t]) != 0) return ConflictUnmovable;
      if (stopped()) return scope.Count();
    } else if (reads.chooseRoom && t == last) {
      const int roomTeacher =
          p.teacher == AnyIndex && IsEntityIndex(p.chosenTeacher) ? p.chosenTeacher : p.teacher;
      scope.FillDeferredTables(model, run);
      const int result = ChooseRoom(model, cells, preferenceLevel, roomTeacher);
      if (result != 0) return result;
    }
  }
  // The teacher whose day counts is read after a pool teacher's choice above.
  const DailyLimit limit = reads.limitRead ? reads.limit : DailyLimitOf(model, p);
  const int maximum = DailyMaximum(model, cache, limit, day, span, scope);
  if (maximum != 0) return maximum;
  return scope.Count();
}

}  // namespace vestrado
