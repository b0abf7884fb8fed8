/*
 * Judges whether a session, or the pending free text, can go at a slot, and collects the rings it
 * would displace. Each verdict is packed as bits * 256 plus the number of leading entries in the
 * displacement list. Occupant reads entity occupancy cells, and the helpers test same-day repeats,
 * breaks, building changes and the teacher's daily load. A fixed or run-placed occupant ends an
 * evaluation at once with VerdictFixedDisplaced. EvaluatePlacement may call ChooseRoom, which can
 * ask the user through host.
 */
#include "core/editing/PlacementChecks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/editing/PlacementCheckParts.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"

namespace vestrado {

// -1 marks a free entry.
void ClearDisplacementList(DisplacementList& list) { list.fill(-1); }

// Counts only the leading filled entries: {5, 9, -1, 7} gives 2.
int DisplacementCount(const DisplacementList& list) {
  int n = 0;
  while (n < DisplacementEntries && list[static_cast<std::size_t>(n)] >= 0) ++n;
  return n;
}

namespace placement {

bool RingListed(const Model& model, const DisplacementList& list, int session, int among) {
  for (int e = 0; e < among; ++e) {
    const int listed = list[static_cast<std::size_t>(e)];
    if (listed >= 0 && SameRing(model, listed, session)) return true;
  }
  return false;
}

bool AddRing(const Model& model, DisplacementList& list, int session) {
  // Duplicates are looked for only among the first 10 entries, but any free entry among the first
  // DisplacementRecorded is filled; a false means listed or full alike.
  if (RingListed(model, list, session, 10)) return false;
  for (int e = 0; e < DisplacementRecorded; ++e) {
    if (list[static_cast<std::size_t>(e)] < 0) {
      list[static_cast<std::size_t>(e)] = session;
      return true;
    }
  }
  return false;
}

// The occupant of a cell, -1 when the entity has no occupancy or the cell is free.
int Occupant(const Model& model, EntityKind kind, int index, int cell) {
  const std::int32_t* cells = OccupancyCells(model, kind, index);
  if (cells == nullptr || cell < 0 || cell >= model.SlotCount()) return -1;
  // Negative stored values count as a free cell.
  return cells[cell] >= 0 ? cells[cell] : -1;
}

}  // namespace placement

namespace {

using placement::Occupant;

bool Set(int index) { return IsEntityIndex(index); }

// The same subject for the same group already on the start day.
bool SameDay(const Model& model, const Session& s, EntityKind kind, int index, int startDay) {
  const int perDay = model.SlotsPerDay();
  // Every cell of the start day is scanned, and each occupant's whole ring is walked; the callback
  // returns false once a member matches.
  for (int cell = startDay * perDay; cell < (startDay + 1) * perDay; ++cell) {
    const int x = Occupant(model, kind, index, cell);
    if (x < 0) continue;
    bool found = false;
    ForEachRingMember(model, x, [&](int m) {
      const Session& member = *model.SessionAt(m);
      found = !IsFiller(member) && member.subject == s.subject && member.group == s.group &&
              !(s.type == 'B' && member.type == 'B');
      return !found;
    });
    if (found) return true;
  }
  return false;
}

bool CrossesBreak(const Model& model, int slotOfDay, int stretch) {
  const int perDay = model.SlotsPerDay();
  int positions[6];
  int count = 0;
  // A zero entry ends the break list; each break is doubled into a position within the day.
  while (count < 6 && model.Breaks[count] != 0) {
    positions[count] = 2 * model.Breaks[count];
    ++count;
  }
  // The session must fit into one of the stretches between breaks.
  bool fitsOne = false;
  int previous = 0;
  // Example: perDay 12, one break at position 6, stretches 6 and 6; a stretch 4 at slotOfDay 4 has
  // 4 < 6 < 8, so it crosses, while at slotOfDay 2 it ends on the break and does not.
  for (int i = 0; i <= count; ++i) {
    const int end = i < count ? positions[i] : perDay;
    if (stretch <= end - previous) fitsOne = true;
    previous = end;
  }
  // A session longer than every stretch between breaks cannot avoid one, so crossing is not
  // reported.
  if (!fitsOne) return false;
  for (int i = 0; i < count; ++i) {
    if (slotOfDay < positions[i] && positions[i] < slotOfDay + stretch) return true;
  }
  return false;
}

bool OtherBuildingAt(const Model& model, EntityKind kind, int index, int cell, std::uint8_t building) {
  const int x = Occupant(model, kind, index, cell);
  if (x < 0) return false;
  const std::uint8_t other = model.SessionAt(x)->building;
  // An occupant with building 0 never counts as another building.
  return other != 0 && other != building;
}

bool BuildingChange(const Model& model, const Session& s, EntityKind kind, int index, int start) {
  if (!Set(index)) return false;
  const int perDay = model.SlotsPerDay();
  // The cell just before the session is tested unless the session starts its day; the cell just
  // after is tested only when it lies on the same day.
  if (start % perDay > 0 && OtherBuildingAt(model, kind, index, start - 1, s.building)) return true;
  const int after = start + s.count * SessionUnit(model);
  return after / perDay == start / perDay && OtherBuildingAt(model, kind, index, after, s.building);
}

// Half-hours of the teacher's day held by sessions other than "G" that are
// not among the rings to displace.
int TeacherDayLoad(const Model& model, int teacher, int day, const DisplacementList& list) {
  const int perDay = model.SlotsPerDay();
  int load = 0;
  for (int cell = day * perDay; cell < (day + 1) * perDay; ++cell) {
    const int x = Occupant(model, EntityKind::Teacher, teacher, cell);
    if (x < 0 || model.SessionAt(x)->type == 'G') continue;
    // Rings already listed for displacement are left out, since they will leave the day.
    if (!placement::RingListed(model, list, x, DisplacementRecorded)) ++load;
  }
  return load;
}

}  // namespace

int EvaluatePlacement(Model& model, EditingHost& host, int session, int slot, DisplacementList& list) {
  const Session* found = session >= 0 && session <= model.LastSession ? model.SessionAt(session) : nullptr;
  const int perDay = model.SlotsPerDay();
  // With no session, no day length or a negative slot, the result is DoesNotFit plus the list's
  // current count.
  if (found == nullptr || perDay <= 0 || slot < 0) return VerdictDoesNotFit * 256 + DisplacementCount(list);
  const Session s = *found;
  const int start = CheckSlot(model, s, slot);
  const int stretch = MemberSpan(model, s);
  // startDay comes from the slot itself, so a start that CheckSlot pushes into a later day is
  // caught as DoesNotFit.
  const int startDay = slot / perDay;
  const int slotOfDay = start % perDay;
  int bits = 0;

  if (s.type != 'G') {
    // The entity to compare is the first set among group2, group, teacher and a concrete room.
    EntityKind kind = EntityKind::Group;
    int index = NoneIndex;
    if (Set(s.group2)) {
      index = s.group2;
    } else if (Set(s.group)) {
      index = s.group;
    } else if (Set(s.teacher)) {
      kind = EntityKind::Teacher;
      index = s.teacher;
    } else if (s.room >= 0 && s.room < AnyIndex) {
      kind = EntityKind::Room;
      index = s.room;
    }
    // A session without a group, teacher or room of its own has no day to
    // compare; the other tests still apply to it.
    if (index != NoneIndex && SameDay(model, s, kind, index, startDay)) bits |= VerdictSameDay;
  }
  // Example: perDay 16, slotOfDay 14, stretch 4 gives 18 > 16, so DoesNotFit.
  if (slotOfDay + stretch > perDay || start / perDay > startDay) bits |= VerdictDoesNotFit;
  if (CrossesBreak(model, slotOfDay, stretch)) bits |= VerdictOverBreak;
  if (s.building != 0) {
    const int teacher = EffectiveTeacher(s);
    if (BuildingChange(model, s, EntityKind::Teacher, teacher, start)) bits |= VerdictTeacherBuilding;
    const int group = Set(s.group2) ? s.group2 : s.group;
    if (BuildingChange(model, s, EntityKind::Group, group, start)) bits |= VerdictGroupBuilding;
  }

  const int group = Set(s.group2) ? s.group2 : s.group;
  // An AnyIndex teacher is checked under the chosen teacher.
  const int teacher = Set(s.teacher2) ? s.teacher2 : Set(s.teacher) ? s.teacher
                                                   : s.teacher == AnyIndex ? s.chosenTeacher
                                                                           : NoneIndex;
  const int room = Set(s.room2) ? s.room2 : Set(s.room) ? s.room : NoneIndex;
  const std::pair<EntityKind, int> occupancies[] = {
      {EntityKind::Group, group}, {EntityKind::Teacher, teacher}, {EntityKind::Room, room}};
  for (int p = start; p < start + stretch && p < model.SlotCount(); ++p) {
    // Cells past the start day are not scanned; these cases are already flagged DoesNotFit.
    if (p / perDay > startDay) break;
    for (const auto& [kind, index] : occupancies) {
      const int x = Occupant(model, kind, index, p);
      if (x < 0) continue;
      if ((model.SessionAt(x)->flags & (SessionFixed | SessionPlacedByRun)) != 0) {
        // The return drops the count, even though the list may already hold rings added for
        // earlier cells.
        return (bits | VerdictFixedDisplaced) * 256;
      }
      // A duplicate ring, or one beyond the list's capacity, is dropped silently.
      placement::AddRing(model, list, x);
    }
    // The room is chosen once, at the last cell, only for an "any" room without room2; it is
    // skipped when the scan stops early.
    if (p == start + stretch - 1 && !Set(s.room2) && s.room == AnyIndex) {
      if (!placement::ChooseRoom(model, host, session, start, stretch)) bits |= VerdictDoesNotFit | VerdictNoRoom;
    }
  }

  if (Set(s.teacher) && s.type != 'G') {
    const int own = Set(s.teacher2) ? s.teacher2 : s.teacher;
    const Entity* t = model.EntityAt(EntityKind::Teacher, own);
    // When no teacher entity is found the maximum is 0, so any stretch exceeds it.
    const int maximum = t != nullptr ? static_cast<std::int8_t>(t->MAXHDIA()) : 0;
    // Example: maximum 4 gives a limit of 8; a load of 6 and a stretch of 3 make 9, so
    // TeacherDayMax.
    if (TeacherDayLoad(model, own, startDay, list) + stretch > 2 * maximum) bits |= VerdictTeacherDayMax;
  }
  // Example: OverBreak alone with 3 listed rings gives VerdictOverBreak * 256 + 3.
  return bits * 256 + DisplacementCount(list);
}

int EvaluateFreeTextPlacement(const Model& model, int slot, DisplacementList& list) {
  const FreeText& text = model.Editing.PendingFreeText;
  const std::pair<EntityKind, std::string_view> codes[] = {{EntityKind::Group, FieldText(text.group)},
                                                           {EntityKind::Teacher, FieldText(text.teacher)},
                                                           {EntityKind::Room, FieldText(text.room)}};
  // Only the single slot is tested, and an empty or unknown code is skipped.
  for (const auto& [kind, code] : codes) {
    if (code.empty()) continue;
    const int index = FindEntity(model, kind, code, -1);
    const int x = index >= 0 ? Occupant(model, kind, index, slot) : -1;
    if (x < 0) continue;
    if ((model.SessionAt(x)->flags & (SessionFixed | SessionPlacedByRun)) != 0) return VerdictFixedDisplaced * 256;
    placement::AddRing(model, list, x);
  }
  // No verdict bits are given here apart from the fixed case, only the count.
  return DisplacementCount(list);
}

}  // namespace vestrado
