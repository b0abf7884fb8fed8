/*
 * Counts the weekly class time of each group, teacher or room in half-hours from the assignment
 * keys. For each of the entity's assignments, EntityClassHours adds its NHORAS half-hours when it
 * is in no connection. When it is in one, it adds its own pattern lengths not taken by the
 * connected pattern, plus the connection's grid time once per connection. TeacherClassHours adds
 * the time taken from teacher pools, found by PoolSubjectHours. GroupWeightedLoad weighs a group's
 * half-hours by subject weight.
 */
#include "core/model/ClassHours.h"

#include <algorithm>
#include <vector>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"

namespace vestrado {

namespace {

// Valid numbers can index the counted vectors, which hold ConnectionLimit entries.
bool ValidConnection(int number) { return number >= 0 && number < Model::ConnectionLimit; }

std::int32_t EntityOfKey(const AssignmentKey& key, EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return key.group;
    case EntityKind::Teacher: return key.teacher;
    case EntityKind::Room: break;
  }
  return key.room;
}

// Stops at the first 0 and adds only elements IsLengthElement accepts. Example: {2, 1, 0, ...}
// gives 3 when both count as lengths.
int SumOfLengths(const std::uint8_t (&pattern)[15]) {
  int sum = 0;
  for (std::uint8_t e : pattern) {
    if (e == 0) break;
    if (IsLengthElement(e)) sum += e;
  }
  return sum;
}

// The entity's time inside a connection: per grid column the longest cell
// among the members that have the entity, so that parallel members count once.
int ConnectionTime(const Model& model, int connection, EntityKind kind, int entity) {
  const Connection* c = model.ConnectionAt(connection);
  if (c == nullptr || !c->HasGrid()) return 0;
  int total = 0;
  for (int col = 0; col < c->columns; ++col) {
    int longest = 0;
    for (int row = 0; row < c->rows; ++row) {
      const ConnectionCell* cell = model.ConnectionCellAt(connection, row, col);
      if (cell == nullptr || cell->assignment < 0) continue;
      const AssignmentKey* key = model.AssignmentKeyAt(cell->assignment);
      if (key == nullptr || EntityOfKey(*key, kind) != entity) continue;
      longest = std::max(longest, static_cast<int>(cell->length));
    }
    total += longest;
  }
  return total;
}

int EntityClassHours(const Model& model, EntityKind kind, int entity) {
  // Marks connections already added, so the grid time of a connection that several of the entity's
  // assignments share is counted once.
  std::vector<bool> counted(Model::ConnectionLimit, false);
  int total = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* a = model.AssignmentAt(i);
    const AssignmentKey* key = model.AssignmentKeyAt(i);
    if (a == nullptr || key == nullptr) break;
    if (EntityOfKey(*key, kind) != entity) continue;
    const int connection = ConnectionOfKey(*key);
    if (connection < 0) {
      total += HalfHoursOf(FieldText(a->NHORAS));
      continue;
    }
    // Only the pattern lengths outside the connected pattern are the assignment's own; std::max
    // stops a negative remainder from reducing the total.
    total += std::max(0, SumOfLengths(key->pattern) - SumOfLengths(key->connectedPattern));
    if (!counted[static_cast<std::size_t>(connection)]) {
      total += ConnectionTime(model, connection, kind, entity);
      counted[static_cast<std::size_t>(connection)] = true;
    }
  }
  return total;
}

}  // namespace

int ConnectionOfKey(const AssignmentKey& key) {
  // A set NCONFLEX takes precedence even when it is out of range; it then gives -1 and NCON is not
  // consulted.
  if (key.NCONFLEX != NoneIndex) return ValidConnection(key.NCONFLEX) ? key.NCONFLEX : -1;
  return ValidConnection(key.NCON) ? key.NCON : -1;
}

