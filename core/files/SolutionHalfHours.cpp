/*
 * Rewrites a solution's whole-hour rings as half-hour rings, ring by ring, taking each ring's last
 * member from its first member's next. A ring of plain one-hour classes becomes one ring of twice
 * as many half-hour members sharing one split id; any other ring is copied unplaced and counted in
 * leftOut by its new first index. newIndex maps each old session to its first new one.
 */
#include "core/files/SolutionHalfHours.h"

#include <algorithm>

namespace vestrado {
namespace {

// A ring of whole-hour classes of their own: no connection, not split up,
// every member one hour long.
bool PlainHourRing(const std::vector<Session>& sessions, std::size_t first, std::size_t last) {
  for (std::size_t k = first; k <= last; ++k) {
    const Session& s = sessions[k];
    // Length 2 is one whole hour; a member of any other length, or with a connection, keeps the
    // ring from being halved.
    if (s.assignment < 0 || s.NCON != NoneIndex || s.NCONFLEX != NoneIndex || s.splitUp != 0 || s.length != 2) {
      return false;
    }
  }
  return true;
}

// Links the members base..base+count-1 as every writer keeps a ring.
void LinkRing(std::vector<Session>& sessions, std::size_t base, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // For base 10 and count 4: 10 names 13, 11 names 10, 12 names 11, 13 names 12.
    sessions[base + k].next = static_cast<std::int32_t>(k == 0 ? base + count - 1 : base + k - 1);
  }
}

}  // namespace

HalvedSolution SplitIntoHalfHours(const std::vector<Session>& sessions) {
  HalvedSolution out;
  out.newIndex.assign(sessions.size(), -1);
  // Every hour of a class longer than half an hour is one split class.
  std::int32_t splitId = 0;
  // Fresh split ids start above the largest in use, so they never join an existing split class.
  for (const Session& s : sessions) {
    if (s.splitId >= 0 && s.splitId < NoneIndex) splitId = std::max(splitId, static_cast<std::int32_t>(s.splitId) + 1);
  }
  for (std::size_t first = 0; first < sessions.size();) {
    // A next below first leaves the ring one member long.
    const auto last = static_cast<std::size_t>(std::max<std::int32_t>(sessions[first].next, static_cast<std::int32_t>(first)));
    const std::size_t base = out.sessions.size();
    if (PlainHourRing(sessions, first, last)) {
      const bool ownSplit = sessions[first].splitId < 0 || sessions[first].splitId >= NoneIndex;
      const auto id = static_cast<std::int16_t>(ownSplit ? splitId++ : sessions[first].splitId);
      for (std::size_t k = first; k <= last; ++k) {
        out.newIndex[k] = static_cast<int>(out.sessions.size());
        for (int half = 0; half < 2; ++half) {
          Session m = sessions[k];
          m.length = 1;
          // Part 1 of a count-3 hour becomes parts 2 and 3 of count 6.
          m.part = static_cast<std::int16_t>(2 * sessions[k].part + half);
          m.count = static_cast<std::int16_t>(2 * sessions[k].count);
          m.offset = static_cast<std::int16_t>(2 * sessions[k].offset);
          m.splitId = id;
          if (m.Placed()) m.startSlot += half;
          out.sessions.push_back(m);
        }
      }
      LinkRing(out.sessions, base, 2 * (last - first + 1));
    } else {
      int classes = 0;
      for (std::size_t k = first; k <= last; ++k) {
        out.newIndex[k] = static_cast<int>(out.sessions.size());
        Session m = sessions[k];
        if (m.Placed() && m.assignment >= 0) ++classes;
        m.startSlot = -1;
        out.sessions.push_back(m);
      }
      LinkRing(out.sessions, base, last - first + 1);
      if (classes > 0) out.leftOut.emplace_back(static_cast<int>(base), classes);
    }
    first = last + 1;
  }
  return out;
}

}  // namespace vestrado
