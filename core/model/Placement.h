#pragma once
// Sessions reach the timetable only through these functions: a ring is
// placed at a start slot or taken off as a whole. Placing writes the members'
// indices into the occupancies of their groups, teachers and rooms; removing
// frees those cells again (-1 in groups, -2 in teachers and rooms; any
// negative cell is free). Rings come from files too, so every ring walk is
// bounded by the number of sessions and checks each next index: a broken ring
// is refused, never followed forever.

#include <vector>

#include "core/model/Model.h"
#include "core/model/RingMembers.h"

namespace vestrado {

// Half-hours per session unit: 2, or 1 in half-hour mode.
inline int SessionUnit(const Model& model) { return model.HalfHourMode != 0 ? 1 : 2; }

// True for a group, teacher or room index (0..29997); false for the
// sentinels NoneIndex and AnyIndex and for negative values.
inline bool IsEntityIndex(int index) { return index >= 0 && index < AnyIndex; }

// The entity whose occupancy a session writes: group 2, else the group;
// teacher 2, else the teacher, else the chosen teacher when the teacher is
// still to be chosen ("*"); room 2, else the room, else the chosen room when
// the room is "*". NoneIndex when the session has none. A chosen teacher or
// room outlives the "*" it was chosen for (a data edit that empties the
// field, a room lent to a member of the ring): it takes no cell then. Every
// reader and writer of the occupancies names the session's entities through
// these, so that the cells follow the sessions.
inline int EffectiveGroup(const Session& session) {
  return IsEntityIndex(session.group2) ? session.group2 : IsEntityIndex(session.group) ? session.group : NoneIndex;
}
inline int EffectiveTeacher(const Session& session) {
  if (IsEntityIndex(session.teacher2)) return session.teacher2;
  if (IsEntityIndex(session.teacher)) return session.teacher;
  return session.teacher == AnyIndex && IsEntityIndex(session.chosenTeacher) ? session.chosenTeacher : NoneIndex;
}
inline int EffectiveRoom(const Session& session) {
  if (IsEntityIndex(session.room2)) return session.room2;
  if (IsEntityIndex(session.room)) return session.room;
  return session.room == AnyIndex && IsEntityIndex(session.chosenRoom) ? session.chosenRoom : NoneIndex;
}
inline int EffectiveEntity(const Session& session, EntityKind kind) {
  return kind == EntityKind::Teacher ? EffectiveTeacher(session)
         : kind == EntityKind::Group ? EffectiveGroup(session)
                                     : EffectiveRoom(session);
}

// The members of the ring of `session`, in ring order starting with it.
// False, with `members` empty, when the ring is broken: `session` or a next
// index lies outside 0..LastSession, or the walk does not come back to
// `session` within as many steps as there are sessions.
bool CollectRing(const Model& model, int session, std::vector<int>& members);

// True when b is reached walking the ring of a (a == b included); false for
// indices outside 0..LastSession and when either is a ring of its own.
bool SameRing(const Model& model, int a, int b);

// The start slot of the ring as PlaceRing takes it: the head's start slot
// less the head's own offset. -1 when the ring is unplaced or broken. A
// caller that takes a ring off to put it back later keeps this value, not
// what RemoveRing returns.
int RingStartSlot(const Model& model, int session);

// Places the ring of `session` with start slot `slot`: every member that is
// not a filler goes to slot + unit x (offset + part), the head first. When
// the head cannot take a cell the ring is taken off again and the result is
// false; a later member that collides leaves that cell to its occupant.
// False too, changing nothing, for a slot outside the week or a broken ring.
// Sets SolutionModified whenever it places anything.
bool PlaceRing(Model& model, int session, int slot);

// Writes one session into the occupancies for a ring start slot `slot`;
// cells on a later day than `slot` are not written. False when `session`
// lies outside 0..LastSession or its ring is broken, and (after taking the
// ring off) when `first` is set and a cell holds another ring.
bool PlaceSessionCells(Model& model, int session, int slot, bool first);

// Takes the ring of `session` off the timetable and returns the start slot
// that its first non-filler member, walking from `session`, had (-1 when the
// ring was not placed). A broken ring is left as it is and gives -1.
// Sets SolutionModified.
int RemoveRing(Model& model, int session);

// PlaceRing, RingStartSlot and RemoveRing of a ring loaded already (with
// findHead for the first two), for a caller that handles the same ring
// several times: false or -1, changing nothing, for a ring that did not load.
bool PlaceLoadedRing(Model& model, const RingMembers& ring, int slot);
int LoadedRingStartSlot(const Model& model, const RingMembers& ring);
int RemoveLoadedRing(Model& model, const RingMembers& ring);

// Frees every cell of the week that holds a member of the ring of `session`
// in the session's occupancies and unplaces the session; returns
// `slotSoFar`, or the session's own start slot when `slotSoFar` is negative.
// -1 (and no change) for a session outside 0..LastSession or a broken ring.
int RemoveSessionCells(Model& model, int session, int slotSoFar);

// Whether the subject of `session` is taught to its group on neighbouring
// days, for the session starting at `slot`: 0 broken, 1 tolerable, 2 met or
// not applicable. mode 0 never tests; 1 and 2 are the strictness levels of
// the search. `advancedGeneration` is the search option of that name.
int AlternationState(const Model& model, const Session& session, int slot, int mode,
                     bool advancedGeneration);

}  // namespace vestrado
