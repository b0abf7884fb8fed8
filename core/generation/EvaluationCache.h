#pragma once
// What the slot evaluation reads again and again but a run never changes:
// the availability grids of the groups, teachers and rooms with their
// condition codes written in, the grids of the assignments' own condition
// codes, and the merged grid from which the candidate slots of an assignment
// are drawn. Each is built on first use and kept until the cache is cleared,
// which every start or continuation of a run does, so that data edited
// between runs is read afresh. Only the first SlotCount() cells (at most
// MaxSlots) of a grid are kept; the rest of a grid is free ('.').

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/generation/DayBreaks.h"
#include "core/generation/DayMemos.h"
#include "core/generation/SessionGeometry.h"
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
  // Grows whenever the cache forgets anything: a copy of the cache kept for
  // another thread is to be cleared when this has changed.
  std::uint64_t Epoch() const { return epoch_; }
  // Takes what another cache built for a copy of this cache's model (the
  // same school, another timetable): the grids, the ring index and what the
  // rings tell hold there alike, and a worker thread that takes them spares
  // building them again. What the other cache read of its own model's
  // occupancies (the day memos) and the texts it viewed in that model are
  // found again on this one's; this cache's epoch grows past both.
  void TakeFrom(const EvaluationCache& other);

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
  // Without a call where the head was asked for before (the look ahead and
  // the evaluation ask for it at every ring in their way).
  int RingHead(const Model& model, int session) {
    IndexRings(model);
    if (session >= 0 && static_cast<std::size_t>(session) < headOf_.size()) {
      const std::int32_t head = headOf_[static_cast<std::size_t>(session)];
      if (head != -2) return head;
    }
    return FindRingHead(model, session);
  }
  // The members of the closed ring of session, in ring order from its lowest
  // member; false (and nothing) for a session outside closed rings.
  bool RingMembers(const Model& model, int session, std::span<const RingMemberFacts>& members) {
    if (RingOf(model, session) < 0) return false;
    const auto i = static_cast<std::size_t>(session);
    members = std::span<const RingMemberFacts>(facts_.data() + factsBegin_[i], facts_.data() + factsEnd_[i]);
    return true;
  }
  // The closed rings (their lowest members) that hold a member (no filler)
  // of the subject and group of session whose type the same-subject rule
  // counts against session's: every type, none for a session of type 'B',
  // and only types other than 'G' for a session of type 'G'. False (and
  // nothing) when session stands outside closed rings.
  bool SameSubjectRings(const Model& model, int session, std::span<const std::int32_t>& rings) {
    if (RingOf(model, session) < 0) return false;
    if (subjectBegin_.size() != ringOf_.size()) BuildSubjectIndex(model);
    const auto i = static_cast<std::size_t>(session);
    rings = std::span<const std::int32_t>(sameSubject_.data() + subjectBegin_[i], sameSubject_.data() + subjectEnd_[i]);
    return true;
  }
  // Whether SameSubjectRings of session holds the closed ring of id ring (a
  // RingOf answer); nothing when session stands outside closed rings. Most
  // rings are told apart by a mask of the list before the list is searched.
  std::optional<bool> SameSubjectRingOf(const Model& model, int session, int ring) {
    IndexRings(model);
    if (subjectBegin_.size() != ringOf_.size()) BuildSubjectIndex(model);
    const auto i = static_cast<std::size_t>(session);
    if (session >= 0 && i < subjectMask_.size() && (subjectMask_[i] & RingBit(ring)) == 0) return false;
    std::span<const std::int32_t> rings;
    if (!SameSubjectRings(model, session, rings)) return std::nullopt;
    return std::find(rings.begin(), rings.end(), ring) != rings.end();
  }
  // The mask by which SameSubjectRingOf tells rings apart: a ring whose
  // MaskHolds is false is not on session's list. Every bit for a session
  // outside closed rings or the index.
  std::uint64_t SameSubjectMask(const Model& model, int session) {
    IndexRings(model);
    if (subjectBegin_.size() != ringOf_.size()) BuildSubjectIndex(model);
    const auto i = static_cast<std::size_t>(session);
    return session >= 0 && i < subjectMask_.size() ? subjectMask_[i] : ~std::uint64_t{0};
  }
  static bool MaskHolds(std::uint64_t mask, std::int32_t ring) { return (mask & RingBit(ring)) != 0; }
  // The same answer as EquivalentRings.
  bool EquivalentRings(const Model& model, int a, int b);
  // Calls visit(member) for every member of the closed ring of session, in
  // ring order from session, until it returns false, as ForEachRingMember
  // walks it, and returns true; false (without a call) outside closed rings.
  template <typename Visit>
  bool ForEachIndexedMember(const Model& model, int session, Visit&& visit) {
    if (RingOf(model, session) < 0) return false;
    const auto i = static_cast<std::size_t>(session);
    const std::int32_t* members = members_.data();
    const std::int32_t at = positionOf_[i];
    for (std::int32_t k = at; k < factsEnd_[i]; ++k) {
      if (!visit(members[k])) return true;
    }
    for (std::int32_t k = factsBegin_[i]; k < at; ++k) {
      if (!visit(members[k])) return true;
    }
    return true;
  }
  // ForEachRingMember, read from the index where it holds the ring.
  template <typename Visit>
  bool ForEachMember(const Model& model, int session, Visit&& visit) {
    return ForEachIndexedMember(model, session, visit) || ForEachRingMember(model, session, visit);
  }
  // The pupils that the members of the closed ring of session put before
  // their teachers (every member but the later parts of a split session):
  // per member its given teacher (or, -1, the session whose chosen teacher
  // is read when the count is made) and its pupils. False (and nothing)
  // outside closed rings.
  struct TeacherPupilsEntry {
    std::int32_t teacher = 0;
    std::int32_t session = 0;
    std::int32_t pupils = 0;
  };
  bool RingPupils(const Model& model, int session, std::span<const TeacherPupilsEntry>& entries) {
    const int ring = RingOf(model, session);
    if (ring < 0) return false;
    const auto i = static_cast<std::size_t>(ring);
    entries = std::span<const TeacherPupilsEntry>(pupils_.data() + pupilsBegin_[i], pupils_.data() + pupilsEnd_[i]);
    return true;
  }
  // Whether a member of the closed ring of session (fillers included) has
  // its room still to choose (room AnyIndex); true outside closed rings.
  bool RingChoosesRooms(const Model& model, int session) {
    return IndexedRingChoosesRooms(RingOf(model, session));
  }
  // The same of a ring by its id (RingOf) where the index is built already.
  bool IndexedRingChoosesRooms(int ring) const {
    return ring < 0 || choosesRoom_[static_cast<std::size_t>(ring)] != 0;
  }

  // What a scan of one day of an occupancy found (see DayMemos): by
  // member, over its group's occupancy, the first session of the day that
  // the same-subject rule counts (-1 none); by teacher, the class half-hours
  // (sessions of a type other than 'G') of the day. Forgotten with the
  // rings, as the sessions' fields they read are.
  DayMemos& SameSubjectMemos(const Model& model) {
    IndexRings(model);
    return subjectMemos_;
  }
  // The row of SameSubjectMemos that holds session's answers: sessions of
  // one group occupancy, group, subject and kind of type (a 'G' or not),
  // both on closed rings or neither, both with an assignment or neither,
  // are counted against by the same sessions, so they share their answers
  // (the search moves the rings of one subject of a group one after the
  // other, each asking about the same days). -1 outside the sessions.
  int SameSubjectRow(const Model& model, int session) {
    IndexRings(model);
    if (subjectRow_.size() != ringOf_.size()) BuildSubjectIndex(model);
    const auto i = static_cast<std::size_t>(session);
    return session >= 0 && i < subjectRow_.size() ? subjectRow_[i] : -1;
  }
  std::size_t SameSubjectRows() const { return subjectRows_; }
  DayMemos& TeacherDayMemos(const Model& model) {
    IndexRings(model);
    return teacherMemos_;
  }

  // What the preference test found in the grids alone for a member at a
  // start slot (the bits are the test's own; 0 not yet found). A member's
  // facts are kept with the teacher and room whose grids they read: its
  // chosen teacher and room change during a run, its other grids do not, and
  // asking with another teacher or room forgets them. Nothing for indices
  // outside the sessions or the slots. Forgotten with the rings, which a new
  // arrangement of the sessions forgets too.
  std::uint8_t* PreferenceFactsOf(const Model& model, int member, int startSlot, std::int32_t teacher,
                                  std::int32_t room) {
    IndexRings(model);
    const int starts = std::min(model.SlotCount(), MaxSlots);
    if (member < 0 || static_cast<std::size_t>(member) >= ringOf_.size() || startSlot < 0 || startSlot >= starts) {
      return nullptr;
    }
    const auto perMember = static_cast<std::size_t>(starts);
    const auto row = static_cast<std::size_t>(member);
    if (preferenceFacts_.size() != ringOf_.size() * perMember) {
      preferenceFacts_.assign(ringOf_.size() * perMember, 0);
      preferenceReads_.assign(ringOf_.size(), {});
      preferenceStarts_ = perMember;
    }
    std::uint8_t* facts = preferenceFacts_.data() + row * perMember;
    PreferenceReads& read = preferenceReads_[row];
    if (read.teacher != teacher || read.room != room) {
      std::fill_n(facts, perMember, std::uint8_t{0});
      read = {teacher, room};
    }
    return facts + startSlot;
  }
  // The facts kept for member at startSlot when they were read with the
  // teacher and room that it has now; 0 otherwise (PreferenceFactsOf then
  // finds them). Nothing is built: the preference test asks this first.
  std::uint8_t KeptPreferenceFacts(const Model& model, int member, int startSlot) const {
    const auto row = static_cast<std::size_t>(member);
    if (indexedLast_ != model.LastSession || row >= preferenceReads_.size() ||
        static_cast<std::size_t>(startSlot) >= preferenceStarts_) {
      return 0;
    }
    const Session* p = model.SessionAt(member);
    const PreferenceReads& read = preferenceReads_[row];
    if (p == nullptr || read.teacher != EffectiveTeacher(*p) ||
        read.room != EffectiveRoom(*p)) {
      return 0;
    }
    return preferenceFacts_[row * preferenceStarts_ + static_cast<std::size_t>(startSlot)];
  }

  // The condition codes of an entity, and whether they hold a distribution
  // condition (see HasDistributionConditions); nothing for an index outside
  // the entities in use.
  struct EntityCodes {
    std::string_view codes;
    bool distribution = false;
  };
  const EntityCodes* CodesOf(const Model& model, EntityKind kind, int index) {
    std::vector<EntityCodes>& table = codes_[static_cast<int>(kind)];
    if (table.empty()) BuildCodes(model, kind);
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? &table[static_cast<std::size_t>(index)]
                                                                          : nullptr;
  }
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
  // RingOf for every session at once, indexed by session.
  std::span<const std::int32_t> RingIndex(const Model& model) {
    IndexRings(model);
    return ringOf_;
  }
  // The lowest member of the closed ring of session; -1 outside closed rings.
  int RingOf(const Model& model, int session) {
    IndexRings(model);
    return IndexedRingOf(session);
  }
  void ForgetRings();
  // RingOf as the index stands, without building it: -1 before it is built.
  int IndexedRingOf(int session) const {
    const auto i = static_cast<std::size_t>(session);
    return session >= 0 && i < ringOf_.size() ? ringOf_[i] : -1;
  }
  // Changes whenever the index of the rings is forgotten: what was kept by
  // ring id under another version no longer holds.
  std::uint64_t RingIndexVersion() const { return ringIndexVersion_; }

  // The candidate slots of a ring as a set, made for one step (0: not made
  // yet); see CandidateSlotSet.
  struct CandidateSet {
    int step = 0;
    std::vector<std::int32_t> starts;
    // The name of starts (see NameCandidateSlots), given as they are made.
    std::uint32_t name = 0;
    // The candidate list's sweeps of each day, made for one step (0: not
    // made yet): the slots of day d run from dayBegin[d] to dayBegin[d + 1],
    // the free cells among them (ascending) from freeBegin[d] to freeEnd[d];
    // a few entries more follow the last day's, for the copies that read them.
    // freeBelow[d * half-hours of a day + h]: how many of day d's free cells
    // lie before its half-hour h.
    int sweepStep = 0;
    std::vector<std::int32_t> sweep;
    std::vector<std::int32_t> dayBegin, freeBegin, freeEnd;
    std::vector<std::uint8_t> freeBelow;
  };
  // The set kept for the closed ring of session; nothing outside closed
  // rings. Forgotten with the rings.
  CandidateSet* CandidateSetOf(const Model& model, int session) {
    const int ring = RingOf(model, session);
    if (ring < 0) return nullptr;
    // A set kept already is found inline: the search and its look ahead ask at every ring.
    const auto id = static_cast<std::size_t>(ring);
    if (candidateSetAt_.size() == ringOf_.size() && candidateSetAt_[id] >= 0) {
      return &candidateSets_[static_cast<std::size_t>(candidateSetAt_[id])];
    }
    return KeepCandidateSet(ring);
  }
  // A name for a set of candidate slots, never 0: until the rings are
  // forgotten, the same slots always get the same name and other slots
  // another, so that a name tells two sets apart, or the same, unread.
  std::uint32_t NameCandidateSlots(std::span<const std::int32_t> starts);
  // Grows whenever a kept candidate set that had a name takes another (or
  // the sets are dropped): while it stays, every set keeps the name it has,
  // which a caller holding sets by name can tell without reading them.
  std::uint64_t CandidateRenames() const { return candidateRenames_; }
  // Gives the ring's kept set (see CandidateSetOf) the slots made for step;
  // slots of the name the set has already stay where they are.
  void RenewCandidateSet(CandidateSet& kept, int step, std::span<const std::int32_t> starts);

 private:
  std::uint64_t epoch_ = 0;
  std::uint64_t candidateRenames_ = 0;
  struct Table {
    std::vector<char> cells;
    std::vector<std::uint8_t> ready;
  };
  void Prepare(const Model& model);
  template <typename Build>
  const char* Lookup(Table& table, int index, int count, Build&& build);

  void IndexRings(const Model& model) {
    if (indexedLast_ != model.LastSession) BuildRingIndex(model);
  }
  // A place for the set of a ring that has none yet.
  CandidateSet* KeepCandidateSet(int ring);
  void BuildRingIndex(const Model& model);
  void BuildSubjectIndex(const Model& model);
  void BuildSubjectRows(const Model& model);
  void BuildCodes(const Model& model, EntityKind kind);
  static bool WalkedSameRing(const Model& model, int a, int b);
  // RingHead where it was not kept yet: found and kept.
  int FindRingHead(const Model& model, int session);
  static std::uint64_t RingBit(std::int32_t ring) {
    return std::uint64_t{1} << ((static_cast<std::uint32_t>(ring) * 2654435761U) >> 26);
  }

  // Per session: the lowest member of its ring when it stands on a closed
  // ring, else -1 (a broken ring: the answers are then walked out).
  std::vector<std::int32_t> ringOf_;
  // ringOf_.size() - 1, kept beside it: every look into the cache asks
  // whether the index still covers the sessions, and one int answers that.
  int indexedLast_ = -1;
  // Per session: its type and part.
  std::vector<std::uint8_t> typeOf_;
  std::vector<std::int16_t> partOf_;
  // Per session: its ring head, -2 until asked for.
  std::vector<std::int32_t> headOf_;
  // The members of every closed ring one after another; per session on a
  // closed ring, where its ring's members begin and end.
  std::vector<RingMemberFacts> facts_;
  // The sessions of facts_, and per session on a closed ring its place there.
  std::vector<std::int32_t> members_;
  std::vector<std::int32_t> positionOf_;
  std::vector<std::int32_t> factsBegin_;
  std::vector<std::int32_t> factsEnd_;
  // Per lowest member of a closed ring: a mask of its members' assignments
  // and lengths (a ring whose mask has a bit that another's lacks is not
  // equivalent to it), and whether a member has its room still to choose.
  std::vector<std::uint64_t> signature_;
  // Per lowest member of a closed ring, from keysBegin_ to keysEnd_: its
  // members' assignments and lengths as keys, sorted, each once.
  std::vector<std::uint64_t> keys_;
  std::vector<std::int32_t> keysBegin_;
  std::vector<std::int32_t> keysEnd_;
  std::vector<std::uint8_t> choosesRoom_;
  // Per lowest member of a closed ring, from pupilsBegin_ to pupilsEnd_:
  // the entries of RingPupils.
  std::vector<TeacherPupilsEntry> pupils_;
  std::vector<std::int32_t> pupilsBegin_;
  std::vector<std::int32_t> pupilsEnd_;
  // Per session on a closed ring, from subjectBegin_ to subjectEnd_: the
  // distinct rings that its same-subject rule counts.
  std::vector<std::int32_t> sameSubject_;
  std::vector<std::int32_t> subjectBegin_;
  std::vector<std::int32_t> subjectEnd_;
  // Per session: the RingBit of every ring of its list; every bit for a
  // session outside closed rings (the mask then tells nothing).
  std::vector<std::uint64_t> subjectMask_;
  // Per session: its row of subjectMemos_ (see SameSubjectRow); the rows.
  std::vector<std::int32_t> subjectRow_;
  std::size_t subjectRows_ = 0;
  std::vector<EntityCodes> codes_[3];
  DayMemos subjectMemos_;
  DayMemos teacherMemos_;
  // A deque: a set handed out stays where it is while others are added.
  std::deque<CandidateSet> candidateSets_;
  std::vector<std::int32_t> candidateSetAt_;  // by ring id: its place in candidateSets_, -1 none
  // The slots of every name given (name - 1), found by a hash of them.
  std::vector<std::vector<std::int32_t>> namedSlots_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> slotNames_;
  // Per session and start slot, the preference test's facts; per session,
  // the teacher and room they were read with.
  struct PreferenceReads {
    std::int32_t teacher = 0;
    std::int32_t room = 0;
  };
  std::vector<std::uint8_t> preferenceFacts_;
  std::vector<PreferenceReads> preferenceReads_;
  std::size_t preferenceStarts_ = 0;  // the start slots of a row of preferenceFacts_
  std::optional<DayBreaks> breaks_;
  std::uint64_t ringIndexVersion_ = 0;
  bool prepared_ = false;
  int cells_ = 0;
  Table entities_[3];
  Table own_;
  Table merged_;

  // What one slot evaluation reads of the cache at every ring in its way.
 public:
  // A mark for one evaluation's conflict list, never handed out before (the
  // marks are all wiped when they run out): the ring ids marked with it in
  // ListMarks are those that its entries stand on. ListMarks covers every
  // ring id of the index as it stands.
  std::uint32_t NewListMark(const Model& model) {
    IndexRings(model);
    if (listMarks_.size() < ringOf_.size()) listMarks_.resize(ringOf_.size(), 0);
    if (++listMark_ == 0) {
      std::fill(listMarks_.begin(), listMarks_.end(), 0);
      listMark_ = 1;
    }
    return listMark_;
  }
  std::uint32_t* ListMarks() { return listMarks_.data(); }
  // EquivalentRings, without a call where the rings' signatures tell them
  // apart (as most rings in the way are told).
  bool QuickEquivalentRings(const Model& model, int a, int b) {
    IndexRings(model);
    const int idA = IndexedRingOf(a);
    const int idB = IndexedRingOf(b);
    if (idA >= 0 && idB >= 0) {
      if (idA == idB) return true;
      if ((signature_[static_cast<std::size_t>(idA)] & ~signature_[static_cast<std::size_t>(idB)]) != 0) return false;
    }
    return EquivalentRings(model, a, b);
  }
  // Whether a member (no filler) of the closed ring of session has a fixed
  // room, which it may lend to the members that have one to choose; true
  // outside closed rings. Kept by ring id with the index of the rings.
  bool RingMayLendRooms(const Model& model, int session) {
    const int ring = RingOf(model, session);
    if (ring < 0) return true;
    if (lendsVersion_ != ringIndexVersion_ || lends_.size() != ringOf_.size()) {
      lends_.assign(ringOf_.size(), 0);
      lendsVersion_ = ringIndexVersion_;
    }
    std::uint8_t& lends = lends_[static_cast<std::size_t>(ring)];
    if (lends == 0) {
      lends = 1;
      const auto i = static_cast<std::size_t>(ring);
      for (std::int32_t k = factsBegin_[i]; k < factsEnd_[i]; ++k) {
        const Session& m = *model.SessionAt(members_[static_cast<std::size_t>(k)]);
        if (m.assignment >= 0 && IsEntityIndex(m.room)) lends = 2;
      }
    }
    return lends == 2;
  }

 private:
  std::vector<std::uint8_t> lends_;  // by ring id: 0 not asked, 1 lends no room, 2 may lend
  std::uint64_t lendsVersion_ = 0;   // the index version lends_ was kept under
  std::vector<std::uint32_t> listMarks_;  // by ring id
  std::uint32_t listMark_ = 0;             // the last mark handed out
};

}  // namespace vestrado
