/*
 * Checks a model's rings against a session stack rebuilt from a copy of its data. The model's
 * sessions that are assigned, connected and not split up are keyed by their grid place. Each block
 * of the fresh stack whose assigned sessions all match exactly one such session is then checked
 * for order, ring membership, joint placement and ring sharing. Problems accumulate as text lines,
 * but a failure to rebuild the stack returns a single line at once.
 */
#include "tests/support/ConnectionRingCheck.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Apila.h"
#include "core/model/AssignmentKeys.h"

namespace vestrado::test {
namespace {

using GridPlace = std::tuple<int, int, int, int, int, int, int>;

// All seven fields must agree for a fresh session to stand for a model session.
GridPlace PlaceOf(const Session& s) {
  return {s.assignment, s.gridRow, s.gridColumn, s.part, s.count, s.offset, s.length};
}

// A session is connected when either connection number lies in [0, ConnectionLimit); negative or
// larger values count as no connection.
bool Connected(const Session& s) {
  const auto connection = [](int n) { return n >= 0 && n < Model::ConnectionLimit; };
  return connection(s.NCON) || connection(s.NCONFLEX);
}

// The lowest index of each session's ring, found by walking the links; -1
// for a ring that does not close.
std::vector<int> RingIds(const Model& model) {
  const int count = model.LastSession + 1;
  std::vector<int> ids(static_cast<std::size_t>(std::max(count, 0)), -1);
  for (int i = 0; i < count; ++i) {
    int lowest = i;
    int current = i;
    // At most count+1 steps: a chain that loops without coming back to i, or that leaves the index
    // range, stops and keeps -1.
    for (int steps = 0; steps <= count; ++steps) {
      current = model.SessionAt(current)->next;
      if (current < 0 || current >= count) break;
      lowest = std::min(lowest, current);
      if (current == i) {
        ids[static_cast<std::size_t>(i)] = lowest;
        break;
      }
    }
  }
  return ids;
}

}  // namespace

std::string ConnectionRingProblems(const Model& model) {
  // Works on a copy, so rebuilding the keys and the stack never touches the model under check.
  Model fresh = model;
  fresh.AssignmentKeysStale = true;
  SilentUserInterface ui;
  if (!AsignaClav(fresh, ui)) return "the data's connections have no grids\n";
  fresh.Stack.NumerarOrder.clear();
  // Every assignment is numbered once, in index order, with zero in the other two fields.
  for (int a = 0; a < fresh.AssignmentCount; ++a) fresh.Stack.NumerarOrder.push_back({a, 0, 0.0F});
  if (!Apila(fresh, ui)) return "the data make no session stack\n";

  std::string problems;
  std::map<GridPlace, std::vector<int>> standing;
  for (int j = 0; j <= model.LastSession; ++j) {
    const Session& s = *model.SessionAt(j);
    if (s.assignment >= 0 && s.splitUp == 0 && Connected(s)) standing[PlaceOf(s)].push_back(j);
  }
  for (const auto& [place, sessions] : standing) {
    // Only the first two sessions of a crowded place are named.
    if (sessions.size() > 1) {
      problems += "sessions " + std::to_string(sessions[0]) + " and " + std::to_string(sessions[1]) +
                  " claim one grid place\n";
    }
  }
  const std::vector<int> ringOf = RingIds(model);
  std::map<int, int> blockOfRing;  // model ring -> first fresh session of the block found in it
  // Slots per step: 1 when HalfHourMode is 1, and 2 when it is 0.
  const int unit = 2 - model.HalfHourMode;
  // Each block runs from first to the index that its first session's next names; the following
  // block begins right after it.
  for (int first = 0; first <= fresh.LastSession; first = fresh.SessionAt(first)->next + 1) {
    const int last = fresh.SessionAt(first)->next;
    if (last < first) return problems + "the fresh stack has a broken ring\n";
    std::vector<int> found;
    bool whole = true;
    bool connected = false;
    for (int m = first; m <= last && whole; ++m) {
      const Session& f = *fresh.SessionAt(m);
      if (f.assignment < 0) continue;
      connected = connected || Connected(f);
      const auto at = standing.find(PlaceOf(f));
      // One missing or ambiguous place drops the whole block from the checks.
      whole = at != standing.end() && at->second.size() == 1;
      if (whole) found.push_back(at->second[0]);
    }
    if (!whole || !connected || found.empty()) continue;
    const std::string block = "the block of fresh sessions " + std::to_string(first) + "-" + std::to_string(last);
    const int ring = ringOf[static_cast<std::size_t>(found[0])];
    std::vector<int> inOrder = found;
    std::sort(inOrder.begin(), inOrder.end());
    if (inOrder != found) problems += block + " stands out of order\n";
    for (int j : found) {
      if (ringOf[static_cast<std::size_t>(j)] != ring) {
        problems += block + " stands in two rings (" + std::to_string(found[0]) + ", " + std::to_string(j) + ")\n";
        break;
      }
      const Session& s = *model.SessionAt(j);
      const Session& head = *model.SessionAt(found[0]);
      if (s.Placed() != head.Placed() ||
          (s.Placed() && s.startSlot - unit * (s.offset + s.part) != head.startSlot - unit * (head.offset + head.part))) {
        problems += block + " is not placed together (" + std::to_string(found[0]) + ", " + std::to_string(j) + ")\n";
        break;
      }
    }
    if (ring < 0) continue;
    // emplace keeps the first block that a ring held; a second block gets back the earlier block's
    // first index for the message.
    const auto [other, newRing] = blockOfRing.emplace(ring, first);
    if (!newRing) {
      problems += "ring " + std::to_string(ring) + " holds the blocks of fresh sessions " +
                  std::to_string(other->second) + " and " + std::to_string(first) + "\n";
    }
  }
  return problems;
}

}  // namespace vestrado::test
