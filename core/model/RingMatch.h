#pragma once
// Matching the rings of an older session stack (the "saved" sessions,
// resolved by code against the current data) with the rings of a freshly
// built stack, so that a regeneration can carry placements across; and two
// comparisons of placed rings that the solution views and printouts use.
//
// A saved session counts as matched when its regenerationMark is not 0.

#include <vector>

#include "core/model/Model.h"

namespace vestrado {

// Match values: every one of subject, group, teacher and room the same.
constexpr int ExactMatch = 15;
// Kinds of a ring match.
constexpr int ExactPass = 1;
constexpr int PartialPass = 2;

// Bits of a comparison of a new session with a saved one.
constexpr int SameSubjectBit = 1, SameGroupBit = 2, SameTeacherBit = 4, SameRoomBit = 8;

// What a ring match gives: for each position of the new ring, the new
// session index (or -1) and the saved member it takes its placement from.
struct RingMatch {
  std::vector<int> newSessions;
  std::vector<int> savedMembers;
};

// 0 when the saved session is matched already or the two cannot
// correspond; 15 for two fillers; else the bits of what they share. They
// correspond when they have the same NCON and NCONFLEX, the same part and
// length, and the new session is unplaced.
int CompareWithSaved(const Session& fresh, const Session& saved);
// The same without the part and length conditions; 1 for two fillers. For
// sessions of a connection ring that had been split up.
int CompareWithSavedConnection(const Session& fresh, const Session& saved);
// For sessions saved by files older than version "E": they correspond when
// the saved session covers the whole new ring (new count x length = saved
// length) or is the same part of it with the same length; 1 for two fillers.
int CompareWithSavedOld(const Session& fresh, const Session& saved);

// Looks among the model's sessions for a ring matching the saved ring of
// `count` members saved[first .. first + count - 1]. `pass` is ExactPass
// (every member compares 15) or PartialPass (every member compares above
// 0). Returns the match value (15 exact, 1..14 partial, 0 none) and fills
// `match`. Dispatches to the connection variant when the saved ring's first
// member is split up and to the old variant when LoadedFileVersion is
// below "E".
int MatchSavedRing(const Model& model, const std::vector<Session>& saved, int first, int count, int pass,
                   RingMatch& match);
// The candidate ring is the `count` sessions from the first fitting one,
// taken without measuring its ring; returns the last comparison made.
int MatchSavedConnectionRing(const Model& model, const std::vector<Session>& saved, int first, int count,
                             int pass, RingMatch& match);
// Files older than version "E": a saved session may stand for a whole new
// ring of parts; each saved member takes as many new positions as its
// length holds new members, and every position of the new ring must be
// taken.
int MatchSavedRingOld(const Model& model, const std::vector<Session>& saved, int first, int count, int pass,
                      RingMatch& match);

// True when the non-filler members of ring a that start at slotA and those of
// ring b that start at slotB cover the same assignments.
bool SameRingPlacement(const Model& model, int a, int b, int slotA, int slotB);

// True when, among the non-filler members starting at the given slots that
// involve the entity (kind, index), every member of each ring has a
// counterpart in the other with the same assignment, group, teacher and room.
bool SameEntityPlacement(const Model& model, int a, int b, int slotA, int slotB, EntityKind kind, int index);

}  // namespace vestrado
