#pragma once
// What the slot evaluation reads again and again but a run never changes:
// the availability grids of the groups, teachers and rooms with their
// condition codes written in, the grids of the assignments' own condition
// codes, and the merged grid from which the candidate slots of an assignment
// are drawn. Each is built on first use and kept until the cache is cleared,
// which every start or continuation of a run does, so that data edited
// between runs is read afresh. Only the first SlotCount() cells (at most
// MaxSlots) of a grid are kept; the rest of a grid is free ('.').

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/generation/DayBreaks.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/Model.h"

namespace vestrado {

// The entity's grid (copied, not merged) with its condition codes written in
// the ordering mode: what the preference test compares a span with.
GridBuffer EntityConditionGrid(const Model& model, const Entity& entity);
// The assignment's own condition codes on a free grid, prohibition mode.
GridBuffer AssignmentOwnGrid(const Model& model, int assignment);
// The assignment's merged grid in the prohibition mode, then the ordering
// mode (see AssignmentGrid): where its candidate slots come from.
GridBuffer CandidateGrid(const Model& model, int assignment);

// What the evaluation compares of the members of a ring.
struct RingMemberFacts {
  std::int32_t assignment = 0;
  std::int32_t subject = 0;
  std::int32_t group = 0;
  std::uint8_t length = 0;
  std::uint8_t type = 0;
};

class EvaluationCache {
 public:
  // Forgets everything built so far.
  void Clear();

  // The cached grids; nothing when the index is outside the entities or
  // assignments in use (the caller then builds the grid itself). A pointer
  // stays valid until Clear.
  const char* EntityGrid(const Model& model, EntityKind kind, int index);
  const char* OwnGrid(const Model& model, int assignment);
  const char* MergedGrid(const Model& model, int assignment);

  // Cells kept of each grid.
  int Cells() const { return cells_; }

  // The breaks of the day.
  const DayBreaks& Breaks(const Model& model) {
    if (!breaks_) breaks_.emplace(model);
    return *breaks_;
  }

  // Ring membership: the same answers as SameRing and RingHead, from an index
  // of the rings built on first use. A change of the rings during a run (a
  // new arrangement of a flexible connection) must call ForgetRings.
  bool SameRing(const Model& model, int a, int b) {
    IndexRings(model);
    const auto size = ringOf_.size();
    if (a >= 0 && static_cast<std::size_t>(a) < size && ringOf_[static_cast<std::size_t>(a)] >= 0) {
      // On a closed ring the walk from a meets every member before it comes back.
      return b >= 0 && static_cast<std::size_t>(b) < size &&
             ringOf_[static_cast<std::size_t>(a)] == ringOf_[static_cast<std::size_t>(b)];
    }
    return WalkedSameRing(model, a, b);
  }
  int RingHead(const Model& model, int session);
  // The members of the closed ring of session, in ring order from its lowest
  // member; false (and nothing) for a session outside closed rings.
  bool RingMembers(const Model& model, int session, std::span<const RingMemberFacts>& members) {
    if (RingOf(model, session) < 0) return false;
    const auto i = static_cast<std::size_t>(session);
    members = std::span<const RingMemberFacts>(facts_.data() + factsBegin_[i], facts_.data() + factsEnd_[i]);
    return true;
  }
  // The closed rings with a member (no filler) of the subject and group of
  // session, each with that member's type; false (and nothing) when session
  // stands outside closed rings.
  struct SubjectRing {
    std::int32_t ring = -1;
    std::uint8_t type = 0;
  };
  bool RingsOfSubject(const Model& model, int session, std::span<const SubjectRing>& rings) {
    if (RingOf(model, session) < 0) return false;
    if (subjectBegin_.size() != ringOf_.size()) BuildSubjectIndex(model);
    const auto i = static_cast<std::size_t>(session);
    rings = std::span<const SubjectRing>(subjectRings_.data() + subjectBegin_[i], subjectRings_.data() + subjectEnd_[i]);
    return true;
  }
  // The same answer as EquivalentRings.
  bool EquivalentRings(const Model& model, int a, int b);
  // The session's type and part, from a compact copy (the evaluation reads
  // them for every occupied cell it looks at).
  std::uint8_t TypeOf(const Model& model, int session) {
    IndexRings(model);
    if (session >= 0 && static_cast<std::size_t>(session) < typeOf_.size()) {
      return typeOf_[static_cast<std::size_t>(session)];
    }
    return model.SessionAt(session)->type;
  }
  std::int16_t PartOf(const Model& model, int session) {
    IndexRings(model);
    if (session >= 0 && static_cast<std::size_t>(session) < partOf_.size()) {
      return partOf_[static_cast<std::size_t>(session)];
    }
    return model.SessionAt(session)->part;
  }
  // The lowest member of the closed ring of session; -1 outside closed rings.
  int RingOf(const Model& model, int session) {
    IndexRings(model);
    return session >= 0 && static_cast<std::size_t>(session) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(session)]
                                                                                : -1;
  }
  void ForgetRings();

 private:
  struct Table {
    std::vector<char> cells;
    std::vector<std::uint8_t> ready;
  };
  void Prepare(const Model& model);
  template <typename Build>
  const char* Lookup(Table& table, int index, int count, Build&& build);

  void IndexRings(const Model& model) {
    if (ringOf_.size() != static_cast<std::size_t>(model.LastSession + 1)) BuildRingIndex(model);
  }
  void BuildRingIndex(const Model& model);
  void BuildSubjectIndex(const Model& model);
  static bool WalkedSameRing(const Model& model, int a, int b);

  // Per session: the lowest member of its ring when it stands on a closed
  // ring, else -1 (a broken ring: the answers are then walked out).
  std::vector<std::int32_t> ringOf_;
  // Per session: its type and part.
  std::vector<std::uint8_t> typeOf_;
  std::vector<std::int16_t> partOf_;
  // Per session: its ring head, -2 until asked for.
  std::vector<std::int32_t> headOf_;
  // The members of every closed ring one after another; per session on a
  // closed ring, where its ring's members begin and end.
  std::vector<RingMemberFacts> facts_;
  std::vector<std::int32_t> factsBegin_;
  std::vector<std::int32_t> factsEnd_;
  // The closed rings of every subject and group, sorted by subject and group;
  // per session on a closed ring, where those of its subject and group lie.
  std::vector<SubjectRing> subjectRings_;
  std::vector<std::int32_t> subjectBegin_;
  std::vector<std::int32_t> subjectEnd_;
  std::optional<DayBreaks> breaks_;
  bool prepared_ = false;
  int cells_ = 0;
  Table entities_[3];
  Table own_;
  Table merged_;
};

}  // namespace vestrado
