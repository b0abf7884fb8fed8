#include "core/generation/CandidateSlots.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Whether the steps (of one or two half-hours, see Step) fill the day's
// half-hours exactly; asked at every candidate list, so without a division.
bool WholeSteps(int perDay, int step) { return step == 1 || (step == 2 ? perDay % 2 == 0 : perDay % step == 0); }

constexpr int VisitedDayOf(int days, int start, int visit) {
  if (days <= 0) return 0;
  if (days % 2 != 0) return (start + 2 * visit) % days;
  const int half = days / 2;
  if (visit < half) return (start + 2 * visit) % days;
  return (start + 1 + 2 * (visit - half)) % days;
}

// The visits of every week length from every start day within the week,
// worked out as the program is built: the search asks for them at every
// candidate list it makes.
using WeekVisits = std::array<std::array<std::array<std::int8_t, DaysLimit>, DaysLimit>, DaysLimit + 1>;
constexpr WeekVisits Visits = [] {
  WeekVisits visits{};
  for (int days = 1; days <= DaysLimit; ++days) {
    for (int start = 0; start < days; ++start) {
      for (int visit = 0; visit < days; ++visit) {
        visits[static_cast<std::size_t>(days)][static_cast<std::size_t>(start)][static_cast<std::size_t>(visit)] =
            static_cast<std::int8_t>(VisitedDayOf(days, start, visit));
      }
    }
  }
  return visits;
}();

}  // namespace

int VisitedDay(int days, int start, int visit) { return VisitedDayOf(days, start, visit); }

std::array<int, DaysLimit> VisitedDays(int days, int start) {
  std::array<int, DaysLimit> order{};
  if (days >= 1 && days <= DaysLimit && start >= 0 && start < days) {
    const auto& visits = Visits[static_cast<std::size_t>(days)][static_cast<std::size_t>(start)];
    std::copy(visits.begin(), visits.end(), order.begin());
    return order;
  }
  int day = 0;
  for (int visit = 0; visit < std::min(days, DaysLimit); ++visit) {
    // Two days on from the day before, but for the first visit and, in a
    // week of even days, the one that starts the second round.
    if (start < 0 || visit == 0 || (days % 2 == 0 && visit == days / 2)) {
      day = VisitedDay(days, start, visit);
    } else {
      for (day += 2; day >= days;) day -= days;
    }
    order[static_cast<std::size_t>(visit)] = day;
  }
  return order;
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
      OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(*s));
  if (cells == nullptr) return 0;
  const int perDay = model.SlotsPerDay();
  int best = perDay;
  int bestDay = 0;
  for (int d = 0; d < model.Days; ++d) {
    // Counted in an int, which the compiler keeps in vector lanes as wide as the cells.
    int load = 0;
    const std::int32_t* day = cells + d * perDay;
    for (int h = 0; h < perDay; ++h) load += day[h] >= 0 ? 1 : 0;
    if (load < best) {
      best = load;
      bestDay = d;
    }
  }
  return bestDay;
}

namespace {

// The ring's session when it has candidate slots at all; nothing otherwise
// (no random number is drawn for it then).
const Session* CandidateSession(const Model& model, int ring) {
  const Session* s = model.SessionAt(ring);
  if (s == nullptr || ring > model.LastSession || IsFiller(*s) || model.SlotsPerDay() <= 0 || model.Days <= 0) {
    return nullptr;
  }
  return s;
}

// A copy of the grid the candidates come from: the offers blank the cells they take.
GridBuffer CandidateCells(const Model& model, GeneratorRun& run, const Session& s) {
  GridBuffer grid = BlankGrid();
  if (const char* merged = run.Cache.MergedGrid(model, s.assignment)) {
    std::copy_n(merged, run.Cache.Cells(), grid.begin());
  } else {
    grid = CandidateGrid(model, s.assignment);
  }
  return grid;
}

// Whether the sweeps of the half-hour h of a day take a cell of that code.
// With whole steps in a day every sweep, the free-cell one from any even
// start included, visits the half-hours that are multiples of the step.
bool Offered(char code, int h, int step) {
  return h % step == 0 && (code == 'o' || code == '.' || code == 'a' || code == 'd' || code == 'p' || code == 'x');
}

}  // namespace

bool CandidateSetDrawsOnly(const Model& model, const GeneratorRun& run, int ring) {
  const Session* s = CandidateSession(model, ring);
  return s == nullptr || WholeSteps(model.SlotsPerDay(), Step(model, run, *s));
}

void DrawCandidateSetNumbers(const Model& model, GeneratorRun& run, int ring) {
  DrawSlotNumbers(model, run, CandidateSetDraws(model, ring));
}

int CandidateSetDraws(const Model& model, int ring) {
  return CandidateSession(model, ring) != nullptr ? model.Days : 0;
}

void DrawSlotNumbers(const Model& model, GeneratorRun& run, int count) {
  run.Random.SkipBelow(model.SlotsPerDay(), count);
}

std::span<const std::int32_t> CandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                               std::vector<std::int32_t>& scratch) {
  std::uint32_t name = 0;
  return NamedCandidateSlotSet(model, run, ring, scratch, name);
}

