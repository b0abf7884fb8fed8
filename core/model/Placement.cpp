#include "core/model/Placement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vestrado {

namespace {

constexpr std::int32_t FreedGroupCell = -1;
constexpr std::int32_t FreedCell = -2;  // teacher and room cells freed by a removal

using Ring = RingMembers;

bool ValidSession(const Model& m, int i) { return i >= 0 && i <= m.LastSession && m.SessionAt(i) != nullptr; }

// The occupancy of an entity, or nothing when the index names none or the
// entity has no occupancy covering the week.
std::int32_t* OccupancyOf(Model& m, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return nullptr;
  Entity* e = m.EntityAt(kind, index);
  if (e == nullptr || m.SlotCount() <= 0 ||
      e->occupancy.size() < static_cast<std::size_t>(m.SlotCount())) {
    return nullptr;
  }
  return e->occupancy.data();
}

// Unrolled at each call: placing and removing ask it for every member.
template <typename... Candidates>
int FirstEntityIndex(Candidates... candidates) {
  int found = NoneIndex;
  (void)((IsEntityIndex(candidates) && (found = candidates, true)) || ...);
  return found;
}

// The occupancies a member writes: its group's, teacher's and room's
// (nothing where it names none).
using WrittenOccupancies = std::array<std::int32_t*, 3>;

// The week's figures a placing at one start slot needs for every member,
// worked out once for the ring (a division among them).
struct PlacingSlot {
  PlacingSlot(const Model& m, int start)
      : slot(start), perDay(m.SlotsPerDay()), unit(SessionUnit(m)),
        dayEnd(perDay > 0 ? std::min(m.SlotCount(), (start / perDay + 1) * perDay) : 0) {}
  int slot;
  int perDay;
  int unit;
  int dayEnd;  // a session never runs on into the next day
};

bool PlaceCells(Model& m, Session& s, int i, const PlacingSlot& at, bool first, const Ring& ring,
                const WrittenOccupancies& occupancies);

// The occupancies a removal has already freed of the ring's cells: once
// scanned, an occupancy holds no cell of the ring any more, so the members
// that share a group, teacher or room need not scan it again. A ring of many
// members meets many occupancies: they are kept in a small hash table, the
// first few in a list.
class ScannedOccupancies {
 public:
  bool Contains(const std::int32_t* occupancy) const {
    if (count_ <= ListSize) {
      return std::find(list_.begin(), list_.begin() + count_, occupancy) != list_.begin() + count_;
    }
    for (std::size_t k = Home(occupancy);; k = (k + 1) % table_.size()) {
      if (table_[k] == occupancy) return true;
      if (table_[k] == nullptr) return false;
    }
  }
  void Add(const std::int32_t* occupancy) {
    if (count_ >= TableLimit) return;  // a full table only costs rescans
    if (count_ < ListSize) {
      list_[count_++] = occupancy;
      return;
    }
    if (count_ == ListSize) {
      table_.fill(nullptr);
      for (const std::int32_t* kept : list_) Insert(kept);
    }
    Insert(occupancy);
    ++count_;
  }

 private:
  static constexpr std::size_t ListSize = 8;
  static constexpr std::size_t TableLimit = 96;
  static std::size_t Home(const std::int32_t* occupancy) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(occupancy) >> 4) * 0x9E3779B97F4A7C15ULL >> 57);
  }
  void Insert(const std::int32_t* occupancy) {
    std::size_t k = Home(occupancy);
    while (table_[k] != nullptr) k = (k + 1) % table_.size();
    table_[k] = occupancy;
  }
  std::array<const std::int32_t*, ListSize> list_;  // written before read
  std::array<const std::int32_t*, 128> table_;      // filled when the list overflows
  std::size_t count_ = 0;
};

// Frees the cells of an occupancy that hold a session of a ring on the
// consecutive sessions low .. low + size - 1: one unsigned comparison per
// cell (free cells, negative, wrap far above the ring), which the compiler
// turns into vector instructions, the wider ones where the processor has them.
// Sixteen cells a step: a step of one vector spent a third of its
// instructions on the loop itself.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void FreeConsecutive(std::int32_t* occupancy, int cells, std::uint32_t low, std::uint32_t size, std::int32_t freed) {
  const auto freeCell = [&](int cell) {
    const std::int32_t v = occupancy[cell];
    occupancy[cell] = static_cast<std::uint32_t>(v) - low < size ? freed : v;
  };
  constexpr int Step = 16;
  int cell = 0;
  for (; cell + Step <= cells; cell += Step) {
    for (int k = 0; k < Step; ++k) freeCell(cell + k);
  }
  for (; cell < cells; ++cell) freeCell(cell);
}

