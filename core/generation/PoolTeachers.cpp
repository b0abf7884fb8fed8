/*
 * Manages the teachers that sessions with an open teacher (teacher equal to AnyIndex) take from
 * teacher pools. A pool row has 10 positions, each naming a teacher in PR with a capacity NGR and
 * a used count, both read as signed bytes. AssignPoolTeachers clears the unplaced choices of the
 * sessions concerned, then gives each assignment the teacher it already has in the timetable or
 * the first pool position with room left; ShareChosenTeacher copies that choice to the unplaced
 * sessions of the assignment. DropPoolTeacher and GiveRingPoolUsesBack return a use only when no
 * session of the assignment still holds that teacher.
 */
#include "core/generation/PoolTeachers.h"

#include <cstdint>
#include <vector>

#include "core/generation/RingRelations.h"
#include "core/model/Lookups.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The bytes are read as signed, so 255 reads as -1.
int SignedCount(std::uint8_t value) { return static_cast<std::int8_t>(value); }

TeacherPool* PoolRow(Model& model, int row) {
  // The row must lie inside both PoolCount and the vector.
  if (row < 0 || row >= model.PoolCount || row >= static_cast<int>(model.TeacherPools.size())) return nullptr;
  return &model.TeacherPools[static_cast<std::size_t>(row)];
}

int TeacherOfPosition(const Model& model, const TeacherPool& pool, int p) {
  return FindEntity(model, EntityKind::Teacher, std::string_view(pool.PR[p]), -1);
}

bool AssignmentHoldsTeacher(const Model& model, int assignment, int teacher) {
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session& s = *model.SessionAt(j);
    if (s.assignment == assignment && s.teacher == AnyIndex && s.chosenTeacher == teacher) return true;
  }
  return false;
}

// The chosen teacher of a placed session of the assignment, or NoneIndex.
int PlacedAssignmentTeacher(const Model& model, int assignment) {
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session& s = *model.SessionAt(j);
    // Only placed sessions with an open teacher and a real chosen teacher count, and the first one
    // found wins.
    if (s.assignment == assignment && s.Placed() && s.teacher == AnyIndex && IsEntityIndex(s.chosenTeacher)) {
      return s.chosenTeacher;
    }
  }
  return NoneIndex;
}

// The sessions that the pool choice for the ring of `session` concerns.
bool IsCandidate(const Model& model, const Session& candidate, int assignment, int connection) {
  if (candidate.assignment < 0) return false;
  // Without a connection, only sessions of the same assignment are concerned; with one, every
  // session whose assignment key has that NCON is.
  if (connection == NoneIndex) return candidate.assignment == assignment;
  const AssignmentKey* key = model.AssignmentKeyAt(candidate.assignment);
  return key != nullptr && key->NCON == connection;
}

}  // namespace

int PoolPositionOf(const Model& model, int poolRow, int teacher) {
  // Returns -1 for a row out of range, a teacher that is not an entity, or a teacher found at no
  // position.
  if (poolRow < 0 || poolRow >= model.PoolCount || !IsEntityIndex(teacher)) return -1;
  const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(poolRow)];
  for (int p = 0; p < 10; ++p) {
    if (TeacherOfPosition(model, pool, p) == teacher) return p;
  }
  return -1;
}

void DropPoolTeacher(Model& model, int session) {
  Session* s = model.SessionAt(session);
  if (s == nullptr) return;
  const int teacher = s->chosenTeacher;
  // The choice is cleared before any check, so it is dropped even when no use goes back.
  s->chosenTeacher = NoneIndex;
  if (s->teacher != AnyIndex || !IsEntityIndex(teacher) || s->assignment < 0) return;
  // Another session of the assignment keeps the teacher, so its use stays counted.
  if (AssignmentHoldsTeacher(model, s->assignment, teacher)) return;
  TeacherPool* pool = PoolRow(model, s->poolRow);
  if (pool == nullptr) return;
  // Only the first position naming the teacher with a positive count gives one use back.
  for (int p = 0; p < 10; ++p) {
    if (TeacherOfPosition(model, *pool, p) == teacher && SignedCount(pool->used[p]) > 0) {
      --pool->used[p];
      return;
    }
  }
}

