/*
 * Builds connection grids and tests clashes inside them. BuildConnectionGrid hands the connection
 * to ConnectionLayout, ordinary or flexible, and reports when memory runs out. ColumnClash decides
 * whether an assignment may share a column with the assignments already in it, by group, by
 * teacher, or through the members that share an NCON. NthPermutation and Factorial list the member
 * orderings that flexible levels try.
 */
#include "core/model/ConnectionGrids.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/base/UserInterface.h"
#include "core/model/ConnectionLayout.h"
#include "core/model/Model.h"

namespace vestrado {

// In half-hour mode a unit is one half-hour; otherwise it is a whole hour, two half-hours.
int UnitLength(const Model& model) { return model.HalfHourMode != 0 ? 1 : 2; }

int WeekUnits(const Model& model) {
  // Five days of six hours in half-hour mode give 60 columns. A negative product is clamped to 0.
  return std::max(model.Days * model.HoursPerDay * (model.HalfHourMode != 0 ? 2 : 1), 0);
}

std::int64_t Factorial(int n) {
  // 21! overflows int64, so larger n saturate at the maximum.
  if (n > 20) return std::numeric_limits<std::int64_t>::max();
  std::int64_t f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

void NthPermutation(int n, std::int64_t m, std::vector<std::uint8_t>& order) {
  order.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  if (n <= 0) return;
  if (n == 1) return;
  if (n == 2) {
    // For n == 2, only m == 0 keeps the order; any other m, negative or large, gives (1,0).
    order[0] = m == 0 ? 0 : 1;
    order[1] = m == 0 ? 1 : 0;
    return;
  }
  // m is reduced modulo n! only up to n = 20. A negative remainder is treated as 0.
  if (n <= 20) m %= Factorial(n);
  if (m < 0) m = 0;
  std::vector<int> available;
  for (int v = 1; v <= n; ++v) available.push_back(v);
  // Positions are filled from the last down, each taking the value at index m / (i-1)! among the
  // values left. For n = 3 and m = 1: index 0 puts 1 in the last place, then m = 1 puts the larger
  // value 3 before the smaller, giving (2,3,1) and, after subtracting one, (1,2,0).
  for (int i = n; i >= 3; --i) {
    const std::int64_t f = Factorial(i - 1);
    // min keeps the index inside the values left when m was not reduced, which happens for n above
    // 20.
    const std::size_t place = static_cast<std::size_t>(std::min<std::int64_t>(m / f, i - 1));
    order[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(available[place]);
    available.erase(available.begin() + static_cast<std::ptrdiff_t>(place));
    m %= f;
  }
  // The two values left fill positions 0 and 1; m == 0 puts the larger one first.
  const int smaller = std::min(available[0], available[1]);
  const int larger = std::max(available[0], available[1]);
  order[1] = static_cast<std::uint8_t>(m == 0 ? smaller : larger);
  order[0] = static_cast<std::uint8_t>(m == 0 ? larger : smaller);
  for (auto& v : order) v = static_cast<std::uint8_t>(v - 1);
}

namespace {

// Someone of the connection's members with this NCON has the group or teacher.
bool MemberWithNconHas(const Model& model, const Connection& c, std::int32_t ncon, std::int32_t group,
                       std::int32_t teacher) {
  for (std::int32_t member : c.members) {
    // A member list ends at its first negative entry.
    if (member < 0) break;
    const AssignmentKey* k = model.AssignmentKeyAt(member);
    if (k == nullptr || k->NCON != ncon) continue;
    if ((group != NoneIndex && k->group == group) || (teacher != NoneIndex && k->teacher == teacher)) return true;
  }
  return false;
}

// True when some member of NCON first and some member of NCON second have the same group or the
// same teacher.
bool ConnectionsShare(const Model& model, const Connection& c, std::int32_t first, std::int32_t second) {
  for (std::int32_t member : c.members) {
    if (member < 0) break;
    const AssignmentKey* k = model.AssignmentKeyAt(member);
    if (k != nullptr && k->NCON == first && MemberWithNconHas(model, c, second, k->group, k->teacher)) return true;
  }
  return false;
}

bool Clashes(const Model& model, const Connection& c, const AssignmentKey& ka, const AssignmentKey& kb) {
  const bool aConnected = ka.NCON != NoneIndex;
  const bool bConnected = kb.NCON != NoneIndex;
  if (aConnected && bConnected) {
    // Two members of the same NCON never clash here.
    if (ka.NCON == kb.NCON) return false;
    return ConnectionsShare(model, c, ka.NCON, kb.NCON);
  }
  // When only one of the two is connected, the other's group and teacher are compared with every
  // member of that NCON.
  if (!aConnected && bConnected) return MemberWithNconHas(model, c, kb.NCON, ka.group, ka.teacher);
  if (aConnected && !bConnected) return MemberWithNconHas(model, c, ka.NCON, kb.group, kb.teacher);
  // When neither is connected they are compared directly. NoneIndex values never count as a match.
  return (kb.group != NoneIndex && kb.group == ka.group) || (kb.teacher != NoneIndex && kb.teacher == ka.teacher);
}

}  // namespace

bool ColumnClash(const Model& model, int connection, int assignment, int column) {
  const Connection* c = model.ConnectionAt(connection);
  const AssignmentKey* ka = model.AssignmentKeyAt(assignment);
  if (c == nullptr || ka == nullptr) return false;
  for (int row = 0; row < c->rows; ++row) {
    const ConnectionCell* cell = model.ConnectionCellAt(connection, row, column);
    // Skips empty cells and cells holding the assignment itself, so an assignment does not clash
    // with itself.
    if (cell == nullptr || cell->assignment < 0 || cell->assignment == assignment) continue;
    const AssignmentKey* kb = model.AssignmentKeyAt(cell->assignment);
    if (kb != nullptr && Clashes(model, *c, *ka, *kb)) return true;
  }
  return false;
}

bool BuildConnectionGrid(Model& model, UserInterface& ui, int connection, GridBuildStats* stats) {
  // Starts at -1 because OpenGroup and StartLength increment the counter before use, so the first
  // split gets id 0.
  model.SplitIdCounter = -1;
  Connection* c = model.ConnectionAt(connection);
  if (c == nullptr || c->members.empty() || c->members[0] < 0) return false;
  ConnectionLayout layout(model, connection);
  const GridResult result = c->flexible != 0 ? layout.BuildFlexible(stats) : layout.BuildOrdinary();
  if (result == GridResult::OutOfMemory) {
    // Running out of memory shows the message and releases the assignment keys. A NoGrid result
    // also returns false, without a message.
    ui.ShowOutOfMemory("EN ASIGNACLAV 2");
    FreeAssignmentKeys(model);
    return false;
  }
  return result == GridResult::Built;
}

}  // namespace vestrado