// The occupancy of entity `index` among `entities` (of the given capacity)
// when it covers the week of `week` cells; nothing otherwise (OccupancyOf,
// with the week and the kind settled by the caller).
std::int32_t* WeekOccupancy(std::vector<Entity>& entities, int capacity, int index, std::size_t week) {
  if (!IsEntityIndex(index) || index >= capacity || static_cast<std::size_t>(index) >= entities.size()) return nullptr;
  std::vector<std::int32_t>& occupancy = entities[static_cast<std::size_t>(index)].occupancy;
  return occupancy.size() < week ? nullptr : occupancy.data();
}

// Frees, once per occupancy, every cell of the week that holds a member of
// the ring.
class RingCellsFreeing {
 public:
  RingCellsFreeing(Model& m, const Ring& ring) : m_(m), ring_(ring), cells_(m.SlotCount()) {}

  // The occupancies that session s writes, its group's, both its teachers'
  // and both its rooms': teachers and rooms free the reassigned entity and
  // the own one, so that a reassignment made while the ring was placed
  // leaves nothing behind.
  void FreeOccupanciesOf(const Session& s) {
    if (cells_ <= 0) return;
    const auto week = static_cast<std::size_t>(cells_);
    Free(WeekOccupancy(m_.Groups, m_.GroupCapacity, FirstEntityIndex(s.group2, s.group), week), FreedGroupCell);
    // Few sessions name a second teacher or room: those are looked up only where named.
    if (IsEntityIndex(s.teacher2)) Free(WeekOccupancy(m_.Teachers, m_.TeacherCapacity, s.teacher2, week), FreedCell);
    Free(WeekOccupancy(m_.Teachers, m_.TeacherCapacity, FirstEntityIndex(s.teacher, s.chosenTeacher), week),
         FreedCell);
    if (IsEntityIndex(s.room2)) Free(WeekOccupancy(m_.Rooms, m_.RoomCapacity, s.room2, week), FreedCell);
    Free(WeekOccupancy(m_.Rooms, m_.RoomCapacity, FirstEntityIndex(s.room, s.chosenRoom), week), FreedCell);
  }

 private:
  // Inlined at each of its calls: most of them find the occupancy named by
  // no one or scanned already.
  [[gnu::always_inline]] void Free(std::int32_t* occupancy, std::int32_t freed) {
    if (occupancy == nullptr || scanned_.Contains(occupancy)) return;
    scanned_.Add(occupancy);
    if (ring_.Consecutive()) {
      FreeConsecutive(occupancy, cells_, static_cast<std::uint32_t>(ring_.Low()), static_cast<std::uint32_t>(ring_.Size()),
                      freed);
      return;
    }
    for (int cell = 0; cell < cells_; ++cell) {
      if (occupancy[cell] >= 0 && ring_.Contains(occupancy[cell])) occupancy[cell] = freed;
    }
  }

  Model& m_;
  const Ring& ring_;
  const int cells_;
  ScannedOccupancies scanned_;
};

// Unplaces member s of the ring and frees its occupancies; returns
// `slotSoFar`, or the member's own start slot when `slotSoFar` is negative.
int RemoveCells(Model& m, Session& s, int slotSoFar, RingCellsFreeing& freeing) {
  ++m.OccupancyVersion;
  ++m.OccupancyPlacements;
  s.cellStamp = static_cast<std::uint32_t>(m.OccupancyVersion);
  m.StampLog[m.OccupancyVersion % Model::StampLogSize] = static_cast<std::int32_t>(&s - m.Sessions.data());
  int result = slotSoFar < 0 ? s.startSlot : slotSoFar;
  if (result < 0) result = -1;
  s.startSlot = -1;
  freeing.FreeOccupanciesOf(s);
  return result;
}

