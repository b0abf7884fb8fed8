/*
 * Rebuilds the per-assignment keys and the connection structures in a fixed order. Every key is
 * reset and resolved from its assignment's codes. Member counts per connection are then checked
 * against ConnectionMemberLimit, member lists are filled, and weekly session totals are computed.
 * Finally each connection's grid is built. Each step reads what the previous one wrote: the lists
 * need the counts for their reservations, and the totals and grids need the lists. Each failure
 * path reports, discards the keys and returns false.
 */
#include "core/model/AssignmentKeys.h"

#include <algorithm>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/ConnectionGrids.h"
#include "core/model/Hours.h"
#include "core/model/Lookups.h"
#include "core/model/Model.h"

namespace vestrado {

namespace {

constexpr int DecodedLimit = 14;  // elements kept of a pattern; one byte more ends it

bool ValidConnection(int number) { return number >= 0 && number < Model::ConnectionLimit; }

// Assignments that have a key.
int KeyedCount(const Model& model) { return std::clamp(model.AssignmentCount, 0, model.AssignmentCapacity); }

void ResetKey(AssignmentKey& k) {
  k.subject = k.group = k.teacher = k.room = NoneIndex;
  k.NCON = k.NCONFLEX = k.NIVELCON = NoneIndex;
  k.poolRow = -1;
  k.patternCount = k.connectedCount = k.weeklySessions = 0;
  std::fill(std::begin(k.pattern), std::end(k.pattern), 0);
  std::fill(std::begin(k.connectedPattern), std::end(k.connectedPattern), 0);
  k.placedInGrid = 0;
}

// Decodes a pattern into out (ended by 0); returns the element count.
int Decode(std::string_view pattern, std::uint8_t (&out)[15]) {
  int count = 0;
  // Stops at the first zero element or after 14 elements. Example: a pattern of 3 elements fills
  // out[0..2], writes out[3] = 0 and returns 3; a pattern of 20 keeps 14 and writes out[14] = 0.
  while (count < DecodedLimit) {
    const int e = SessionPatternAt(pattern, count);
    if (e == 0) break;
    out[count++] = static_cast<std::uint8_t>(e);
  }
  out[count] = 0;
  return count;
}

int FirstPoolRow(const Model& model, const Assignment& a, const Entity& group) {
  // Returns the first row whose subject, level and course equal the assignment's subject and its
  // group's level and course. Returns -1 when no row matches, and the scan stops at the end of the
  // allocated pool table.
  const int pools = std::min(model.PoolCount, Model::PoolCapacity);
  for (int p = 0; p < pools && static_cast<std::size_t>(p) < model.TeacherPools.size(); ++p) {
    const TeacherPool& pool = model.TeacherPools[static_cast<std::size_t>(p)];
    if (FieldText(pool.ASIG) == FieldText(a.ASIG) &&
        FieldText(pool.NIVEL) == FieldText(group.NIVEL(), Entity::NivelSize) &&
        FieldText(pool.CURSO) == FieldText(group.CURSO(), Entity::CursoSize)) {
      return p;
    }
  }
  return -1;
}

void ResolveKey(const Model& model, const Assignment& a, AssignmentKey& k) {
  const int subject = FindSubjectName(model, FieldText(a.ASIG), -1);
  k.subject = subject >= 0 ? subject : NoneIndex;
  const int group = FindEntity(model, EntityKind::Group, FieldText(a.GRUP), -1);
  k.group = group >= 0 ? group : NoneIndex;
  auto resolve = [&](EntityKind kind, std::string_view code) -> std::int32_t {
    const int i = FindEntity(model, kind, code, -1);
    // FindEntity's PatternMatch result becomes AnyIndex; any other negative result becomes
    // NoneIndex.
    return i >= 0 ? i : i == PatternMatch ? AnyIndex : NoneIndex;
  };
  k.teacher = resolve(EntityKind::Teacher, FieldText(a.PROF));
  k.room = resolve(EntityKind::Room, FieldText(a.AULA));
  k.NCON = a.NCON;
  k.NCONFLEX = a.NCONFLEX;
  k.NIVELCON = a.NIVELCON;
  k.poolRow = -1;
  // A pool row is looked up only for a teacher code starting with '*' whose group was found.
  if (a.PROF[0] == '*' && group >= 0) k.poolRow = FirstPoolRow(model, a, *model.EntityAt(EntityKind::Group, group));
  k.patternCount = Decode(FieldText(a.SESI), k.pattern);
  Decode(FieldText(a.SESICON), k.connectedPattern);
  k.connectedCount = 0;
  // connectedCount counts only elements that IsLengthElement accepts, so it can be less than the
  // connected pattern's length.
  for (std::uint8_t e : k.connectedPattern) {
    if (e == 0) break;
    if (IsLengthElement(e)) ++k.connectedCount;
  }
}

// Counts the members of every connection; the number of the first one that
// reaches the limit, or -1.
int CountMembers(Model& model) {
  model.ConnectionSizes.fill(0);
  auto count = [&](int number) {
    if (!ValidConnection(number)) return false;
    // Fails once a connection's tally exceeds ConnectionMemberLimit, that is, at its 100th member.
    return ++model.ConnectionSizes[static_cast<std::size_t>(number)] > ConnectionMemberLimit;
  };
  const int n = KeyedCount(model);
  // The three passes together count each key's NCON once and each NCONFLEX once. The first pass
  // takes NCON of keys lacking either number, the second every NCONFLEX, the third NCON of keys
  // with both. Pass order decides which crowded connection is reported.
  for (int i = 0; i < n; ++i) {
    const AssignmentKey& k = *model.AssignmentKeyAt(i);
    if ((k.NCON == NoneIndex || k.NCONFLEX == NoneIndex) && count(k.NCON)) return k.NCON;
  }
  for (int i = 0; i < n; ++i) {
    const AssignmentKey& k = *model.AssignmentKeyAt(i);
    if (k.NCONFLEX != NoneIndex && count(k.NCONFLEX)) return k.NCONFLEX;
  }
  for (int i = 0; i < n; ++i) {
    const AssignmentKey& k = *model.AssignmentKeyAt(i);
    if (k.NCON != NoneIndex && k.NCONFLEX != NoneIndex && count(k.NCON)) return k.NCON;
  }
  return -1;
}

bool BuildMemberLists(Model& model) {
  for (int c = 0; c < Model::ConnectionLimit; ++c) {
    Connection& connection = *model.ConnectionAt(c);
    connection.rows = connection.columns = 0;
    connection.flexible = 0;
    // Every connection is reset, used or not; swapping with empty vectors frees the old lists and
    // grids.
    std::vector<std::int32_t>().swap(connection.members);
    std::vector<ConnectionCell>().swap(connection.grid);
  }
  try {
    for (int c = 0; c < Model::ConnectionLimit; ++c) {
      const int size = model.ConnectionSizes[static_cast<std::size_t>(c)];
      // One extra slot is reserved per list for the -1 terminator appended below.
      if (size > 0) model.ConnectionAt(c)->members.reserve(static_cast<std::size_t>(size) + 1);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < KeyedCount(model); ++i) {
    const AssignmentKey& k = *model.AssignmentKeyAt(i);
    // A key with both numbers joins both lists. flexible ends as the list's last added member set
    // it: 0 through NCON, 1 through NCONFLEX.
    if (Connection* c = ValidConnection(k.NCON) ? model.ConnectionAt(k.NCON) : nullptr) {
      c->members.push_back(i);
      c->flexible = 0;
    }
    if (Connection* c = ValidConnection(k.NCONFLEX) ? model.ConnectionAt(k.NCONFLEX) : nullptr) {
      c->members.push_back(i);
      c->flexible = 1;
    }
  }
  for (int c = 0; c < Model::ConnectionLimit; ++c) {
    Connection& connection = *model.ConnectionAt(c);
    if (!connection.members.empty()) connection.members.push_back(-1);  // room reserved above
  }
  return true;
}

// Weekly sessions of the subject for the group; for connected subjects the
// sessions taught together count once.
void CountWeeklySessions(Model& model) {
  std::map<std::pair<std::int32_t, std::int32_t>, int> sessions;
  const int n = KeyedCount(model);
  for (int i = 0; i < n; ++i) {
    const AssignmentKey& k = *model.AssignmentKeyAt(i);
    // Sums pattern lengths per (subject, group) pair; keys without a group keep the 0 set by
    // ResetKey.
    if (k.group != NoneIndex) sessions[{k.subject, k.group}] += k.patternCount;
  }
  for (int i = 0; i < n; ++i) {
    AssignmentKey& k = *model.AssignmentKeyAt(i);
    if (k.group != NoneIndex) k.weeklySessions = sessions[{k.subject, k.group}];
  }
  // A connected key's total is recomputed from members of its NCON connection with the same
  // subject and group: the largest connected count once, plus every member's unconnected sessions.
  // Example: members with 4 and 3 sessions, 2 of each connected, give 2 + (2 + 1) = 5 instead of
  // 7.
  for (int i = 0; i < n; ++i) {
    AssignmentKey& k = *model.AssignmentKeyAt(i);
    const Connection* c = ValidConnection(k.NCON) ? model.ConnectionAt(k.NCON) : nullptr;
    if (c == nullptr) continue;
    int largest = 0;
    int rest = 0;
    for (std::int32_t member : c->members) {
      if (member < 0) break;
      const AssignmentKey& other = *model.AssignmentKeyAt(member);
      if (other.subject != k.subject || other.group != k.group) continue;
      largest = std::max(largest, static_cast<int>(other.connectedCount));
      rest += other.patternCount - other.connectedCount;
    }
    k.weeklySessions = largest + rest;
  }
}

}  // namespace

bool AsignaClav(Model& model, UserInterface& ui) {
  if (!model.AssignmentKeysStale) return true;
  BusyCursor busy(ui);
  ui.SetStatusText(0, "-Un momento... ");
  // Clears the status text on every return below, failures included.
  struct StatusReset {
    UserInterface& ui;
    ~StatusReset() { ui.SetStatusText(0, ""); }
  } statusReset{ui};

  // The key table is allocated once, with SpareRecords rows beyond the assignment capacity, and
  // reused afterwards.
  if (model.AssignmentKeys.empty()) {
    try {
      model.AssignmentKeys.assign(static_cast<std::size_t>(model.AssignmentCapacity) + Model::SpareRecords,
                                  AssignmentKey{});
    } catch (const std::bad_alloc&) {
      ui.ShowOutOfMemory("EN ASIGNACLAV 1");
      return false;
    }
  }
  const int n = KeyedCount(model);
  // Keys are reset first because ResolveKey leaves weeklySessions and placedInGrid untouched.
  for (int i = 0; i < n; ++i) ResetKey(*model.AssignmentKeyAt(i));
  for (int i = 0; i < n; ++i) ResolveKey(model, *model.AssignmentAt(i), *model.AssignmentKeyAt(i));

  const int crowded = CountMembers(model);
  if (crowded >= 0) {
    const std::string fallback = "Demasiadas asignaturas conectadas (mas de 100) en conexi\xF3n %d";
    ui.Message(SafeFormat(ui.LangText("SDemasAsigConect", fallback), fallback, {static_cast<long long>(crowded)}),
               Caption::Attention, Buttons::Ok);
    ClearAssignmentKeys(model);
    return false;
  }
  if (!BuildMemberLists(model)) {
    ui.ShowOutOfMemory("EN ASIGNACLAV 2");
    FreeAssignmentKeys(model);
    return false;
  }
  CountWeeklySessions(model);
  // The emptiness test after each call stops at the first connection whose grid build failed.
  for (int c = 0; c < Model::ConnectionLimit; ++c) {
    BuildConnectionGrid(model, ui, c);
    if (model.AssignmentKeys.empty()) return false;  // memory ran out and was reported
  }
  return true;
}

}  // namespace vestrado
