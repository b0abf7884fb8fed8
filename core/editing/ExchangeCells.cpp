// The exchange of two timetable cells, whole days or whole hour bands.
#include <string>

#include "core/base/FixedText.h"
#include "core/editing/ChangeUnderWay.h"
#include "core/editing/ManualEditing.h"
#include "core/editing/PermuteExchange.h"
#include "core/editing/PermuteExchangeParts.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"
#include "core/model/TextTools.h"

namespace vestrado {
namespace {

using exchange::RingMove;

// One side of an exchange. A negative day means every day, so the band is the hour across the
// whole week; a negative half means the whole day.
struct Cell {
  int day;
  int half;  // half-hour of the day of the hour's first half, -1 the whole band
};

// An empty filter matches everything. Indices that are not entity indices, or that name no entity,
// pass; only an existing entity whose ABREV fails the wildcard rejects the session.
bool Matches(const Model& model, const std::string& filter, EntityKind kind, std::initializer_list<int> indices) {
  const std::string pattern = filter.empty() ? "*" : filter;
  for (int index : indices) {
    const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
    if (e != nullptr && !WildMatch(pattern, FieldText(e->ABREV), false)) return false;
  }
  return true;
}

// A session is exchanged only when its effective teacher, group and room all pass their filters.
bool Considered(const Model& model, const Session& s, const ExchangeRequest& r) {
  return Matches(model, r.teacherFilter, EntityKind::Teacher, {EffectiveTeacher(s)}) &&
         Matches(model, r.groupFilter, EntityKind::Group, {EffectiveGroup(s)}) &&
         Matches(model, r.roomFilter, EntityKind::Room, {EffectiveRoom(s)});
}

// An hour covers two half-hour slots, half and half + 1. Example: {2, 4} holds starts at day 2,
// slots 4 or 5; {-1, 4} holds slots 4 or 5 on any day; {2, -1} holds any slot on day 2.
bool Belongs(const Cell& cell, int day, int half) {
  const bool inHour = half == cell.half || half == cell.half + 1;
  if (cell.day >= 0 && cell.half >= 0) return day == cell.day && inHour;
  if (cell.day < 0) return inHour;
  return day == cell.day;
}

// Where a session starting at day, half goes when its cell moves to `to`.
int TargetSlot(const Model& model, const Cell& to, int day, int half) {
  // A side that spans every day keeps the session's own day, and a whole-day side keeps its own
  // half. Example: moving to {3, -1} a session starting on day 1 at half 5 gives 3 * perDay + 5.
  const int targetDay = to.day >= 0 ? to.day : day;
  const int targetHalf = to.half >= 0 ? to.half : half;
  return targetDay * model.SlotsPerDay() + targetHalf;
}

}  // namespace

int ExchangeCells(Model& model, EditingHost& host) {
  const ExchangeRequest& r = model.Editing.Exchange;
  // Exchanging a cell with itself changes nothing.
  if (r.day1 == r.day2 && r.hour1 == r.hour2) return 0;
  if (r.day1 >= model.Days || r.day2 >= model.Days || r.hour1 >= model.HoursPerDay || r.hour2 >= model.HoursPerDay) return 0;
  if (r.day1 < -1 || r.day2 < -1 || r.hour1 < -1 || r.hour2 < -1) return 0;
  // Both sides must have the same shape, either both whole-band or both specific, for the day and
  // for the hour.
  if ((r.day1 < 0) != (r.day2 < 0) || (r.hour1 < 0) != (r.hour2 < 0)) return 0;
  // Hours become half-hour slots: hour h starts at slot 2h.
  const Cell cells[2] = {{r.day1, r.hour1 < 0 ? -1 : 2 * r.hour1}, {r.day2, r.hour2 < 0 ? -1 : 2 * r.hour2}};
  const int perDay = model.SlotsPerDay();

  // The first parts of the rings that start in either cell, each ring once.
  std::vector<RingMove> lists[2];
  // Sessions are walked from last to first. After a ring is listed, the walk jumps below its
  // connection block, and Listed skips members of rings that are already listed.
  for (int i = model.LastSession; i >= 0;) {
    const Session& s = *model.SessionAt(i);
    int listedIn = -1;
    // Only placed, non-filler first parts (part <= 0) that pass the filters start a move.
    if (s.Placed() && !IsFiller(s) && s.part <= 0 && Considered(model, s, r)) {
      for (int c = 0; c < 2 && listedIn < 0; ++c) {
        if (Belongs(cells[c], s.startSlot / perDay, s.startSlot % perDay)) listedIn = c;
      }
    }
    if (listedIn < 0 || exchange::Listed(model, lists[0], i) || exchange::Listed(model, lists[1], i)) {
      --i;
      continue;
    }
    const int from = RingStartSlot(model, i);
    const int target = TargetSlot(model, cells[1 - listedIn], s.startSlot / perDay, s.startSlot % perDay);
    // The whole ring shifts by this session's offset, keeping its shape. Example: the ring starts
    // at 10, the session at 12, and its target is 20, so the ring goes to 18.
    lists[listedIn].push_back({i, from, from + (target - s.startSlot)});
    i = ConnectionBlockStart(model, i);
  }
  if (lists[0].empty() && lists[1].empty()) return 0;
  std::vector<RingMove> moves = lists[0];
  moves.insert(moves.end(), lists[1].begin(), lists[1].end());

  const int picked = model.CurrentSession;
  PlacementReport report;
  ClearLockedFlags(model);
  RingJournal journal(model);
  // While the analysis and report run, the timetable before the exchange is the journal undone on
  // a copy.
  const ChangeUnderWay change(host, [&journal](Model& m) { journal.UndoOn(m); });
  // Every ring comes off before any analysis, so each side's destination cells are not held by the
  // rings leaving them.
  for (const RingMove& move : moves) journal.TakeOff(move.session);
  bool blocking = false;
  bool warning = false;
  for (const RingMove& move : moves) {
    // A ring shifted outside the timetable blocks the exchange without any analysis.
    if (move.to < 0 || move.to >= model.SlotCount()) blocking = true;
  }
  if (!blocking) exchange::AnalyseMoves(model, host, report, moves, blocking, warning);
  const int result = exchange::Confirm(model, host, report, blocking, warning);
  // The analysis may change the current session; the user's pick is restored.
  model.CurrentSession = picked;
  if (result == ReportNoPoner) {
    journal.Undo();
    return result;
  }
  // A placement that fails after confirmation undoes everything, tells the user, and counts as not
  // placing.
  if (!exchange::PlaceMoves(model, host, journal, moves)) {
    journal.Undo();
    exchange::ReportUndone(host);
    return ReportNoPoner;
  }
  model.SolutionModified = true;
  return result;
}

}  // namespace vestrado
