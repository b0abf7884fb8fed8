// The alternation of days: a subject taught to a group several times a week
// should not fall on neighbouring days.

#include <cstddef>
#include <cstdint>

#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The one occupancy whose days are scanned: the first of group 2, group,
// teacher 2, teacher, chosen teacher, room 2, room, chosen room.
const std::vector<std::int32_t>* ScannedOccupancy(const Model& m, const Session& s) {
  struct Candidate {
    EntityKind kind;
    std::int32_t index;
  };
  // The candidates are in the order that picks the scanned occupancy. A chosen teacher or room
  // counts only when the teacher or room field is "*" (AnyIndex); otherwise that entry is
  // NoneIndex and is passed over.
  const Candidate candidates[] = {
      {EntityKind::Group, s.group2},        {EntityKind::Group, s.group},
      {EntityKind::Teacher, s.teacher2},    {EntityKind::Teacher, s.teacher},
      {EntityKind::Teacher, s.teacher == AnyIndex ? s.chosenTeacher : NoneIndex}, {EntityKind::Room, s.room2},
      {EntityKind::Room, s.room},           {EntityKind::Room, s.room == AnyIndex ? s.chosenRoom : NoneIndex},
  };
  // Only the first entity that is actually named decides. If its occupancy is missing or shorter
  // than the week, the result is nullptr and later candidates are not tried. For example, with
  // group 2 unnamed and a group whose occupancy is short, no teacher or room is scanned.
  for (const Candidate& c : candidates) {
    if (!IsEntityIndex(c.index)) continue;
    const Entity* e = m.EntityAt(c.kind, c.index);
    if (e == nullptr || e->occupancy.size() < static_cast<std::size_t>(m.SlotCount())) return nullptr;
    return &e->occupancy;
  }
  return nullptr;
}

// Whether a cell of the day holds a ring with a member of the same subject
// and group as s.
bool DayHoldsSubject(const Model& m, const std::vector<std::int32_t>& occupancy, int day,
                     const Session& s) {
  const int perDay = m.SlotsPerDay();
  std::vector<int> members;
  // Day d covers cells d × perDay up to (d + 1) × perDay − 1. With 12 slots a day, day 2 covers
  // cells 24 to 35.
  for (int cell = day * perDay; cell < (day + 1) * perDay; ++cell) {
    const std::int32_t occupant = occupancy[static_cast<std::size_t>(cell)];
    // Negative cells are free. An occupant whose ring fails to collect is skipped, so a broken
    // ring never counts as holding the subject.
    if (occupant < 0 || !CollectRing(m, occupant, members)) continue;
    for (int member : members) {
      const Session& other = *m.SessionAt(member);
      // Filler members (negative assignment) are ignored. Only the plain group field is compared,
      // not group 2.
      if (other.assignment >= 0 && other.subject == s.subject && other.group == s.group) return true;
    }
  }
  return false;
}

// Counts the sessions of the assignment that have a start slot. The scan stops at the first index
// with no session.
int PlacedSessionsOf(const Model& m, int assignment) {
  int placed = 0;
  for (int i = 0; i <= m.LastSession; ++i) {
    const Session* other = m.SessionAt(i);
    if (other == nullptr) break;
    if (other->assignment == assignment && other->startSlot >= 0) ++placed;
  }
  return placed;
}

}  // namespace

int AlternationState(const Model& m, const Session& s, int slot, int mode, bool advancedGeneration) {
  const std::vector<std::int32_t>* occupancy = ScannedOccupancy(m, s);
  // With no scanned occupancy, the result is 1 (tolerable), not 2.
  if (occupancy == nullptr) return 1;

  const AssignmentKey* key = s.assignment >= 0 ? m.AssignmentKeyAt(s.assignment) : nullptr;
  const int weekly = key != nullptr ? key->weeklySessions : 0;
  const int days = m.Days;
  // Cases exempt from the test. Examples: 5 days with 4 weekly sessions give 5 − 4 = 1 < 2, so 2.
  // 3 days are tested only for exactly 2 weekly sessions. Type 'G' and mode 0 are never tested.
  if (s.type == 'G' || mode == 0 || weekly < 2 || days < 3 || (days == 3 && weekly != 2) ||
      (days >= 4 && days - weekly < 2)) {
    return 2;
  }
  const int perDay = m.SlotsPerDay();
  if (slot < 0 || slot >= m.SlotCount() || perDay <= 0) return 2;
  const int day = slot / perDay;

  // With a tight week, such as 5 days and 3 sessions, a slot on a day other than the first is
  // refused in two cases: in mode 2 without advanced generation when none of the assignment is
  // placed yet, and with advanced generation when exactly one is placed.
  if (weekly == days - 2 && (advancedGeneration || mode == 2) && day != 0) {
    const int placed = PlacedSessionsOf(m, s.assignment);
    if (!advancedGeneration && placed == 0) return 0;
    if (advancedGeneration && placed == 1) return 0;
  }

  auto holds = [&](int d) { return d >= 0 && d < days && DayHoldsSubject(m, *occupancy, d, s); };
  const bool before1 = holds(day - 1);
  const bool before2 = holds(day - 2);
  const bool after1 = holds(day + 1);
  const bool after2 = holds(day + 2);
  // Broken means two held days in a row on one side, or held days on both sides. For day 2, held
  // days 1 and 0 break it, and so do held days 1 and 3.
  const bool broken = (before1 && before2) || (after1 && after2) || (before1 && after1);

  if (!advancedGeneration) {
    // Mode 2 allows no held neighbour at all. Mode 1 refuses only the broken patterns and
    // otherwise returns tolerable.
    if (mode == 2) return before1 || after1 ? 0 : 2;
    if (mode == 1) return broken ? 0 : 1;
    return 2;
  }
  // With advanced generation, one held neighbour is tolerable and none is met, whatever the mode.
  if (broken) return 0;
  return before1 || after1 ? 1 : 2;
}

}  // namespace vestrado
