#pragma once
// What the slot evaluation reads of a member of the ring it evaluates,
// besides the timetable: where the member starts from the ring's start, the
// half-hours it checks, the group, teacher and room whose cells it would
// take, and the teacher whose daily maximum it checks. The search walks the
// slots of a ring one after the other; for a ring whose evaluation has no
// effects (no room or pool teacher to choose) all of this stays as it is over
// the whole walk, whatever the child searches between its slots do, so it is
// read once for the walk (EvaluatedMembers) instead of at every member of
// every slot.

#include <cstdint>
#include <span>
#include <vector>

#include "core/generation/EvaluationCache.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Model.h"
#include "core/model/Placement.h"

namespace vestrado {

// The teacher whose daily maximum the evaluation checks for a member (the
// teacher of the lesson, not teacher 2), with that teacher's cells and daily
// maximum in half-hours; no teacher where the test does not apply.
struct DailyLimit {
  int teacher = NoneIndex;
  const std::int32_t* cells = nullptr;
  int maximum = 0;
};
inline DailyLimit DailyLimitOf(const Model& model, const Session& p) {
  const int teacher = IsEntityIndex(p.teacher) ? p.teacher : p.teacher == AnyIndex ? p.chosenTeacher : NoneIndex;
  if (!IsEntityIndex(teacher) || p.type == 'G') return {};
  const std::int32_t* cells = OccupancyCells(model, EntityKind::Teacher, teacher);
  const Entity* t = model.EntityAt(EntityKind::Teacher, teacher);
  if (cells == nullptr || t == nullptr) return {};
  return {teacher, cells, t->MAXHDIA() * 2};
}

struct MemberReads {
  int member = -1;
  Session* session = nullptr;  // nothing: no session there (the evaluation refuses it)
  int shift = 0;               // from the ring's start slot to the member's
  int span = 0;                // MemberSpan
  // The occupancies the member names as the evaluation begins, and whether a
  // pool teacher or a room is still to be chosen.
  int group = NoneIndex;
  int teacher = NoneIndex;
  int room = NoneIndex;
  bool chooseTeacher = false;
  bool chooseRoom = false;
  const std::int32_t* groupCells = nullptr;
  const std::int32_t* teacherCells = nullptr;
  const std::int32_t* roomCells = nullptr;
  // The daily maximum's teacher where it was read with the rest (for a walk
  // without effects); else the test reads it when it comes, after a pool
  // teacher may have been chosen.
  bool limitRead = false;
  DailyLimit limit;
};

// What the evaluation reads of member as it stands.
inline MemberReads ReadMember(Model& model, int member) {
  MemberReads r;
  r.member = member;
  r.session = member >= 0 && member <= model.LastSession ? model.SessionAt(member) : nullptr;
  if (r.session == nullptr) return r;
  const Session& p = *r.session;
  r.shift = MemberSlot(model, p, 0);
  r.span = MemberSpan(model, p);
  r.group = EffectiveGroup(p);
  r.teacher = EffectiveTeacher(p);
  r.room = EffectiveRoom(p);
  r.chooseTeacher = p.teacher == AnyIndex && p.chosenTeacher == NoneIndex;
  r.chooseRoom = p.room == AnyIndex && p.chosenRoom == NoneIndex;
  const Model& readOnly = model;  // read through the inline lookup
  r.groupCells = OccupancyCells(readOnly, EntityKind::Group, r.group);
  r.teacherCells = OccupancyCells(readOnly, EntityKind::Teacher, r.teacher);
  r.roomCells = OccupancyCells(readOnly, EntityKind::Room, r.room);
  return r;
}

// The members of one ring read once for a walk over its slots. The walk
// hands it to every evaluation of the ring; only a ring whose evaluation has
// no effects may be walked so.
class EvaluatedMembers {
 public:
  // A walk over the slots of ring begins: its members are read at its first
  // evaluation (most walks at the bottom evaluate no slot at all).
  void Begin(int ring) {
    ring_ = ring;
    read_ = 0;
  }
  // The members of ring, fillers left out, in the order the evaluation takes
  // them; false where they are not read for the walk (another ring, or one
  // broken): the evaluation then reads each member itself.
  bool Of(Model& model, EvaluationCache& cache, int ring, std::span<const MemberReads>& members) {
    if (ring != ring_) return false;
    if (read_ == 0) Read(model, cache);
    members = members_;
    return read_ > 0;
  }

 private:
  void Read(Model& model, EvaluationCache& cache);

  int ring_ = -1;
  int read_ = 0;  // 0 not yet, 1 read, -1 broken
  std::vector<MemberReads> members_;
};

}  // namespace vestrado
