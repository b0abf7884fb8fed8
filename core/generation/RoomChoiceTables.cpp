#include "core/generation/RoomChoiceTables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/generation/SessionGeometry.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

namespace {

// A member with a fixed room lends it to the members of the ring that share
// its teacher and still have a room to choose; the room is registered to that
// teacher, so that no other teacher of the ring takes it. Calls lend(p) for
// every member that lends its room.
//
// The rooms registered in the table are read by the room choice alone, which
// runs only for a ring with a room to choose, after ClearRoomTeachers: for
// any other ring the table is left as it stands.
template <typename Lend>
void ForEachLender(Model& model, EvaluationCache& cache, int ring, Lend&& lend) {
  if (!cache.RingChoosesRooms(model, ring)) return;
  cache.ForEachMember(model, ring, [&](int i) {
    const Session& p = *model.SessionAt(i);
    if (IsFiller(p) || !IsEntityIndex(p.room)) return true;
    if (!IsEntityIndex(p.teacher) && !IsEntityIndex(p.chosenTeacher)) return true;
    lend(p);
    return true;
  });
}

void RegisterFixedRooms(Model& model, EvaluationCache& cache, int ring) {
  ForEachLender(model, cache, ring, [&](const Session& p) {
    if (static_cast<std::size_t>(p.room) < model.Stack.RoomChoiceTable.size()) {
      model.Stack.RoomChoiceTable[static_cast<std::size_t>(p.room)][RoomTeacher] =
          IsEntityIndex(p.teacher) ? p.teacher : p.chosenTeacher;
    }
  });
}

// Frees every room of the room-choice table from the teachers that took it,
// for a ring that chooses rooms.
void ClearRoomTeachers(Model& model, EvaluationCache& cache, int ring) {
  if (!cache.RingChoosesRooms(model, ring)) return;
  for (auto& room : model.Stack.RoomChoiceTable) room[RoomTeacher] = NoneIndex;
}

// The pupils each teacher of the ring has in front of him at once. The
// parts of a split session (a two-hour class is two members of its ring)
// are the same pupils: only the first part counts them, or a class of 25
// would need a room for 50.
void CountPupils(Model& model, EvaluationCache& cache, int ring) {
  std::vector<std::int32_t>& table = model.Stack.TeacherPupils;
  std::vector<std::int32_t>& written = model.Stack.TeacherPupilsWritten;
  const std::size_t teachers = table.size();
  // Only this count writes the table, and it notes each entry it adds to:
  // the table is 0 again once those are.
  for (const std::int32_t teacher : written) {
    if (static_cast<std::size_t>(teacher) < teachers) table[static_cast<std::size_t>(teacher)] = 0;
  }
  written.clear();
  auto add = [&](int teacher, std::int32_t pupils) {
    if (IsEntityIndex(teacher) && static_cast<std::size_t>(teacher) < teachers) {
      table[static_cast<std::size_t>(teacher)] += pupils;
      written.push_back(teacher);
    }
  };
  std::span<const EvaluationCache::TeacherPupilsEntry> given;
  if (cache.RingPupils(model, ring, given)) {
    // The entries name sessions of the model's closed rings.
    const Session* sessions = model.Sessions.data();
    for (const EvaluationCache::TeacherPupilsEntry& entry : given) {
      add(entry.teacher >= 0 ? entry.teacher : sessions[entry.session].chosenTeacher, entry.pupils);
    }
    return;
  }
  cache.ForEachMember(model, ring, [&](int i) {
    const Session& p = *model.SessionAt(i);
    if (p.count > 1 && p.part > 0) return true;
    add(FirstEntity(p.teacher, p.chosenTeacher), p.pupils);
    return true;
  });
}

}  // namespace

void FillRoomChoiceTables(Model& model, GeneratorRun& run, int ring, bool placing) {
  EnsureEvaluationTables(model);
  ClearRoomTeachers(model, run.Cache, ring);
  if (placing) {
    RegisterFixedRooms(model, run.Cache, ring);
    CountPupils(model, run.Cache, ring);
  }
}

void LendFixedRoomsToMembers(Model& model, EvaluationCache& cache, int ring) {
  ForEachLender(model, cache, ring, [&](const Session& p) {
    const bool ownTeacher = IsEntityIndex(p.teacher);
    const bool chosenTeacher = IsEntityIndex(p.chosenTeacher);
    cache.ForEachMember(model, ring, [&](int j) {
      Session& q = *model.SessionAt(j);
      if (q.room == AnyIndex &&
          ((ownTeacher && q.teacher == p.teacher) || (chosenTeacher && q.chosenTeacher == p.chosenTeacher))) {
        q.chosenRoom = p.room;
      }
      return true;
    });
  });
}

}  // namespace vestrado