void ShareChosenTeacher(Model& model, int assignment, int teacher) {
  for (int j = 0; j <= model.LastSession; ++j) {
    Session& s = *model.SessionAt(j);
    // Placed sessions and sessions already holding the teacher are left as they are.
    if (s.assignment != assignment || s.Placed() || s.chosenTeacher == teacher) continue;
    // Set first, so that the old teacher's use goes back only when no other
    // session of the assignment keeps it.
    const int old = s.chosenTeacher;
    s.chosenTeacher = teacher;
    if (IsEntityIndex(old) && s.teacher == AnyIndex) {
      // DropPoolTeacher clears chosenTeacher, so the new teacher is put back after it.
      const int keep = s.chosenTeacher;
      s.chosenTeacher = old;
      DropPoolTeacher(model, j);
      s.chosenTeacher = keep;
    }
  }
}

void GiveRingPoolUsesBack(Model& model, int ring) {
  std::vector<int> members;
  // Nothing is returned when the ring cannot be collected.
  if (!CollectRing(model, ring, members)) return;
  for (int m : members) {
    const Session& s = *model.SessionAt(m);
    if (s.assignment >= 0 && s.teacher == AnyIndex && !s.Placed()) DropPoolTeacher(model, m);
  }
}

bool AssignPoolTeachers(Model& model, int session, int attempt) {
  const Session* own = model.SessionAt(session);
  if (own == nullptr || own->assignment < 0) return false;
  // No other choice is offered after the first attempt: the caller then runs
  // its best attempt again, which this choice always serves.
  if (attempt != 0) return false;
  const int assignment = own->assignment;
  const AssignmentKey* ownKey = model.AssignmentKeyAt(assignment);
  const int connection = ownKey != nullptr ? ownKey->NCON : NoneIndex;

  for (int j = 0; j <= model.LastSession; ++j) {
    Session& c = *model.SessionAt(j);
    if (!IsCandidate(model, c, assignment, connection) || c.Placed()) continue;
    // Sessions with a flexible connection are reset only when their ring matches the ring being
    // placed.
    if (c.NCONFLEX != NoneIndex && !EquivalentRings(model, j, session)) continue;
    if (c.room == AnyIndex) c.chosenRoom = NoneIndex;
    if (c.teacher == AnyIndex) DropPoolTeacher(model, j);
  }

  for (int j = 0; j <= model.LastSession; ++j) {
    Session& c = *model.SessionAt(j);
    if (!IsCandidate(model, c, assignment, connection) || c.teacher < AnyIndex) continue;
    // An open session that already has a teacher, possibly one shared earlier in this loop, is
    // left alone, so each assignment takes at most one pool use per call.
    if (c.teacher == AnyIndex && IsEntityIndex(c.chosenTeacher)) continue;
    // A teacher already teaching the assignment in the timetable stays its
    // teacher: choosing another would leave the placed sessions under a
    // teacher whose timetable does not hold them.
    const int placedTeacher = PlacedAssignmentTeacher(model, c.assignment);
    if (placedTeacher != NoneIndex) {
      ShareChosenTeacher(model, c.assignment, placedTeacher);
      continue;
    }
    TeacherPool* pool = PoolRow(model, c.poolRow);
    if (pool == nullptr) continue;
    for (int p = 0; p < 10; ++p) {
      const int teacher = TeacherOfPosition(model, *pool, p);
      // For example, with NGR 2 and used 2 the position is full and the next one is tried.
      if (teacher < 0 || SignedCount(pool->used[p]) >= SignedCount(pool->NGR[p])) continue;
      ++pool->used[p];
      ShareChosenTeacher(model, c.assignment, teacher);
      break;
    }
  }
  // True even when no pool row or free position was found.
  return true;
}

}  // namespace vestrado