// An index that names an entity whose occupancy does not cover the week:
// such an entity cannot take a session (it would read as free under any
// number of them).
bool LacksOccupancy(const Model& m, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return false;
  const Entity* e = m.EntityAt(kind, index);
  return e != nullptr && e->occupancy.size() < static_cast<std::size_t>(m.SlotCount());
}

// True when a member of the ring names such an entity: nothing of the
// ring is placed then.
bool RingLacksOccupancy(const Model& m, const Ring& ring) {
  for (int member : ring.Order()) {
    const Session& s = *m.SessionAt(member);
    if (s.assignment < 0) continue;
    if (LacksOccupancy(m, EntityKind::Group, EffectiveGroup(s)) ||
        LacksOccupancy(m, EntityKind::Teacher, EffectiveTeacher(s)) ||
        LacksOccupancy(m, EntityKind::Room, EffectiveRoom(s))) {
      return true;
    }
  }
  return false;
}


WrittenOccupancies OccupanciesOf(Model& m, const Session& s) {
  return {OccupancyOf(m, EntityKind::Group, EffectiveGroup(s)), OccupancyOf(m, EntityKind::Teacher, EffectiveTeacher(s)),
          OccupancyOf(m, EntityKind::Room, EffectiveRoom(s))};
}

// OccupanciesOf for a week of at least one cell, found with one look at
// each entity; false when a member names an entity that lacks an occupancy
// (see LacksOccupancy).
bool FindWrittenOccupancies(Model& m, const Session& s, WrittenOccupancies& occupancies) {
  const std::size_t week = static_cast<std::size_t>(m.SlotCount());
  const int indices[] = {EffectiveGroup(s), EffectiveTeacher(s), EffectiveRoom(s)};
  constexpr EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
  for (std::size_t k = 0; k < occupancies.size(); ++k) {
    occupancies[k] = nullptr;
    if (!IsEntityIndex(indices[k])) continue;
    Entity* e = m.EntityAt(kinds[k], indices[k]);
    if (e == nullptr) continue;
    if (e->occupancy.size() < week) return false;
    occupancies[k] = e->occupancy.data();
  }
  return true;
}

// The session i is a member of the ring (its callers load the ring from it
// or walk the loaded ring).
bool PlaceCells(Model& m, Session& s, int i, const PlacingSlot& at, bool first, const Ring& ring,
                const WrittenOccupancies& occupancies) {
  ++m.OccupancyVersion;
  ++m.OccupancyPlacements;
  s.cellStamp = static_cast<std::uint32_t>(m.OccupancyVersion);
  m.StampLog[m.OccupancyVersion % Model::StampLogSize] = i;
  if (at.perDay <= 0) return false;
  const int start = (s.offset + s.part) * at.unit + at.slot;
  s.startSlot = start;
  const int from = std::max(start, 0);
  const int to = std::min(start + static_cast<int>(s.length), at.dayEnd);
  // The occupancies it names, in their order: most members name two or three.
  std::array<std::int32_t*, 3> named;  // written before read
  std::size_t count = 0;
  for (std::int32_t* occupancy : occupancies) {
    if (occupancy != nullptr) named[count++] = occupancy;
  }
  for (int cell = from; cell < to; ++cell) {
    for (std::size_t k = 0; k < count; ++k) {
      std::int32_t* occupancy = named[k];
      const std::int32_t occupant = occupancy[cell];
      if (occupant < 0 || ring.Contains(occupant)) {
        occupancy[cell] = i;
      } else if (first) {
        RemoveLoadedRing(m, ring);
        return false;
      }
    }
  }
  return true;
}

}  // namespace



bool CollectRing(const Model& m, int session, std::vector<int>& members) {
  members.clear();
  if (!ValidSession(m, session)) return false;
  int current = session;
  for (int steps = 0; steps <= m.LastSession; ++steps) {
    members.push_back(current);
    const int next = m.SessionAt(current)->next;
    if (next == session) return true;
    if (!ValidSession(m, next)) break;
    current = next;
  }
  members.clear();
  return false;
}

bool SameRing(const Model& m, int a, int b) {
  if (!ValidSession(m, a) || !ValidSession(m, b)) return false;
  if (a == b) return true;
  if (m.SessionAt(a)->next == a || m.SessionAt(b)->next == b) return false;
  int current = m.SessionAt(a)->next;
  for (int steps = 0; steps <= m.LastSession && ValidSession(m, current); ++steps) {
    if (current == b) return true;
    if (current == a) return false;
    current = m.SessionAt(current)->next;
  }
  return false;
}

