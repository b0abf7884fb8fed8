/*
 * Makes the choices that the slot evaluation needs for a member whose teacher or room is still to
 * be chosen. ChoosePoolTeacher records one incident per run. It then reuses the teacher already
 * chosen for the assignment, turning that teacher's sessions in the span into collisions, or else
 * takes the first pool teacher with groups left and a free span and counts the use. ChooseRoom
 * resets the fit and rank columns of the shared room-choice table on each call and keeps its
 * teacher column. It then picks one room and hands it to the ring members of the same teacher.
 */
#include "core/generation/ResourceChoice.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/FixedText.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SessionText.h"
#include "core/model/Lookups.h"
#include "core/model/TextTools.h"

namespace vestrado {

namespace {

// The fit given to a room with no place count, or to a member with no given teacher: any room fits
// then.
constexpr std::int32_t AnyFit = 29999;

// A null occupancy counts as free. A cell is taken when it holds a session index (0 or more), so
// one such cell in [first, first + span) makes the span busy.
bool SpanFree(const std::int32_t* occupancy, const MemberCells& c) {
  if (occupancy == nullptr) return true;
  for (int t = c.first; t < c.first + c.span; ++t) {
    if (occupancy[t] >= 0) return false;
  }
  return true;
}

// The teacher chosen for the lowest session of the assignment that has one.
int TeacherOfAssignment(const Model& model, int assignment) {
  // Scans in session order and stops at the first missing session, so the lowest-numbered session
  // with a chosen teacher decides.
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session* s = model.SessionAt(j);
    if (s == nullptr) break;
    if (s->assignment == assignment && IsEntityIndex(s->chosenTeacher)) return s->chosenTeacher;
  }
  return NoneIndex;
}

// The sessions of the teacher in the member's span are collisions like those
// of a teacher given from the start.
int TeacherCollisions(const Model& model, int teacher, const MemberCells& c, ConflictList& conflicts) {
  const std::int32_t* occupancy = OccupancyCells(model, EntityKind::Teacher, teacher);
  if (occupancy == nullptr) return 0;
  for (int t = c.first; t < c.first + c.span; ++t) {
    const std::int32_t q = occupancy[t];
    if (q < 0) continue;
    const Session& other = *model.SessionAt(q);
    // One fixed or searched session in the span makes the choice impossible at once. The rings of
    // the others are added to conflicts and the result stays 0, so those collisions reach the
    // caller only through the list.
    if (IsFixedOrSearched(other)) return ConflictUnmovable;
    AddConflictRing(model, conflicts, q);
  }
  return 0;
}

int TakeFromPool(Model& model, Session& p, const MemberCells& c) {
  // A pool row below 0, or beyond PoolCount or the table's size, offers no teacher.
  if (p.poolRow < 0 || p.poolRow >= model.PoolCount || static_cast<std::size_t>(p.poolRow) >= model.TeacherPools.size()) {
    return ConflictNoPoolTeacher;
  }
  TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(p.poolRow)];
  // Walks the row's ten positions in order, so the first usable one wins. A position is skipped
  // when its code is empty, names no known teacher, has used up its NGR groups (NGR 2 with used 2
  // is full) or finds the teacher busy in the span.
  for (int i = 0; i < 10; ++i) {
    const std::string_view code = FieldText(pool.PR[i]);
    if (code.empty()) continue;
    const int teacher = FindEntity(model, EntityKind::Teacher, code, -1);
    if (teacher < 0) continue;
    // Counters and group counts are signed bytes.
    if (static_cast<std::int8_t>(pool.used[i]) >= static_cast<std::int8_t>(pool.NGR[i])) continue;
    if (!SpanFree(OccupancyCells(model, EntityKind::Teacher, teacher), c)) continue;
    p.chosenTeacher = teacher;
    // The use taken here belongs to the assignment; DropPoolTeacher gives it back later.
    ++pool.used[i];
    return 0;
  }
  return ConflictNoPoolTeacher;
}

bool RoomAllowed(const Model& model, int room, const MemberCells& c, int preferenceLevel) {
  if (!SpanFree(OccupancyCells(model, EntityKind::Room, room), c)) return false;
  const char* grid = GridCells(model, EntityKind::Room, room);
  if (grid == nullptr) return true;
  for (int t = c.first; t < c.first + c.span; ++t) {
    // At preference level 1 or more a 'p' cell already refuses the room; at level 0 only cells
    // above 'p' do.
    if (preferenceLevel >= 1 ? grid[t] >= 'p' : grid[t] > 'p') return false;
  }
  return true;
}

bool RoomMatches(const Model& model, const Assignment& a, int room) {
  return WildMatch(FieldText(a.AULA), FieldText(model.Rooms[static_cast<std::size_t>(room)].ABREV), false);
}

}  // namespace

int ChoosePoolTeacher(Model& model, GeneratorRun& run, GenerationHost& host, const MemberCells& c,
                      ConflictList& conflicts) {
  Session& p = *model.SessionAt(c.member);
  // Only the first pool choice of a run is recorded as an incident.
  if (!run.IncidentLogged) {
    host.RecordIncident(MakeIncident(p.assignment, SessionText(model, c.member)));
    run.IncidentLogged = true;
  }
  // A teacher already chosen for the assignment is shared, so the assignment keeps one teacher and
  // no second pool use is taken.
  const int taken = TeacherOfAssignment(model, p.assignment);
  if (IsEntityIndex(taken)) {
    p.chosenTeacher = taken;
    return TeacherCollisions(model, taken, c, conflicts);
  }
  return TakeFromPool(model, p, c);
}

