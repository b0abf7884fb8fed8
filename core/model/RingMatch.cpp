/*
 * Pairs rings of the saved, code-resolved sessions with rings of the rebuilt stack. A comparison
 * scores a new session against a saved one as a bit mask of the subject, group, teacher and room
 * they share (15 for all four), or 0 when they cannot correspond or the saved one is already
 * marked. MatchSavedRing and its two variants first find a candidate new session that accepts the
 * saved ring's first member. They then give each saved member a free position in the candidate's
 * ring. The first candidate where every member finds a position wins; otherwise the search goes on
 * after that candidate. These functions only read regenerationMark, so marking matched sessions
 * falls to the callers.
 */
#include "core/model/RingMatch.h"

#include <algorithm>
#include <cstddef>

#include "core/model/Placement.h"

namespace vestrado {

namespace {

using Comparison = int (*)(const Session&, const Session&);

bool Filler(const Session& s) { return s.assignment < 0; }

// Any pass other than ExactPass accepts any nonzero value.
bool Accepts(int value, int pass) { return pass == ExactPass ? value == ExactMatch : value > 0; }

// Same subject and teacher with a different group and room gives 1|4 = 5, which passes PartialPass
// but not ExactPass.
int SharedBits(const Session& n, const Session& s) {
  int bits = 0;
  if (n.subject == s.subject) bits |= SameSubjectBit;
  if (n.group == s.group) bits |= SameGroupBit;
  if (n.teacher == s.teacher) bits |= SameTeacherBit;
  if (n.room == s.room) bits |= SameRoomBit;
  return bits;
}

// The conditions every variant shares: same connections, new session unplaced.
bool MayCorrespond(const Session& n, const Session& s) {
  // The new session must still be unplaced, so a placement already carried over is never
  // overwritten.
  return n.NCON == s.NCON && n.NCONFLEX == s.NCONFLEX && !n.Placed();
}

const Session& SavedAt(const std::vector<Session>& saved, int i) { return saved[static_cast<std::size_t>(i)]; }

bool ValidSavedRing(const std::vector<Session>& saved, int first, int count) {
  // The sum is taken in size_t, so first + count cannot overflow int.
  return first >= 0 && count > 0 && static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <= saved.size();
}

// The first new session from `start` on whose comparison with the saved
// ring's first member the pass accepts; -1 when none.
int FindCandidate(const Model& model, const Session& head, int start, int pass, Comparison compare) {
  // A negative start is clamped to 0, and the scan runs to LastSession.
  for (int i = std::max(0, start); i <= model.LastSession; ++i) {
    const Session* n = model.SessionAt(i);
    if (n != nullptr && Accepts(compare(*n, head), pass)) return i;
  }
  return -1;
}

void ResetMatch(RingMatch& match, std::size_t positions) {
  match.newSessions.assign(positions, -1);
  match.savedMembers.assign(positions, -1);
}

// The members of the ring of `session` in index order; empty when broken.
std::vector<int> SortedRing(const Model& model, int session) {
  std::vector<int> members;
  if (CollectRing(model, session, members)) std::sort(members.begin(), members.end());
  return members;
}

}  // namespace

int CompareWithSaved(const Session& n, const Session& s) {
  // A saved session already matched scores 0, so it cannot lend its placement twice.
  if (s.regenerationMark != 0) return 0;
  // Fillers score 15 here and so pass ExactPass. In the connection and old comparisons they score
  // 1 and pass only PartialPass.
  if (Filler(n) && Filler(s)) return ExactMatch;
  if (Filler(n) || Filler(s)) return 0;
  if (!MayCorrespond(n, s) || n.part != s.part || n.length != s.length) return 0;
  return SharedBits(n, s);
}

int CompareWithSavedConnection(const Session& n, const Session& s) {
  if (s.regenerationMark != 0) return 0;
  if (Filler(n) && Filler(s)) return 1;
  if (Filler(n) || Filler(s)) return 0;
  if (!MayCorrespond(n, s)) return 0;
  return SharedBits(n, s);
}

int CompareWithSavedOld(const Session& n, const Session& s) {
  if (s.regenerationMark != 0) return 0;
  if (Filler(n) && Filler(s)) return 1;
  if (Filler(n) || Filler(s)) return 0;
  if (!MayCorrespond(n, s)) return 0;
  // For example, a new ring of 3 parts of length 2 corresponds as a whole to a saved session of
  // length 6.
  const bool wholeRing = n.count * n.length == s.length;
  const bool samePart = n.length == s.length && n.part == s.part;
  if (!wholeRing && !samePart) return 0;
  return SharedBits(n, s);
}

int MatchSavedRing(const Model& model, const std::vector<Session>& saved, int first, int count, int pass,
                   RingMatch& match) {
  ResetMatch(match, 0);
  if (!ValidSavedRing(saved, first, count)) return 0;
  const Session& head = SavedAt(saved, first);
  // A split-up head goes to the connection variant before the file version is looked at.
  if (head.splitUp != 0) return MatchSavedConnectionRing(model, saved, first, count, pass, match);
  if (model.LoadedFileVersion < 'E') return MatchSavedRingOld(model, saved, first, count, pass, match);

  for (int start = 0;;) {
    const int i = FindCandidate(model, head, start, pass, CompareWithSaved);
    if (i < 0) return 0;
    start = i + 1;
    const std::vector<int> ring = SortedRing(model, i);
    // Only a candidate ring of exactly count members can take this saved ring.
    if (static_cast<int>(ring.size()) != count) continue;
    ResetMatch(match, ring.size());
    // The result is the lowest value among the members. Values 15 and 7 give 7, so only all-15
    // members return an exact match.
    int result = 255;
    bool complete = true;
    // Each saved member takes the first free position it is accepted at, and no other assignment
    // is tried for this candidate.
    for (int k = 0; k < count && complete; ++k) {
      const Session& s = SavedAt(saved, first + k);
      complete = false;
      for (std::size_t p = 0; p < ring.size(); ++p) {
        if (match.newSessions[p] != -1) continue;
        const int value = CompareWithSaved(*model.SessionAt(ring[p]), s);
        if (!Accepts(value, pass)) continue;
        match.newSessions[p] = ring[p];
        match.savedMembers[p] = first + k;
        result = std::min(result, value);
        complete = true;
        break;
      }
    }
    // When some member found no position, the loop moves on to the next candidate.
    if (complete) return result;
  }
}

int MatchSavedConnectionRing(const Model& model, const std::vector<Session>& saved, int first, int count,
                             int pass, RingMatch& match) {
  ResetMatch(match, 0);
  if (!ValidSavedRing(saved, first, count)) return 0;
  const Session& head = SavedAt(saved, first);
  for (int start = 0;;) {
    const int i = FindCandidate(model, head, start, pass, CompareWithSavedConnection);
    if (i < 0) return 0;
    start = i + 1;
    // The candidate run is the count consecutive sessions from i, and it must fit inside the
    // stack.
    if (i + count - 1 > model.LastSession) continue;
    ResetMatch(match, static_cast<std::size_t>(count));
    // This holds the value of the last comparison made, not the minimum.
    int last = 0;
    bool complete = true;
    for (int k = 0; k < count && complete; ++k) {
      const Session& s = SavedAt(saved, first + k);
      complete = false;
      for (int p = 0; p < count; ++p) {
        const auto position = static_cast<std::size_t>(p);
        if (match.newSessions[position] != -1) continue;
        last = CompareWithSavedConnection(*model.SessionAt(i + p), s);
        if (!Accepts(last, pass)) continue;
        match.newSessions[position] = i + p;
        match.savedMembers[position] = first + k;
        complete = true;
        break;
      }
    }
    if (complete) return last;
  }
}

int MatchSavedRingOld(const Model& model, const std::vector<Session>& saved, int first, int count, int pass,
                      RingMatch& match) {
  ResetMatch(match, 0);
  if (!ValidSavedRing(saved, first, count)) return 0;
  const Session& head = SavedAt(saved, first);
  for (int start = 0;;) {
    const int i = FindCandidate(model, head, start, pass, CompareWithSavedOld);
    if (i < 0) return 0;
    start = i + 1;
    const std::vector<int> ring = SortedRing(model, i);
    // Broken rings are skipped. Ring size is not compared here; the coverage check below takes its
    // place.
    if (ring.empty()) continue;
    ResetMatch(match, ring.size());
    int result = 255;
    bool complete = true;
    for (int k = 0; k < count && complete; ++k) {
      const Session& s = SavedAt(saved, first + k);
      // A saved session longer than the new members stands for as many of them.
      int needed = 1;
      int taken = 0;
      for (std::size_t p = 0; p < ring.size() && taken < needed; ++p) {
        if (match.newSessions[p] != -1) continue;
        const Session& n = *model.SessionAt(ring[p]);
        const int value = CompareWithSavedOld(n, s);
        if (!Accepts(value, pass)) continue;
        // A saved length of 6 over new members of length 2 needs 3 positions. Integer division
        // means a length of 5 over 2 needs 2.
        if (taken == 0 && n.length > 0 && s.length > n.length) needed = s.length / n.length;
        match.newSessions[p] = ring[p];
        match.savedMembers[p] = first + k;
        result = std::min(result, value);
        ++taken;
      }
      complete = taken == needed;
    }
    // Every position of the new ring must be taken. Otherwise an old ring that covers only part of
    // the new one would not count as a match.
    const bool covered =
        std::find(match.newSessions.begin(), match.newSessions.end(), -1) == match.newSessions.end();
    if (complete && covered) return result;
  }
}

}  // namespace vestrado