int RingStartSlot(const Model& m, int session) {
  Ring ring;
  if (!ring.Load(m, session, true)) return -1;
  return LoadedRingStartSlot(m, ring);
}

int LoadedRingStartSlot(const Model& m, const RingMembers& ring) {
  if (ring.Size() == 0) return -1;
  const Session& head = *m.SessionAt(ring.Head());
  if (head.assignment < 0 || head.startSlot < 0) return -1;
  return head.startSlot - (head.offset + head.part) * SessionUnit(m);
}

namespace {

// PlaceRing of a loaded ring, with room for the occupancies of each member
// in `written`, in ring order.
bool PlaceMembers(Model& m, const Ring& ring, int slot, WrittenOccupancies* written) {
  const std::span<const int> order = ring.Order();
  // The occupancies of every member looked up once: nothing of the ring is
  // placed when a member names an entity that lacks one.
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Session& s = *m.SessionAt(order[k]);
    if (s.assignment >= 0 && !FindWrittenOccupancies(m, s, written[k])) return false;
  }
  const int head = ring.Head();
  // Walk from the head: it alone may refuse the placement.
  const auto start = static_cast<std::size_t>(std::find(order.begin(), order.end(), head) - order.begin());
  bool placed = true;
  const PlacingSlot at(m, slot);
  const auto next = [&](std::size_t k) { return k + 1 == order.size() ? 0 : k + 1; };
  for (std::size_t n = 0, k = start < order.size() ? start : 0; n < order.size(); ++n, k = next(k)) {
    const int member = order[k];
    Session& s = *m.SessionAt(member);
    if (s.assignment < 0) continue;  // filler cell of a connection grid
    if (!PlaceCells(m, s, member, at, member == head, ring, written[k])) {
      placed = false;
      break;
    }
  }
  m.SolutionModified = true;
  return placed;
}

}  // namespace

bool PlaceRing(Model& m, int session, int slot) {
  if (slot < 0 || slot >= m.SlotCount()) return false;
  Ring ring;
  if (!ring.Load(m, session, true)) return false;
  return PlaceLoadedRing(m, ring, slot);
}

bool PlaceLoadedRing(Model& m, const RingMembers& ring, int slot) {
  if (slot < 0 || slot >= m.SlotCount() || ring.Size() == 0) return false;
  // The room for the members' occupancies is taken from the heap only for
  // a ring of many members.
  constexpr std::size_t InlineMembers = 32;
  if (ring.Size() <= InlineMembers) {
    std::array<WrittenOccupancies, InlineMembers> written;  // written before read
    return PlaceMembers(m, ring, slot, written.data());
  }
  std::vector<WrittenOccupancies> written(ring.Size());
  return PlaceMembers(m, ring, slot, written.data());
}

bool PlaceSessionCells(Model& m, int session, int slot, bool first) {
  Ring ring;
  if (!ring.Load(m, session) || RingLacksOccupancy(m, ring)) return false;
  Session& s = *m.SessionAt(session);
  return PlaceCells(m, s, session, PlacingSlot(m, slot), first, ring, OccupanciesOf(m, s));
}

int RemoveRing(Model& m, int session) {
  Ring ring;
  if (!ring.Load(m, session)) return -1;
  return RemoveLoadedRing(m, ring);
}

int RemoveSessionCells(Model& m, int session, int slotSoFar) {
  Ring ring;
  if (!ring.Load(m, session)) return -1;
  RingCellsFreeing freeing(m, ring);
  return RemoveCells(m, *m.SessionAt(session), slotSoFar, freeing);
}

namespace {

int RemoveMembers(Model& m, const RingMembers& ring, RingCellsFreeing& freeing) {
  int slot = -1;
  for (int member : ring.Order()) {
    Session& s = *m.SessionAt(member);
    if (s.assignment >= 0) slot = RemoveCells(m, s, slot, freeing);
  }
  m.SolutionModified = true;
  return slot;
}

}  // namespace

int RemoveLoadedRing(Model& m, const RingMembers& ring) {
  if (ring.Size() == 0) return -1;
  RingCellsFreeing freeing(m, ring);
  return RemoveMembers(m, ring, freeing);
}


}  // namespace vestrado
