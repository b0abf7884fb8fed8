#pragma once
// What a regeneration keeps of the sessions it rebuilds: an image of each
// old session by the codes of its subject, groups, teachers and rooms (so
// that it can be found again in data whose indices moved), and the whole
// solution side of the model, put back untouched when the rebuild fails.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// One old session by code: an empty code means none, "*" a teacher or room
// still to be chosen (the chosen one then in its own code). The other
// fields are kept in `fields`, whose index fields are not used.
struct SessionSnapshot {
  bool filler = false;
  std::string subject, group, teacher, chosenTeacher, room, chosenRoom, group2, teacher2, room2;
  Session fields;
};

// The code of an index: the ABREV of that subject or entity, "*" for a
// teacher or room still to be chosen, "" for none or an index the data
// lack.
std::string SubjectCodeOf(const Model& model, int subject);
std::string EntityCodeOf(const Model& model, EntityKind kind, int index);

// The sessions 0..LastSession by code. May throw std::bad_alloc.
std::vector<SessionSnapshot> TakeSessionSnapshot(const Model& model);

// The snapshot resolved against the model's current data: subject and
// groups by code (NoneIndex when empty or not found), teachers and rooms
// likewise but AnyIndex for a code that matches only as a pattern, the
// chosen teacher and room into both their chosen and saved-chosen fields;
// fillers keep assignment -1. May throw std::bad_alloc.
std::vector<Session> ResolveSnapshot(const Model& model, const std::vector<SessionSnapshot>& snapshot);

// The solution side of the model: sessions, occupancies, pool use, keys,
// connection grids, the work arrays of the stack and the flags that go with
// them.
struct SolutionBackup {
  std::vector<Session> sessions;
  int lastSession = 0;
  std::vector<std::vector<std::int32_t>> occupancies[3];  // groups, teachers, rooms
  std::vector<TeacherPool> pools;
  std::vector<AssignmentKey> keys;
  std::vector<Connection> connections;
  std::array<std::uint8_t, Model::ConnectionLimit> connectionSizes{};
  std::int32_t splitIdCounter = -1;
  StackTables stack;
  bool solutionExists = false;
  bool sessionsUpToDate = false;
  bool keysStale = true;
  std::int32_t currentSession = -1;
};

// May throw std::bad_alloc.
SolutionBackup TakeSolutionBackup(const Model& model);
// Puts everything back as it was when the backup was taken.
void RestoreSolutionBackup(Model& model, SolutionBackup& backup);

}  // namespace vestrado
