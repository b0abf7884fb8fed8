#include "core/generation/CandidateSlots.h"

#include <algorithm>
#include <cstddef>

#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"

namespace vestrado {

namespace {

// The day the walk over the week begins with: the teacher's least loaded
// day, but the first day for subjects taught several times a week, so that
// their sessions can spread two days apart.
int StartDay(const Model& model, const Session& s, int session) {
  const AssignmentKey* key = model.AssignmentKeyAt(s.assignment);
  const int weekly = key != nullptr ? key->weeklySessions : 0;
  if (model.Days == 3 && weekly == 2) return 0;
  if (model.Days > 3 && weekly != 1 && model.Days - weekly >= 2) return 0;
  return LeastLoadedDay(model, session);
}

int Step(const Model& model, const GeneratorRun& run, const Session& s) {
  if (model.HalfHourMode == 0) return 2;
  if (run.Settings.HalfHourSessions) return 1;
  return MemberSpan(model, s) % 2 == 0 ? 2 : 1;
}

}  // namespace

int VisitedDay(int days, int start, int visit) {
  if (days <= 0) return 0;
  if (days % 2 != 0) return (start + 2 * visit) % days;
  const int half = days / 2;
  if (visit < half) return (start + 2 * visit) % days;
  return (start + 1 + 2 * (visit - half)) % days;
}

namespace {

// The half-hours a member needs from the ring's start to the end of its
// session: its length, or for a part of a split session the whole session
// from the ring's start.
int MemberReach(const Model& model, const Session& member) {
  if (member.splitId == static_cast<std::int16_t>(NoneIndex)) return member.length;
  return (member.count + member.offset) * SessionUnit(model);
}

}  // namespace

bool FitsInDay(const Model& model, const Session& member, int halfHour) {
  return halfHour + MemberReach(model, member) <= model.SlotsPerDay();
}

namespace {

// The half-hours that the members of a ring need from their start to the
// end of the day: a ring started at half-hour h fits in the day when h plus
// this is at most the half-hours of a day. A broken ring never fits.
int RingReach(const Model& model, int ring) {
  constexpr int Never = 1 << 20;
  int reach = 0;
  const bool whole = ForEachRingMember(model, ring, [&](int i) {
    const Session& m = *model.SessionAt(i);
    if (!IsFiller(m)) reach = std::max(reach, MemberReach(model, m));
    return true;
  });
  return whole ? reach : Never;
}

// The offer of one cell to a ring of the given reach (see RingReach).
bool OfferCell(const Model& model, int reach, int day, int halfHour, char* grid, char code,
               std::vector<std::int32_t>& list, int& count) {
  const int perDay = model.SlotsPerDay();
  if (halfHour < 0 || halfHour >= perDay || day < 0 || day >= model.Days) return false;
  const int slot = day * perDay + halfHour;
  if (grid[slot] != code) return false;
  grid[slot] = ' ';
  if (halfHour + reach > perDay) return false;
  if (count < 0 || static_cast<std::size_t>(count) >= list.size()) return false;
  list[static_cast<std::size_t>(count++)] = slot;
  return true;
}

}  // namespace

bool AddCandidatesWithCode(const Model& model, int ring, int day, int halfHour, char* grid, char code,
                           std::vector<std::int32_t>& list, int& count) {
  return OfferCell(model, RingReach(model, ring), day, halfHour, grid, code, list, count);
}

int LeastLoadedDay(const Model& model, int session) {
  const Session* s = model.SessionAt(session);
  if (s == nullptr) return 0;
  const std::int32_t* cells =
      OccupancyCells(model, EntityKind::Teacher, FirstEntity(s->teacher2, s->teacher, s->chosenTeacher));
  if (cells == nullptr) return 0;
  const int perDay = model.SlotsPerDay();
  int best = perDay;
  int bestDay = 0;
  for (int d = 0; d < model.Days; ++d) {
    const int load = static_cast<int>(std::count_if(cells + d * perDay, cells + (d + 1) * perDay,
                                                    [](std::int32_t c) { return c >= 0; }));
    if (load < best) {
      best = load;
      bestDay = d;
    }
  }
  return bestDay;
}

int CandidateSlots(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list) {
  list.assign(static_cast<std::size_t>(std::max(0, model.SlotCount())), -1);
  const Session* s = model.SessionAt(ring);
  const int perDay = model.SlotsPerDay();
  if (s == nullptr || ring > model.LastSession || IsFiller(*s) || perDay <= 0 || model.Days <= 0) return 0;

  // A copy: the offers blank the cells they take.
  GridBuffer grid = BlankGrid();
  if (const char* merged = run.Cache.MergedGrid(model, s->assignment)) {
    std::copy_n(merged, run.Cache.Cells(), grid.begin());
  } else {
    grid = CandidateGrid(model, s->assignment);
  }

  const int start = StartDay(model, *s, ring);
  const int step = Step(model, run, *s);
  int count = 0;
  const int reach = RingReach(model, ring);
  auto offer = [&](int day, int h, char code) { OfferCell(model, reach, day, h, grid.data(), code, list, count); };
  for (int visit = 0; visit < model.Days; ++visit) {
    const int d = VisitedDay(model.Days, start, visit);
    for (int h = 0; h < perDay; h += step) offer(d, h, 'o');
    int r = run.Random.RandomBelow(perDay);
    if (r % 2 != 0) --r;
    for (int i = 0; i < perDay / step; ++i) offer(d, (r + i * step) % perDay, '.');
    for (int h = 0; h < perDay; h += step) offer(d, h, 'a');
    // From the end of the day backwards, on the same half-hours as the other sweeps.
    for (int h = perDay - step; h >= 0; h -= step) offer(d, h, 'd');
    for (int h = 0; h < perDay; h += step) offer(d, h, 'p');
    for (int h = 0; h < perDay; h += step) offer(d, h, 'x');
  }
  return count;
}

}  // namespace vestrado