bool RankCandidateRooms(Model& model, int member) {
  const Session* p = model.SessionAt(member);
  // False for a missing session or one whose room is given rather than still to be chosen.
  if (p == nullptr || p->room != AnyIndex) return false;
  EnsureEvaluationTables(model);
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session* s = model.SessionAt(j);
    if (s == nullptr) break;
    // A room already chosen for a placed session of the same assignment gets rank 0, and every
    // other room keeps the rank that ChooseRoom reset it to.
    if (s->assignment == p->assignment && s->Placed() && IsEntityIndex(s->chosenRoom) &&
        s->chosenRoom < model.RoomCount) {
      model.Stack.RoomChoiceTable[static_cast<std::size_t>(s->chosenRoom)][RoomRank] = 0;
      return true;
    }
  }
  const Assignment* a = model.AssignmentAt(p->assignment);
  if (a == nullptr) return true;
  for (int r = 0; r < model.RoomCount; ++r) {
    if (!RoomMatches(model, *a, r)) continue;
    const std::int32_t* occupancy = OccupancyCells(model, EntityKind::Room, r);
    int used = 0;
    // Otherwise a matching room's rank is its number of occupied cells in the week, so a less used
    // room ranks lower. A room without occupancy ranks 0.
    for (int cell = 0; occupancy != nullptr && cell < model.SlotCount(); ++cell) {
      if (occupancy[cell] >= 0) ++used;
    }
    model.Stack.RoomChoiceTable[static_cast<std::size_t>(r)][RoomRank] = used;
  }
  return true;
}

int ChooseRoom(Model& model, const MemberCells& c, int preferenceLevel, int teacher) {
  EnsureEvaluationTables(model);
  Session& p = *model.SessionAt(c.member);
  auto& table = model.Stack.RoomChoiceTable;
  // Only fit and rank are reset here, not the teacher column, so a room registered to a teacher
  // earlier stays barred.
  for (auto& room : table) room[RoomFit] = room[RoomRank] = RoomNotEligible;
  RankCandidateRooms(model, c.member);
  const Assignment* a = model.AssignmentAt(p.assignment);
  if (a == nullptr) return ConflictNoRoom;

  const std::vector<std::int32_t>& teacherPupils = model.Stack.TeacherPupils;
  // Pupils are counted for the member's given teacher, not a chosen one; with none the count is 0.
  const int pupils = IsEntityIndex(p.teacher) && static_cast<std::size_t>(p.teacher) < teacherPupils.size()
                         ? teacherPupils[static_cast<std::size_t>(p.teacher)]
                         : 0;
  for (int r = 0; r < model.RoomCount; ++r) {
    auto& choice = table[static_cast<std::size_t>(r)];
    if (!RoomMatches(model, *a, r) || !RoomAllowed(model, r, c, preferenceLevel)) continue;
    if (choice[RoomTeacher] != NoneIndex) continue;  // taken by another teacher of this ring
    const int places = model.Rooms[static_cast<std::size_t>(r)].MAXALUM();
    // The fit is the places left over: 30 places and 25 pupils give 5, while 20 places give -5 and
    // the fit >= 0 test below drops the room.
    choice[RoomFit] = places != 0 && IsEntityIndex(p.teacher) ? places - pupils : AnyFit;
  }
  int best = -1;
  std::int32_t bestFit = AnyFit;
  std::int32_t bestRank = RoomNotEligible;
  for (int r = 0; r < model.RoomCount; ++r) {
    const auto& choice = table[static_cast<std::size_t>(r)];
    const std::int32_t fit = choice[RoomFit];
    // A room replaces the best so far only when neither its fit nor its rank is larger, and ties
    // go to the later room. With room 0 (fit 5, rank 12) and room 1 (fit 5, rank 4), either order
    // ends on the rank 4 room.
    if (fit >= 0 && fit < RoomNotEligible && fit <= bestFit && choice[RoomRank] <= bestRank) {
      best = r;
      bestFit = fit;
      bestRank = choice[RoomRank];
    }
  }
  if (best < 0) return ConflictNoRoom;

  // The registration bars this room from later choices while the column holds the teacher.
  table[static_cast<std::size_t>(best)][RoomTeacher] = teacher;
  p.chosenRoom = best;
  // The members of the same teacher share the room; a member without a
  // teacher shares it with none (every member "without a teacher" is no
  // one teacher: they would all be given this room).
  if (!IsEntityIndex(teacher)) return 0;
  ForEachRingMember(model, c.member, [&](int j) {
    Session& q = *model.SessionAt(j);
    // Fillers are skipped; a member that has this teacher, given or chosen, takes the room.
    if (!IsFiller(q) && (q.teacher == teacher || q.chosenTeacher == teacher)) q.chosenRoom = best;
    return true;
  });
  return 0;
}

}  // namespace vestrado
