/*
 * Decides whether placing a session keeps a teacher's day within its daily maximum and still
 * leaves enough class time to reach the daily minimum on the other days. CountLoads turns the
 * teacher's occupied cells into per-day half-hour and session counts, and the member's span is
 * then added to its day. BlockedDays and TeacherClassHours, cached per teacher in the run, tell
 * how many days cannot hold the minimum and how much class time there is to spread.
 */
#include <cstddef>
#include <array>
#include <vector>

#include "core/base/FixedText.h"
#include "core/generation/ConditionChecks.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/ClassHours.h"

namespace vestrado {

namespace {

// Class time per day of a teacher: occupied half-hours of sessions that are
// not of type 'G', and the number of such sessions.
struct DayLoad {
  int halfHours = 0;
  int sessions = 0;
};

using WeekLoads = std::array<DayLoad, DaysLimit>;

// Consecutive cells with the same session index count as one session: cells 5,5,free,7 give 3
// half-hours and 2 sessions, and 5,free,5 also gives 2 sessions. days is only added to, so the
// caller must pass it zeroed.
void CountLoads(const Model& model, const std::int32_t* cells, WeekLoads& days, int& total) {
  const int perDay = model.SlotsPerDay();
  total = 0;
  for (int d = 0; d < model.Days; ++d) {
    std::int32_t previous = -1;
    for (int h = 0; h < perDay; ++h) {
      const std::int32_t q = cells[d * perDay + h];
      const Session* s = q >= 0 ? model.SessionAt(q) : nullptr;
      if (s == nullptr || s->type == 'G') {
        previous = -1;
        continue;
      }
      ++days[static_cast<std::size_t>(d)].halfHours;
      ++total;
      if (q != previous) ++days[static_cast<std::size_t>(d)].sessions;
      previous = q;
    }
  }
}

// Days on which the teacher's grid and conditions leave fewer usable cells
// than the daily minimum.
int BlockedDays(const Model& model, const Entity& teacher, int minimum) {
  GridBuffer grid = BlankGrid();
  if (teacher.HasGrids()) MergeCodes(model, grid, teacher.grid, ProhibitionMode);
  ApplyCodes(model, grid, FieldText(teacher.PREF), ProhibitionMode);
  const int perDay = model.SlotsPerDay();
  int blocked = 0;
  for (int d = 0; d < model.Days; ++d) {
    int usable = 0;
    for (int h = 0; h < perDay; ++h) {
      if (grid[static_cast<std::size_t>(d * perDay + h)] < 'x') ++usable;
    }
    if (usable < minimum) ++blocked;
  }
  return blocked;
}

// A per-teacher value of the run, computed on first use.
int Cached(std::vector<int>& cache, int teacher, auto compute) {
  const auto i = static_cast<std::size_t>(teacher);
  // A teacher past the cache's size is computed on every call, and a negative entry marks a value
  // not yet computed.
  if (i >= cache.size()) return compute();
  if (cache[i] < 0) cache[i] = compute();
  return cache[i];
}

}  // namespace

bool TeacherDayLoadCheck(const Model& model, GeneratorRun& run, int teacher, int member, int startSlot, int level) {
  if (level == 0) return true;
  const Session* p = member >= 0 ? model.SessionAt(member) : nullptr;
  if (p != nullptr && p->part != 0) return true;
  const int perDay = model.SlotsPerDay();
  // WeekLoads holds only DaysLimit days, so a model with more days is not checked.
  if (perDay <= 0 || model.Days <= 0 || model.Days > DaysLimit) return true;
  int slot = startSlot;
  if (slot >= 0 && p != nullptr) slot = CheckSlot(model, *p, slot);
  if (slot >= model.SlotCount()) return true;
  const int d = slot >= 0 ? slot / perDay : -1;

  if (teacher == -1) teacher = p != nullptr ? EffectiveTeacher(*p) : NoneIndex;
  const Entity* t = IsEntityIndex(teacher) ? model.EntityAt(EntityKind::Teacher, teacher) : nullptr;
  const std::int32_t* cells = OccupancyCells(model, EntityKind::Teacher, teacher);
  if (t == nullptr || cells == nullptr) return true;
  // Limits in hours, the load in half-hours, in both modes.
  const int maximum = t->MAXHDIA() * 2;
  const int minimum = t->MINHDIA() * 2;

  WeekLoads days{};
  int total = 0;
  CountLoads(model, cells, days, total);
  // The member's span goes only into its day's sums; total stays the occupancy alone, so the
  // member still counts in classHours minus total.
  if (d >= 0 && p != nullptr && p->type != 'G') {
    days[static_cast<std::size_t>(d)].halfHours += MemberSpan(model, *p);
    ++days[static_cast<std::size_t>(d)].sessions;
  }
  if (d < 0) {
    for (int i = 0; i < model.Days; ++i) {
      const DayLoad& day = days[static_cast<std::size_t>(i)];
      // The maximum applies only to days with two or more sessions, so a single long session may
      // exceed it.
      if (day.sessions >= 2 && day.halfHours > maximum) return false;
    }
  } else {
    const DayLoad& day = days[static_cast<std::size_t>(d)];
    if (day.sessions >= 2 && day.halfHours > maximum) return false;
    // A day at or under the minimum takes nothing from the other days' share, so there is nothing
    // more to check.
    if (day.halfHours <= minimum || day.sessions == 0) return true;
  }

  const int classHours = Cached(run.TeacherClassHoursCache, teacher, [&] { return TeacherClassHours(model, teacher); });
  const int blocked = Cached(run.TeacherBlockedDaysCache, teacher, [&] { return BlockedDays(model, *t, minimum); });
  if (classHours < model.Days * minimum) return true;  // the minimum cannot be met anyway
  int open = model.Days - blocked;
  for (int i = 0; i < model.Days; ++i) {
    if (days[static_cast<std::size_t>(i)].halfHours >= minimum) --open;
  }
  if (open < 1) return true;
  // The class time not yet placed, shared evenly over the days that are neither blocked nor
  // already at the minimum, must give each of them at least the minimum. With classHours 30, total
  // 20 and 3 open days, 10/3 = 3 is under a minimum of 6, so the placement is refused.
  return (classHours - total) / open >= minimum;
}

}  // namespace vestrado