namespace {

// NamedCandidateSlotSet; a set the cache does not keep yet is kept and named
// only with keep (a name is handed out once, in the order sets are first
// named, which the look ahead's sortings are placed by).
[[gnu::always_inline]] inline std::span<const std::int32_t> CandidateSlotSetOf(
    const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& scratch, std::uint32_t& name,
    bool keep) {
  name = 0;
  const Session* s = CandidateSession(model, ring);
  const int perDay = model.SlotsPerDay();
  const int step = s != nullptr ? Step(model, run, *s) : 1;
  if (s == nullptr || !WholeSteps(perDay, step)) {
    // Where the free-cell sweep's start decides which half-hours it visits,
    // the slots come from the sweeps themselves.
    scratch.resize(static_cast<std::size_t>(CandidateSlots(model, run, ring, scratch)));
    std::sort(scratch.begin(), scratch.end());
    return scratch;
  }
  DrawSlotNumbers(model, run, model.Days);
  EvaluationCache::CandidateSet* kept = run.Cache.CandidateSetOf(model, ring);
  if (kept != nullptr && kept->step == step) {
    name = kept->name;
    return kept->starts;
  }
  const GridBuffer grid = CandidateCells(model, run, *s);
  const int reach = RingReach(model, ring);
  scratch.clear();
  for (int slot = 0; slot < model.Days * perDay; ++slot) {
    const int h = slot % perDay;
    if (Offered(grid[static_cast<std::size_t>(slot)], h, step) && h + reach <= perDay) scratch.push_back(slot);
  }
  if (kept == nullptr || !keep) return scratch;
  run.Cache.RenewCandidateSet(*kept, step, scratch);
  name = kept->name;
  return kept->starts;
}

}  // namespace

std::span<const std::int32_t> NamedCandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                                    std::vector<std::int32_t>& scratch, std::uint32_t& name) {
  return CandidateSlotSetOf(model, run, ring, scratch, name, true);
}

std::span<const std::int32_t> UnkeptCandidateSlotSet(const Model& model, GeneratorRun& run, int ring,
                                                     std::vector<std::int32_t>& scratch) {
  std::uint32_t name = 0;
  return CandidateSlotSetOf(model, run, ring, scratch, name, false);
}

