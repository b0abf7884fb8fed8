#pragma once
// Where the members of a ring stand and what they occupy, as the search sees
// them: a member starts at the ring's start slot moved by its offset and part
// (in session units), and the half-hours checked for it (its span) run from
// there to the end of its session.

#include <cstddef>
#include <cstdint>

#include "core/model/Model.h"
#include "core/model/Placement.h"

namespace vestrado {

// Slot of a member of a ring started at startSlot: start + unit x (offset + part).
inline int MemberSlot(const Model& model, const Session& member, int startSlot) {
  return startSlot + SessionUnit(model) * (member.offset + member.part);
}
// Slot that the condition checks use: start + unit x offset (the part is not
// added, so every part of a split session is checked from the session's start).
inline int CheckSlot(const Model& model, const Session& member, int startSlot) {
  return startSlot + SessionUnit(model) * member.offset;
}
// Half-hours checked for a member: its length when above one unit, else the
// rest of its session, (count - part) units.
inline int MemberSpan(const Model& model, const Session& member) {
  const int unit = SessionUnit(model);
  if (member.length > unit) return member.length;
  return (member.count - member.part) * unit;
}

inline bool IsFiller(const Session& session) { return session.assignment < 0; }
inline bool IsFixedOrSearched(const Session& session) {
  return (session.flags & (SessionFixed | SessionPlacedByRun)) != 0;
}

// The occupancy cells of an entity over the week; nothing when the index
// names no entity or the entity has no occupancy covering the week. Inline:
// the evaluation asks for them at every member of every slot.
inline const std::int32_t* OccupancyCells(const Model& model, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return nullptr;
  const Entity* e = model.EntityAt(kind, index);
  if (e == nullptr || model.SlotCount() <= 0 || e->occupancy.size() < static_cast<std::size_t>(model.SlotCount())) {
    return nullptr;
  }
  return e->occupancy.data();
}
std::int32_t* OccupancyCells(Model& model, EntityKind kind, int index);
// The availability grid of an entity over the week; nothing likewise.
inline const char* GridCells(const Model& model, EntityKind kind, int index) {
  if (!IsEntityIndex(index)) return nullptr;
  const Entity* e = model.EntityAt(kind, index);
  if (e == nullptr || model.SlotCount() <= 0 || e->grid.size() < static_cast<std::size_t>(model.SlotCount())) {
    return nullptr;
  }
  return e->grid.data();
}

// The first of the candidates that names an entity; NoneIndex when none does.
inline int FirstEntity(std::int32_t a, std::int32_t b = NoneIndex, std::int32_t c = NoneIndex) {
  if (IsEntityIndex(a)) return a;
  if (IsEntityIndex(b)) return b;
  if (IsEntityIndex(c)) return c;
  return NoneIndex;
}

// Calls visit(index) for every member of the ring of session, starting with
// it and following the next links. A ring that does not come back to its
// start within LastSession + 1 steps, or leaves the sessions, stops the walk;
// false then. visit may return false to stop early (the walk then gives true).
template <typename Visit>
bool ForEachRingMember(const Model& model, int session, Visit&& visit) {
  if (session < 0 || session > model.LastSession || model.SessionAt(session) == nullptr) return false;
  int current = session;
  for (int steps = 0; steps <= model.LastSession; ++steps) {
    if (!visit(current)) return true;
    const int next = model.SessionAt(current)->next;
    if (next == session) return true;
    if (next < 0 || next > model.LastSession || model.SessionAt(next) == nullptr) return false;
    current = next;
  }
  return false;
}

}  // namespace vestrado
