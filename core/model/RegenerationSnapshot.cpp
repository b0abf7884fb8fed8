/*
 * Turns the old session stack into images keyed by codes and back again, and saves or restores the
 * whole solution side of the model. TakeSessionSnapshot records sessions 0..LastSession, storing
 * the ABREV codes of subject, groups, teachers and rooms instead of indices. ResolveSnapshot later
 * maps those codes to indices in data whose indices may have moved. Fillers (assignment < 0) carry
 * no codes. TakeSolutionBackup only reads the model. RestoreSolutionBackup swaps most parts back
 * in, so afterwards the backup holds the replaced contents and must not be restored a second time.
 */
#include "core/model/RegenerationSnapshot.h"

#include <cstddef>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/model/Lookups.h"

namespace vestrado {

namespace {

// The order group, teacher, room must agree with KindSlot's 0, 1, 2 and with the slot order of
// SolutionBackup::occupancies.
constexpr EntityKind Kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};

// Any kind that is neither Group nor Teacher falls to slot 2, the room slot.
std::size_t KindSlot(EntityKind kind) {
  return kind == EntityKind::Group ? 0 : kind == EntityKind::Teacher ? 1 : 2;
}

}  // namespace

std::string SubjectCodeOf(const Model& model, int subject) {
  // Both bounds are checked, the declared count and the vector's real size. Failing either gives
  // the empty code, which ResolveSnapshot reads as no subject.
  if (subject < 0 || subject >= model.SubjectNameCount ||
      static_cast<std::size_t>(subject) >= model.SubjectNames.size()) {
    return {};
  }
  return std::string(FieldText(model.SubjectNames[static_cast<std::size_t>(subject)].ABREV));
}

std::string EntityCodeOf(const Model& model, EntityKind kind, int index) {
  // AnyIndex gets a star only for teachers and rooms. A group index goes through the plain range
  // check like any other index.
  if (index == AnyIndex && kind != EntityKind::Group) return "*";
  if (index < 0 || index >= model.EntityCountOf(kind)) return {};
  const Entity* e = model.EntityAt(kind, index);
  return e == nullptr ? std::string() : std::string(FieldText(e->ABREV));
}

std::vector<SessionSnapshot> TakeSessionSnapshot(const Model& model) {
  std::vector<SessionSnapshot> snapshot;
  // The max(0, ...) keeps an empty stack (LastSession -1) from making a negative reserve.
  snapshot.reserve(static_cast<std::size_t>(std::max(0, model.LastSession + 1)) + 100);
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    // A null session ends the walk, so the snapshot can be shorter than LastSession + 1.
    if (s == nullptr) break;
    SessionSnapshot r;
    r.fields = *s;
    r.filler = s->assignment < 0;
    if (!r.filler) {
      r.subject = SubjectCodeOf(model, s->subject);
      r.group = EntityCodeOf(model, EntityKind::Group, s->group);
      r.group2 = EntityCodeOf(model, EntityKind::Group, s->group2);
      r.teacher = EntityCodeOf(model, EntityKind::Teacher, s->teacher);
      r.teacher2 = EntityCodeOf(model, EntityKind::Teacher, s->teacher2);
      // A chosen teacher of AnyIndex is stored as "" rather than the "*" EntityCodeOf would give,
      // so it resolves as no choice made.
      r.chosenTeacher = s->chosenTeacher == AnyIndex ? "" : EntityCodeOf(model, EntityKind::Teacher, s->chosenTeacher);
      r.room = EntityCodeOf(model, EntityKind::Room, s->room);
      r.room2 = EntityCodeOf(model, EntityKind::Room, s->room2);
      r.chosenRoom = s->chosenRoom == AnyIndex ? "" : EntityCodeOf(model, EntityKind::Room, s->chosenRoom);
    }
    snapshot.push_back(std::move(r));
  }
  return snapshot;
}

std::vector<Session> ResolveSnapshot(const Model& model, const std::vector<SessionSnapshot>& snapshot) {
  std::vector<Session> saved;
  saved.reserve(snapshot.size() + 100);
  for (const SessionSnapshot& r : snapshot) {
    Session s = r.fields;
    if (r.filler) {
      // Every index field of a filler is cleared, so indices left over from the old data cannot
      // point into the new data.
      s.assignment = -1;
      s.subject = s.group = s.group2 = s.teacher = s.teacher2 = s.room = s.room2 = NoneIndex;
      s.chosenTeacher = s.savedChosenTeacher = s.chosenRoom = s.savedChosenRoom = NoneIndex;
    } else {
      // An empty code skips the lookup. A code the data no longer hold comes back negative, and
      // both cases end as NoneIndex.
      const int subject = r.subject.empty() ? -1 : FindSubjectName(model, r.subject, -1);
      s.subject = subject < 0 ? NoneIndex : subject;
      ResolveSessionEntityCodes(model, r, s);
    }
    // Mark 0 means this saved session has not been matched yet, so every resolved session starts
    // out available to the ring matching.
    s.regenerationMark = 0;
    saved.push_back(s);
  }
  return saved;
}

SolutionBackup TakeSolutionBackup(const Model& model) {
  SolutionBackup b;
  b.sessions = model.Sessions;
  b.lastSession = model.LastSession;
  for (EntityKind kind : Kinds) {
    auto& list = b.occupancies[KindSlot(kind)];
    const int count = model.EntityCountOf(kind);
    for (int i = 0; i < count; ++i) {
      const Entity* e = model.EntityAt(kind, i);
      // A missing entity still gets an empty vector, so list position i stays entity i when
      // RestoreSolutionBackup walks the list.
      list.push_back(e == nullptr ? std::vector<std::int32_t>() : e->occupancy);
    }
  }
  b.pools = model.TeacherPools;
  b.keys = model.AssignmentKeys;
  b.connections = model.Connections;
  b.connectionSizes = model.ConnectionSizes;
  b.splitIdCounter = model.SplitIdCounter;
  b.stack = model.Stack;
  b.solutionExists = model.SolutionExists;
  b.sessionsUpToDate = model.SessionsUpToDate;
  b.keysStale = model.AssignmentKeysStale;
  b.currentSession = model.CurrentSession;
  return b;
}

void RestoreSolutionBackup(Model& model, SolutionBackup& b) {
  model.Sessions.swap(b.sessions);
  model.LastSession = b.lastSession;
  for (EntityKind kind : Kinds) {
    auto& list = b.occupancies[KindSlot(kind)];
    // Only as many entities as the backup listed are restored; entities added since then keep
    // their current occupancy.
    for (std::size_t i = 0; i < list.size(); ++i) {
      Entity* e = model.EntityAt(kind, static_cast<int>(i));
      if (e != nullptr) e->occupancy.swap(list[i]);
    }
  }
  model.TeacherPools.swap(b.pools);
  model.AssignmentKeys.swap(b.keys);
  model.Connections.swap(b.connections);
  // Here the fixed-size array is copied, while the vectors around it are swapped.
  model.ConnectionSizes = b.connectionSizes;
  model.SplitIdCounter = b.splitIdCounter;
  // The stack tables are moved out of the backup, which leaves the backup's copy moved-from.
  model.Stack = std::move(b.stack);
  model.SolutionExists = b.solutionExists;
  model.SessionsUpToDate = b.sessionsUpToDate;
  model.AssignmentKeysStale = b.keysStale;
  model.CurrentSession = b.currentSession;
}

}  // namespace vestrado