int ClassHours(const Model& model, int kind, int index) {
  switch (kind) {
    case 1: return GroupClassHours(model, index);
    case 2: return TeacherClassHours(model, index);
    case 3: return RoomClassHours(model, index);
    default: return 0;
  }
}

int GroupClassHours(const Model& model, int group) { return EntityClassHours(model, EntityKind::Group, group); }

int RoomClassHours(const Model& model, int room) { return EntityClassHours(model, EntityKind::Room, room); }

int TeacherClassHours(const Model& model, int teacher) {
  int total = EntityClassHours(model, EntityKind::Teacher, teacher);
  const Entity* t = model.EntityAt(EntityKind::Teacher, teacher);
  // A teacher without an abbreviation gets no pool time.
  if (t == nullptr || FieldText(t->ABREV).empty()) return total;
  const int pools = std::min(model.PoolCount, Model::PoolCapacity);
  // At most min(PoolCount, PoolCapacity) pools, and never past the vector's end.
  for (int p = 0; p < pools && static_cast<std::size_t>(p) < model.TeacherPools.size(); ++p) {
    const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(p)];
    // Each pool has ten teacher slots. A match adds the subject's half-hours times that slot's
    // group count. Example: 4 half-hours x 3 groups adds 12.
    for (int k = 0; k < 10; ++k) {
      if (FieldText(pool.PR[k]) != FieldText(t->ABREV)) continue;
      total += PoolSubjectHours(model, FieldText(pool.ASIG), FieldText(pool.NIVEL), FieldText(pool.CURSO)) *
               pool.NGR[k];
    }
  }
  return total;
}

int PoolSubjectHours(const Model& model, std::string_view subject, std::string_view level,
                     std::string_view course) {
  // Returns the half-hours of the first pool assignment found in the first matching group; later
  // groups of that level and course are not examined.
  for (int g = 0; g < model.GroupCount; ++g) {
    const Entity* group = model.EntityAt(EntityKind::Group, g);
    if (group == nullptr) break;
    if (FieldText(group->NIVEL(), Entity::NivelSize) != level ||
        FieldText(group->CURSO(), Entity::CursoSize) != course) {
      continue;
    }
    for (int i = 0; i < model.AssignmentCount; ++i) {
      const Assignment* a = model.AssignmentAt(i);
      if (a == nullptr) break;
      if (FieldText(a->PROF) == "*" && FieldText(a->ASIG) == subject &&
          FieldText(a->GRUP) == FieldText(group->ABREV)) {
        return HalfHoursOf(FieldText(a->NHORAS));
      }
    }
  }
  return 0;
}

std::int64_t GroupWeightedLoad(const Model& model, int group, std::int64_t divisor) {
  std::vector<bool> counted(Model::ConnectionLimit, false);
  std::int64_t load = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* a = model.AssignmentAt(i);
    const AssignmentKey* key = model.AssignmentKeyAt(i);
    if (a == nullptr || key == nullptr) break;
    if (key->group != group) continue;
    // Uses NCON, not NCONFLEX. Only the first assignment of each valid connection is weighed;
    // assignments without a valid connection are always weighed.
    const int ncon = a->NCON;
    const bool valid = ValidConnection(ncon);
    if (ncon == NoneIndex || !valid || !counted[static_cast<std::size_t>(ncon)]) {
      const bool known = key->subject >= 0 && key->subject < model.SubjectNameCount &&
                         static_cast<std::size_t>(key->subject) < model.SubjectNames.size();
      // A subject index outside the name table weighs 0.
      const int weight = known ? model.SubjectNames[static_cast<std::size_t>(key->subject)].POND : 0;
      load += static_cast<std::int64_t>(weight) * HalfHoursOf(FieldText(a->NHORAS));
    }
    if (valid) counted[static_cast<std::size_t>(ncon)] = true;
  }
  // Integer division plus 1. Example: load 45 with divisor 10 gives 4 + 1 = 5.
  return divisor > 0 ? load / divisor + 1 : 1;
}

}  // namespace vestrado