namespace {

// Entries past the end of the kept sweeps and of a list made from them, for
// the copies of AppendSweep.
constexpr std::size_t SweepRoom = 7;

// The sweeps of every day over the ring's grid, kept for the run: each cell
// is offered by the sweep of its code alone, at the half-hours that are
// multiples of the step, so the order within a day is fixed but for the
// random start of the free-cell sweep.
void KeepSweeps(const Model& model, int ring, const char* grid, int step, EvaluationCache::CandidateSet& kept) {
  const int perDay = model.SlotsPerDay();
  const int reach = RingReach(model, ring);
  kept.sweep.clear();
  kept.dayBegin.assign(static_cast<std::size_t>(model.Days) + 1, 0);
  kept.freeBegin.assign(static_cast<std::size_t>(model.Days), 0);
  kept.freeEnd.assign(static_cast<std::size_t>(model.Days), 0);
  auto sweep = [&](int day, char code, bool backwards) {
    for (int k = 0; k < perDay; k += step) {
      const int h = backwards ? perDay - step - k : k;
      const int slot = day * perDay + h;
      if (grid[slot] == code && h + reach <= perDay) kept.sweep.push_back(slot);
    }
  };
  for (int d = 0; d < model.Days; ++d) {
    const auto day = static_cast<std::size_t>(d);
    kept.dayBegin[day] = static_cast<std::int32_t>(kept.sweep.size());
    sweep(d, 'o', false);
    kept.freeBegin[day] = static_cast<std::int32_t>(kept.sweep.size());
    sweep(d, '.', false);
    kept.freeEnd[day] = static_cast<std::int32_t>(kept.sweep.size());
    sweep(d, 'a', false);
    sweep(d, 'd', true);
    sweep(d, 'p', false);
    sweep(d, 'x', false);
  }
  kept.dayBegin[static_cast<std::size_t>(model.Days)] = static_cast<std::int32_t>(kept.sweep.size());
  // Where each half-hour of a day falls among its free cells (ascending).
  kept.freeBelow.assign(static_cast<std::size_t>(model.Days * perDay), 0);
  for (int d = 0; d < model.Days; ++d) {
    const auto day = static_cast<std::size_t>(d);
    std::int32_t k = kept.freeBegin[day];
    for (int h = 0; h < perDay; ++h) {
      while (k < kept.freeEnd[day] && kept.sweep[static_cast<std::size_t>(k)] < d * perDay + h) ++k;
      kept.freeBelow[static_cast<std::size_t>(d * perDay + h)] = static_cast<std::uint8_t>(k - kept.freeBegin[day]);
    }
  }
  kept.sweep.resize(kept.sweep.size() + SweepRoom, -1);
  kept.sweepStep = step;
}

// Copies the entries [from, to) of the sweeps to out. A range holds a few
// entries, which a call to a copy function costs more than: up to sixteen
// are copied eight at a time in place, reading and writing up to SweepRoom
// entries past the range (written over by the next range, or cut off).
std::int32_t* AppendSweep(const std::int32_t* sweep, std::int32_t from, std::int32_t to, std::int32_t* out) {
  constexpr std::size_t Eight = 8 * sizeof(std::int32_t);
  const std::int32_t n = to - from;
  if (n <= 0) return out;
  const std::int32_t* in = sweep + from;
  std::memcpy(out, in, Eight);
  if (n > 8) std::memcpy(out + 8, in + 8, Eight);
  if (n > 16) std::copy(in + 16, in + n, out + 16);
  return out + n;
}

// The candidate list from the kept sweeps, sized to its candidates: per
// visited day its preferred cells, its free cells from the drawn half-hour on
// (and round to the start of the day), then the rest of the day's sweeps.
// Every slot of the sweeps is listed once, as the visits take every day once.
int KeptCandidateSlots(const Model& model, GeneratorRun& run, const EvaluationCache::CandidateSet& kept, int start,
                       std::vector<std::int32_t>& list) {
  const int perDay = model.SlotsPerDay();
  list.resize(static_cast<std::size_t>(kept.dayBegin[static_cast<std::size_t>(model.Days)]) + SweepRoom);
  std::int32_t* out = list.data();
  const std::int32_t* sweep = kept.sweep.data();
  // The visited days, read from the table of visits, and one number a
  // visited day in the order of the visits, worked out together.
  const int days = model.Days;
  const bool together = days <= DaysLimit && start >= 0 && start < days;
  std::array<int, DaysLimit> drawn{};
  const std::int8_t* order = nullptr;
  if (together) {
    run.Random.DrawBelow(perDay, days, drawn.data());
    order = Visits[static_cast<std::size_t>(days)][static_cast<std::size_t>(start)].data();
  }
  for (int visit = 0; visit < days; ++visit) {
    const auto d = static_cast<std::size_t>(together ? order[visit] : VisitedDay(days, start, visit));
    int r = together ? drawn[static_cast<std::size_t>(visit)] : run.Random.RandomBelow(perDay);
    if (r % 2 != 0) --r;
    // Where the drawn half-hour falls among the day's free cells, counted
    // when the sweeps were kept.
    const std::int32_t freeBegin = kept.freeBegin[d];
    const std::int32_t freeEnd = kept.freeEnd[d];
    const std::int32_t split =
        freeBegin + kept.freeBelow[d * static_cast<std::size_t>(perDay) + static_cast<std::size_t>(r)];
    if (split == freeBegin || split == freeEnd) {
      // The free cells from the drawn half-hour on come first and end the
      // free cells, or they are all of them: the day's sweeps in their order.
      out = AppendSweep(sweep, kept.dayBegin[d], kept.dayBegin[d + 1], out);
      continue;
    }
    out = AppendSweep(sweep, kept.dayBegin[d], freeBegin, out);
    out = AppendSweep(sweep, split, freeEnd, out);
    out = AppendSweep(sweep, freeBegin, split, out);
    out = AppendSweep(sweep, freeEnd, kept.dayBegin[d + 1], out);
  }
  const auto count = static_cast<std::size_t>(out - list.data());
  list.resize(count);
  return static_cast<int>(count);
}

}  // namespace

int CandidateSlots(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list) {
  const int count = CandidateSlotList(model, run, ring, list);
  list.resize(static_cast<std::size_t>(std::max(0, model.SlotCount())), -1);
  return count;
}

int CandidateSlotList(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list) {
  const Session* s = CandidateSession(model, ring);
  const int perDay = model.SlotsPerDay();
  if (s != nullptr) {
    const int step = Step(model, run, *s);
    EvaluationCache::CandidateSet* kept = run.Cache.CandidateSetOf(model, ring);
    if (kept != nullptr && WholeSteps(perDay, step)) {
      // The grid is looked up only to make the sweeps: kept sweeps give the
      // list the cell by cell sweep would give.
      const char* merged = kept->sweepStep == step ? nullptr : run.Cache.MergedGrid(model, s->assignment);
      if (kept->sweepStep == step || merged != nullptr) {
        if (kept->sweepStep != step) KeepSweeps(model, ring, merged, step, *kept);
        return KeptCandidateSlots(model, run, *kept, StartDay(model, *s, ring), list);
      }
    }
  }
  const int count = SweptCandidateSlots(model, run, ring, list);
  list.resize(static_cast<std::size_t>(std::max(0, count)));
  return count;
}

int SweptCandidateSlots(const Model& model, GeneratorRun& run, int ring, std::vector<std::int32_t>& list) {
  list.assign(static_cast<std::size_t>(std::max(0, model.SlotCount())), -1);
  const Session* s = CandidateSession(model, ring);
  const int perDay = model.SlotsPerDay();
  if (s == nullptr) return 0;

  GridBuffer grid = CandidateCells(model, run, *s);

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
