#include "core/generation/speed/DisplacedRingCheck.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "core/generation/CellBlocks.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/QuickLookAhead.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The occupancies that a removal of a member scans (its group, both its
// teachers and both its rooms), as RemoveRing frees them.
std::array<const std::int32_t*, 5> RemovalTargets(const Model& model, const Session& s) {
  return {OccupancyCells(model, EntityKind::Group, EffectiveGroup(s)),
          OccupancyCells(model, EntityKind::Teacher, FirstEntity(s.teacher2)),
          OccupancyCells(model, EntityKind::Teacher, FirstEntity(s.teacher, s.chosenTeacher)),
          OccupancyCells(model, EntityKind::Room, FirstEntity(s.room2)),
          OccupancyCells(model, EntityKind::Room, FirstEntity(s.room, s.chosenRoom))};
}

// The occupancies that a placement of a member writes.
std::array<const std::int32_t*, 3> PlacementTargets(const Model& model, const Session& s) {
  return {OccupancyCells(model, EntityKind::Group, EffectiveGroup(s)),
          OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(s)),
          OccupancyCells(model, EntityKind::Room, EffectiveRoom(s))};
}

// The timetable as the search would make it for a displacement: copies of
// every occupancy that the displacement touches, on which the removal of the
// listed rings, the placement of the ring and, afterwards, the undoing are
// played exactly as RemoveRing and PlaceRing play them. Through it the first
// displaced ring is forecast as the child search would meet it, and the
// undoing is checked to leave the timetable exactly as it is (a cell that two
// sessions share would otherwise change hands, and the search with it).
class DisplacedView {
 public:
  DisplacedView(const Model& model, EvaluationCache& cache, LookAheadScratch& scratch)
      : model_(model), cache_(cache), scratch_(scratch), ringOf_(cache.RingIndex(model)) {}

  // Removes the listed rings and places the ring on the copies. False when
  // that cannot be foreseen (a broken ring, more occupancies than the view
  // holds, a placement that would refuse).
  bool Displace(int ring, int startSlot, const ConflictList& conflicts, int count) {
    ring_ = ring;
    count_ = count;
    for (int c = 0; c < count; ++c) {
      const int r = conflicts[static_cast<std::size_t>(c)];
      rings_[static_cast<std::size_t>(c)] = r;
      if (cache_.RingOf(model_, r) < 0) return false;
    }
    ringId_ = cache_.RingOf(model_, ring);
    if (ringId_ < 0) return false;
    for (int c = 0; c <= count; ++c) {
      if (!AddTargets(plans_[static_cast<std::size_t>(c)], c < count ? rings_[static_cast<std::size_t>(c)] : ring)) {
        return false;
      }
    }
    // Which member goes where, worked out once for every removal and placement.
    scratch_.members.clear();
    for (int c = 0; c <= count; ++c) {
      if (!Plan(plans_[static_cast<std::size_t>(c)], c < count ? rings_[static_cast<std::size_t>(c)] : ring)) {
        return false;
      }
    }
    const int cells = model_.SlotCount();
    // Only grown: a copy is written whole before it is read, and a vector
    // that grows again would first clear the cells it adds.
    const std::size_t needed = static_cast<std::size_t>(occupancyCount_) * static_cast<std::size_t>(cells);
    if (scratch_.occupancies.size() < needed) scratch_.occupancies.resize(needed);
    for (int o = 0; o < occupancyCount_; ++o) std::copy_n(occupancies_[static_cast<std::size_t>(o)], cells, Copy(o));
    for (int c = 0; c < count; ++c) {
      Remove(plans_[static_cast<std::size_t>(c)], plans_[static_cast<std::size_t>(c)].scanned);
    }
    return Place(plans_[static_cast<std::size_t>(count)], startSlot);
  }

  // Takes the ring off and puts the listed rings back where they stood; true
  // when every copy is then the occupancy as it is and the members stand as
  // they stood (the start slots and the search's flags of the rings).
  bool UndoLeavesAsItIs(const std::array<int, ConflictCapacity>& starts) {
    if (!MembersUnflagged(ring_) || !MembersAt(ring_, -1)) return false;
    RemovePlaced(plans_[static_cast<std::size_t>(count_)]);
    for (int c = 0; c < count_; ++c) {
      const int r = rings_[static_cast<std::size_t>(c)];
      if (!MembersUnflagged(r) || !MembersAt(r, starts[static_cast<std::size_t>(c)])) return false;
      if (!Place(plans_[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)])) return false;
    }
    // Only the cells that a removal freed or a placement wrote can differ.
    if (changedCount_ > ChangedCapacity) return false;
    for (std::size_t k = 0; k < changedCount_; ++k) {
      const auto [o, t] = changed_[k];
      const std::int32_t original = occupancies_[static_cast<std::size_t>(o)][t];
      const std::int32_t now = Copy(o)[t];
      if (original != now && (original >= 0 || now >= 0)) return false;
    }
    return true;
  }

  // What a cell of an occupancy holds after the displacement; a member of
  // the placed ring is flagged as placed by the search.
  // The cells are those the view hands out (see Occupancy).
  CellOccupant Cell(const std::int32_t* cells, int cell) const {
    const std::int32_t v = cells[cell];
    if (v < 0) return CellOccupant{};
    return CellOccupant{v, IsFixedOrSearched(*model_.SessionAt(v)) || RingIdOf(v) == ringId_};
  }
  // The first occupant of the group's day that counts against the member.
  CellOccupant SameSubject(int member, const std::int32_t* group, int day) {
    return sameSubject_.Find(model_, cache_, member, group, day,
                             [this](const std::int32_t* cells, int cell) { return Cell(cells, cell); });
  }

  // The cells as the displacement leaves them: the copy, or the occupancy
  // itself when the displacement does not touch it.
  const std::int32_t* Occupancy(const std::int32_t* cells) const {
    const int o = IndexOf(cells);
    return o < 0 ? cells
                 : scratch_.occupancies.data() +
                       static_cast<std::size_t>(o) * static_cast<std::size_t>(model_.SlotCount());
  }

 private:
  static constexpr int OccupancyCapacity = 48;

  static constexpr std::size_t ChangedCapacity = 512;
  // Notes a cell a removal or placement changed; past the capacity the
  // undoing counts as unchecked.
  void Changed(int o, int t) {
    if (changedCount_ < ChangedCapacity) changed_[changedCount_] = {o, t};
    ++changedCount_;
  }
  std::int32_t* Copy(int o) {
    return scratch_.occupancies.data() + static_cast<std::size_t>(o) * static_cast<std::size_t>(model_.SlotCount());
  }
  int IndexOf(const std::int32_t* cells) const {
    for (int o = 0; o < occupancyCount_; ++o) {
      if (occupancies_[static_cast<std::size_t>(o)] == cells) return o;
    }
    return -1;
  }
  // A moved ring as its removal and placement read it: its members from the
  // head (scratch_.members from begin to end) and the copies a removal scans.
  struct RingPlan {
    std::int32_t id = -1;
    std::int32_t head = -1;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint64_t scanned = 0;  // bit o: the copy o
    // The members' bounds, and whether they are all the sessions between.
    std::int32_t low = 0;
    std::int32_t size = 0;
    bool consecutive = false;
  };
  std::int32_t RingIdOf(std::int32_t v) const {
    return v >= 0 && static_cast<std::size_t>(v) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(v)] : -1;
  }
  // Gives every occupancy that a removal of the ring scans a copy (false
  // past the view's capacity) and notes the ring's copies and bounds.
  bool AddTargets(RingPlan& plan, int ring) {
    plan.scanned = 0;
    int high = ring;
    plan.low = ring;
    plan.size = 0;
    bool fits = true;
    ForEachRingMember(model_, ring, [&](int i) {
      plan.low = std::min(plan.low, i);
      high = std::max(high, i);
      ++plan.size;
      const Session& s = *model_.SessionAt(i);
      if (IsFiller(s)) return true;
      for (const std::int32_t* cells : RemovalTargets(model_, s)) {
        if (cells == nullptr) continue;
        int o = IndexOf(cells);
        if (o < 0) {
          if (occupancyCount_ >= OccupancyCapacity) {
            fits = false;
            return false;
          }
          o = occupancyCount_++;
          occupancies_[static_cast<std::size_t>(o)] = cells;
        }
        plan.scanned |= std::uint64_t{1} << o;
      }
      return true;
    });
    plan.consecutive = high - plan.low + 1 == plan.size;
    return fits;
  }
  bool Plan(RingPlan& plan, int ring) {
    plan.id = RingIdOf(ring);
    plan.head = cache_.RingHead(model_, ring);
    plan.begin = scratch_.members.size();
    bool known = true;
    ForEachRingMember(model_, plan.head, [&](int i) {
      const Session& s = *model_.SessionAt(i);
      if (IsFiller(s)) return true;
      LookAheadScratch::PlacedMember member;
      member.session = i;
      member.shift = (s.offset + s.part) * SessionUnit(model_);
      member.length = s.length;
      for (const std::int32_t* target : PlacementTargets(model_, s)) {
        if (target == nullptr) continue;
        const int o = IndexOf(target);
        known = o >= 0;
        if (!known) return false;
        member.targets[static_cast<std::size_t>(member.targetCount++)] = static_cast<std::int8_t>(o);
      }
      scratch_.members.push_back(member);
      return true;
    });
    plan.end = scratch_.members.size();
    return known;
  }
  // RemoveRing: every cell of the members' occupancies that holds a member.
  void Remove(const RingPlan& plan, std::uint64_t scanned) {
    const int cells = model_.SlotCount();
    for (int o = 0; o < occupancyCount_; ++o) {
      if ((scanned >> o & 1U) == 0) continue;
      std::int32_t* copy = Copy(o);
      auto free = [&](int from, int to) {
        for (int t = from; t < to; ++t) {
          if (IsMember(plan, copy[t])) {
            copy[t] = -1;
            Changed(o, t);
          }
        }
      };
      if (!plan.consecutive) {
        free(0, cells);
        continue;
      }
      int from = 0;
      for (; from + CellBlock <= cells; from += CellBlock) {
        if (BlockHolds(copy + from, static_cast<std::uint32_t>(plan.low), static_cast<std::uint32_t>(plan.size))) {
          free(from, from + CellBlock);
        }
      }
      free(from, cells);
    }
  }
  // A ring on consecutive sessions, as the stack builds them, is told by its
  // bounds (free cells, negative, wrap far above them).
  bool IsMember(const RingPlan& plan, std::int32_t v) const {
    return plan.consecutive ? static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(plan.low) <
                                  static_cast<std::uint32_t>(plan.size)
                            : v >= 0 && RingIdOf(v) == plan.id;
  }
  // Whether the occupancy as it is holds a member of the ring.
  bool Holds(const RingPlan& plan, const std::int32_t* cells) const {
    const int count = model_.SlotCount();
    for (int t = 0; t < count; ++t) {
      if (IsMember(plan, cells[t])) return true;
    }
    return false;
  }
  // Remove for the ring this view placed: on an occupancy that held none of
  // its members before, the members stand only where the placement wrote
  // them, and the changed cells name those. What an occupancy held is kept
  // for the next displacement of the same ring over the same timetable.
  void RemovePlaced(const RingPlan& plan) {
    if (scratch_.cleanVersion != model_.OccupancyVersion || scratch_.cleanRing != plan.id) {
      scratch_.cleanVersion = model_.OccupancyVersion;
      scratch_.cleanRing = plan.id;
      scratch_.clean.clear();
    }
    std::uint64_t clean = 0;
    for (int o = 0; o < occupancyCount_; ++o) {
      if ((plan.scanned >> o & 1U) == 0) continue;
      const std::int32_t* original = occupancies_[static_cast<std::size_t>(o)];
      const bool known = std::find(scratch_.clean.begin(), scratch_.clean.end(), original) != scratch_.clean.end();
      if (!known && Holds(plan, original)) continue;
      if (!known) scratch_.clean.push_back(original);
      clean |= std::uint64_t{1} << o;
    }
    // Past the capacity the changed cells are not all known; the undoing
    // then counts as unchecked whatever the copies hold.
    const std::size_t changed = std::min(changedCount_, ChangedCapacity);
    for (std::size_t k = 0; k < changed; ++k) {
      const auto [o, t] = changed_[k];
      if ((clean >> o & 1U) == 0) continue;
      std::int32_t& cell = Copy(o)[t];
      if (IsMember(plan, cell)) {
        cell = -1;
        Changed(o, t);
      }
    }
    Remove(plan, plan.scanned & ~clean);
  }
  // PlaceRing: the members from the head, each writing its cells where they
  // are free or its ring's; a cell kept by another ring refuses the head.
  bool Place(const RingPlan& plan, int slot) {
    const int perDay = model_.SlotsPerDay();
    const int cells = model_.SlotCount();
    if (perDay <= 0 || slot < 0 || slot >= cells) return false;
    for (std::size_t k = plan.begin; k < plan.end; ++k) {
      const LookAheadScratch::PlacedMember& member = scratch_.members[k];
      for (int h = slot; h < slot + member.length; ++h) {
        const int cell = member.shift + h;
        if (cell < 0 || cell >= cells || cell / perDay > slot / perDay) continue;
        for (int n = 0; n < member.targetCount; ++n) {
          const int o = member.targets[static_cast<std::size_t>(n)];
          std::int32_t* copy = Copy(o);
          if (copy[cell] < 0 || RingIdOf(copy[cell]) == plan.id) {
            copy[cell] = member.session;
            Changed(o, cell);
          } else if (member.session == plan.head) {
            return false;
          }
        }
      }
    }
    return true;
  }
  bool MembersUnflagged(int ring) const {
    bool unflagged = true;
    ForEachRingMember(model_, ring, [&](int i) {
      unflagged = (model_.SessionAt(i)->flags & SessionPlacedByRun) == 0;
      return unflagged;
    });
    return unflagged;
  }
  // Whether every member stands where a placement of the ring at slot puts
  // it (-1: nowhere), as the undoing leaves it.
  bool MembersAt(int ring, int slot) const {
    bool at = true;
    ForEachRingMember(model_, ring, [&](int i) {
      const Session& s = *model_.SessionAt(i);
      if (IsFiller(s)) return true;
      at = s.startSlot == (slot < 0 ? -1 : (s.offset + s.part) * SessionUnit(model_) + slot);
      return at;
    });
    return at;
  }

  const Model& model_;
  EvaluationCache& cache_;
  LookAheadScratch& scratch_;
  std::span<const std::int32_t> ringOf_;
  std::array<RingPlan, ConflictCapacity + 1> plans_;
  int ring_ = -1;
  int ringId_ = -1;
  int count_ = 0;
  std::array<int, ConflictCapacity> rings_{};
  std::array<const std::int32_t*, OccupancyCapacity> occupancies_{};
  int occupancyCount_ = 0;
  struct ChangedCell {
    int occupancy;
    int cell;
  };
  std::array<ChangedCell, ChangedCapacity> changed_;  // filled as cells change, not before
  std::size_t changedCount_ = 0;
  SameSubjectDays sameSubject_;
};

// Room in a pool for `count` entries from at, kept for the same use: taken
// anew at the pool's end when the room there is too small.
template <typename T, typename Room>
void MakeRoom(std::vector<T>& pool, std::uint32_t& at, Room& room, std::size_t count) {
  if (count <= room) return;
  at = static_cast<std::uint32_t>(pool.size());
  room = static_cast<Room>(count);
  pool.resize(pool.size() + count);
}

// The kept members' fields of a ring.
std::span<const MemberFields> FieldsKept(const LookAheadScratch& scratch, const LookAheadScratch::KeptShape& kept) {
  return {scratch.shapeFields.data() + kept.fieldsAt, kept.fieldCount};
}

// Whether the members of a ring name and stand as kept (walked from the
// member they were read from).
bool SameMembersAsKept(const Model& model, const LookAheadScratch& scratch, const LookAheadScratch::KeptShape& kept) {
  const std::span<const MemberFields> fields = FieldsKept(scratch, kept);
  return SameMembers(model, fields.front()[0], fields);
}

// Whether the kept members of a ring hold `first`; the kept shape is then
// turned to begin where the walk from it begins: the walk from any member
// of a ring is the walk kept, begun at that member, while the members name
// and stand as kept. The candidate set kept was found for another member,
// whose length may give another set.
[[gnu::noinline]] bool ListedAt(LookAheadScratch& scratch, int first, LookAheadScratch::KeptShape& kept) {
  const auto members = scratch.shapeMembers.begin() + kept.membersAt;
  const auto end = members + kept.memberCount;
  const auto named = [](std::int32_t session) {
    return [session](const RingShape::Member& m) { return m.session == session; };
  };
  auto from = std::find_if(members, end, named(first));
  if (from == end) {
    // A filler (the shape leaves it out), or a ring without a shape: the
    // walk from it meets the members from the first one after it.
    const std::span<const MemberFields> fields = FieldsKept(scratch, kept);
    const auto listed =
        std::find_if(fields.begin(), fields.end(), [first](const MemberFields& f) { return f[0] == first; });
    if (listed == fields.end()) return false;
    const auto at = static_cast<std::size_t>(listed - fields.begin());
    for (std::size_t k = 1; k < fields.size() && from == end; ++k) {
      from = std::find_if(members, end, named(fields[(at + k) % fields.size()][0]));
    }
  }
  std::rotate(members, from, end);
  kept.listedBy = first;
  kept.candidates = nullptr;
  return true;
}

// Whether the first displaced ring, listed by `first` (its ring id in the
// cache's index, built already), is one the forecast stands in for (its
// evaluation without effects), and its shape then: what is kept of it, null
// where it is not.
LookAheadScratch::KeptShape* ForecastableShape(const Model& model, EvaluationCache& cache, int first, int id,
                                               LookAheadScratch& scratch, RingShape& shape) {
  // A ring that chooses no rooms is an indexed one.
  if (cache.IndexedRingChoosesRooms(id)) return nullptr;
  const auto at = static_cast<std::size_t>(id);
  if (scratch.shapeAt.size() <= at) scratch.shapeAt.resize(at + 1, 0);
  if (scratch.shapeAt[at] == 0) {
    scratch.shapes.emplace_back();
    scratch.shapeAt[at] = static_cast<std::int32_t>(scratch.shapes.size());
  }
  LookAheadScratch::KeptShape& kept = scratch.shapes[static_cast<std::size_t>(scratch.shapeAt[at] - 1)];
  // The first ring is a placed one: its members are as kept while none of
  // them was placed or taken off. A ring is listed by a member kept only
  // while its members are kept (listedBy -1 otherwise).
  const std::uint64_t others = model.OccupancyVersion - model.OccupancyPlacements;
  const bool listed = kept.listedBy == first || (kept.fieldCount > 0 && ListedAt(scratch, first, kept));
  const bool again = listed && ((scratch.lastFirst == first && scratch.lastFirstVersion == model.OccupancyVersion) ||
                                (kept.readOthers == others && UntouchedSince(scratch.quick, id, kept.readVersion)));
  if (again || (listed && SameMembersAsKept(model, scratch, kept))) {
    kept.readVersion = model.OccupancyVersion;
    kept.readOthers = others;
    if (!kept.forecastable) return nullptr;
    shape.Refer({scratch.shapeMembers.data() + kept.membersAt, kept.memberCount});
    return &kept;
  }
  // The witnesses name cells of the shape read before.
  if (kept.witnessRow != 0) {
    std::fill_n(scratch.witnesses.begin() + static_cast<std::ptrdiff_t>((kept.witnessRow - 1) * scratch.witnessCells),
                scratch.witnessCells, QuickLookAheadMemory::SlotWitness{});
  }
  // Read anew from the member listed, whose candidate set is asked anew.
  if (kept.listedBy != first) kept.candidates = nullptr;
  kept.listedBy = first;
  const bool forecastable = MembersWithoutEffects(model, cache, first) && shape.Load(model, first);
  std::vector<MemberFields>& walked = scratch.quick.walked;
  walked.clear();
  if (!ForEachRingMember(model, first, [&](int i) {
        walked.push_back(FieldsOf(i, *model.SessionAt(i)));
        return true;
      })) {
    kept.fieldCount = 0;  // a broken ring: nothing kept
    kept.listedBy = -1;
    scratch.lastFirst = -1;
    return forecastable ? &kept : nullptr;
  }
  MakeRoom(scratch.shapeFields, kept.fieldsAt, kept.fieldsRoom, walked.size());
  std::copy(walked.begin(), walked.end(), scratch.shapeFields.begin() + kept.fieldsAt);
  kept.fieldCount = static_cast<std::uint32_t>(walked.size());
  kept.forecastable = forecastable;
  kept.readVersion = model.OccupancyVersion;
  kept.readOthers = others;
  kept.memberCount = 0;
  if (forecastable) {
    MakeRoom(scratch.shapeMembers, kept.membersAt, kept.membersRoom, shape.Members().size());
    std::copy(shape.Members().begin(), shape.Members().end(), scratch.shapeMembers.begin() + kept.membersAt);
    kept.memberCount = static_cast<std::uint16_t>(shape.Members().size());
  }
  return forecastable ? &kept : nullptr;
}

// The first ring's candidate set, listed by `first`, with its random numbers
// drawn: the set kept with its shape while the run's cache keeps it under the
// name it had (the same slots, and the same count of numbers), else the set
// asked for anew, kept when the cache keeps it. A kept set is dropped when
// the cache renames any set (see FirstDisplacedRingFails), so one still kept
// has its name: told without reading the cache's set, which is seldom in
// the data cache by then.
std::span<const std::int32_t> FirstCandidates(const Model& model, GeneratorRun& run, const SearchSteps& steps,
                                              int first, LookAheadScratch::KeptShape& kept,
                                              std::vector<std::int32_t>& scratch, std::uint32_t& name) {
  if (kept.candidates != nullptr) {
    // Null: the search's own draw, made here by the jump looked up when
    // the set was kept.
    if (steps.drawSlotNumbers != nullptr) {
      steps.drawSlotNumbers(model, run, kept.candidateDraws);
    } else if (kept.candidateJumps) {
      run.Random.Skip(RandomJumps[static_cast<std::size_t>(kept.candidateDraws)], kept.candidateDraws);
    } else {
      run.Random.SkipBelow(model.SlotsPerDay(), kept.candidateDraws);
    }
    name = kept.candidateName;
    return {kept.candidates, kept.candidateCount};
  }
  const std::span<const std::int32_t> set = steps.namedCandidateSlotSet(model, run, first, scratch, name);
  kept.candidates = nullptr;
  if (name == 0) return set;
  // A named set is the one the cache keeps for the ring (and its slots those of the name).
  const EvaluationCache::CandidateSet* in = run.Cache.CandidateSetOf(model, first);
  if (in != nullptr && in->name == name && in->starts.data() == set.data() && in->starts.size() == set.size() &&
      set.size() <= std::numeric_limits<std::uint16_t>::max()) {
    kept.candidates = set.data();
    kept.candidateCount = static_cast<std::uint16_t>(set.size());
    kept.candidateName = name;
    kept.candidateDraws = steps.candidateSetDraws(model, first);
    kept.candidateJumps = RandomGenerator::SkipJump(model.SlotsPerDay(), kept.candidateDraws) != nullptr;
  }
  return set;
}

// The witnesses kept with the first ring's shape (kept); null where none can be kept.
QuickLookAheadMemory::SlotWitness* WitnessesOf(const Model& model, const EvaluationCache& cache,
                                               LookAheadScratch::KeptShape& kept, LookAheadScratch& scratch) {
  if (model.SlotCount() <= 0) return nullptr;
  const auto cells = static_cast<std::size_t>(model.SlotCount());
  if (scratch.witnessCells != cells || scratch.witnessIndexVersion != cache.RingIndexVersion()) {
    for (LookAheadScratch::KeptShape& shape : scratch.shapes) shape.witnessRow = 0;
    scratch.witnesses.clear();
    scratch.witnessCells = cells;
    scratch.witnessIndexVersion = cache.RingIndexVersion();
  }
  if (kept.witnessRow == 0) {
    scratch.witnesses.resize(scratch.witnesses.size() + cells);
    kept.witnessRow = static_cast<std::uint32_t>(scratch.witnesses.size() / cells);
  }
  return scratch.witnesses.data() + (kept.witnessRow - 1) * cells;
}

// The heads and starts of the listed rings of the bits of `rings`: the
// ring's head in the run's cache, and RingStartSlot of a closed ring
// (Displace refuses other rings). Out of line: nearly every listed ring is
// known to go back exactly, with its start.
[[gnu::noinline]] void ReadHeadsAndStarts(const Model& model, EvaluationCache& cache, const ConflictList& conflicts,
                                          std::uint32_t rings, std::array<int, ConflictCapacity>& heads,
                                          std::array<int, ConflictCapacity>& starts) {
  for (; rings != 0; rings &= rings - 1) {
    const auto c = static_cast<std::size_t>(__builtin_ctz(rings));
    heads[c] = cache.RingHead(model, conflicts[c]);
    const Session& head = *model.SessionAt(heads[c]);
    const int shift = (head.offset + head.part) * SessionUnit(model);
    starts[c] = head.assignment < 0 || head.startSlot < 0 ? -1 : head.startSlot - shift;
  }
}

// The displacement a look ahead is made for.
struct LookedAt {
  int ring;
  int startSlot;
  const ConflictList& conflicts;
  int count;
  int childDepth;
};

// The look ahead played on copies of the occupancies, where the timetable as
// it stands cannot tell: seldom needed, and out of line with its view of some
// kilobytes. The random numbers stand as the candidates drew them (before:
// as they stood before).
[[gnu::noinline]] bool FailsOnCopies(Model& model, GeneratorRun& run, const ForecastRules& rules, const LookedAt& at,
                                     const std::array<int, ConflictCapacity>& starts,
                                     std::span<const std::int32_t> candidates, const RandomGenerator& before,
                                     LookAheadScratch& scratch) {
  DisplacedView view(model, run.Cache, scratch);
  if (!view.Displace(at.ring, at.startSlot, at.conflicts, at.count)) {
    run.Random = before;
    return false;
  }
  // The first ring reads the occupancies as the displacement leaves them.
  RingShape& shape = scratch.firstShape;
  scratch.firstKept = nullptr;
  shape.MapCells([&](const std::int32_t* cells) { return view.Occupancy(cells); });
  for (const std::int32_t slot : candidates) {
    if (slot == starts[0]) continue;
    const SlotForecast forecast = ForecastThrough(model, rules, shape, slot, view);
    if (forecast == SlotForecast::Blocked || (forecast == SlotForecast::Occupied && at.childDepth == 0)) continue;
    scratch.quick.firstOpen = slot;
    run.Random = before;
    return false;
  }
  if (view.UndoLeavesAsItIs(starts)) return true;
  run.Random = before;
  return false;
}

}  // namespace

bool FirstDisplacedRingFails(Model& model, GeneratorRun& run, const SearchSteps& steps, const ConditionLevels& levels,
                             int ring, int startSlot, const ConflictList& conflicts, int count, int childDepth,
                             LookAheadScratch& scratch) {
  scratch.quick.firstOpen = -1;
  if (run.RunState != RunContinue || count < 1 || count > ConflictCapacity) return false;
  // The ring index first: indexing the rings anew starts a new epoch.
  const std::span<const std::int32_t> ringOf = run.Cache.RingIndex(model);
  if (scratch.epoch != run.Cache.Epoch()) {
    scratch.cleanVersion = 0;
    scratch.lastFirst = -1;
    scratch.shapeAt.clear();
    scratch.shapes.clear();
    scratch.shapeFields.clear();
    scratch.shapeMembers.clear();
    scratch.witnesses.clear();
    scratch.firstKept = nullptr;
    scratch.epoch = run.Cache.Epoch();
  }
  if (scratch.candidateRenames != run.Cache.CandidateRenames()) {
    for (LookAheadScratch::KeptShape& kept : scratch.shapes) kept.candidates = nullptr;
    scratch.candidateRenames = run.Cache.CandidateRenames();
  }
  const int first = conflicts[0];
  ReadStampLog(model, ringOf, scratch.quick);
  // Where each listed ring stands, as the search keeps it before the removal.
  // Only the first count places are written and read.
  std::array<int, ConflictCapacity> starts;
  std::array<int, ConflictCapacity> heads;
  // The rings' ids in the cache's index, the ring placed last (-1: not indexed).
  std::array<int, ConflictCapacity + 1> ids;
  // A listed ring known to go back exactly is known with its start.
  const KnownPutBacks putBacks(model, scratch.quick, scratch.quick.epoch == run.Cache.Epoch());
  std::uint32_t known = 0;
  const std::int32_t* const ringIds = ringOf.data();
  const std::size_t indexed = ringOf.size();
  for (int c = 0; c < count; ++c) {
    const int listed = conflicts[static_cast<std::size_t>(c)];
    const auto at = static_cast<std::size_t>(listed);  // a negative session lies past the index
    const int id = at < indexed ? ringIds[at] : -1;
    ids[static_cast<std::size_t>(c)] = id;
    // Only the rings not known are read for their heads (see QuickLookAheadAt).
    if (const auto* facts = putBacks.Of(id, listed)) {
      starts[static_cast<std::size_t>(c)] = facts->start;
      known |= std::uint32_t{1} << c;
    }
  }
  if (const std::uint32_t unknown = ~known & ((std::uint32_t{1} << count) - 1); unknown != 0) {
    ReadHeadsAndStarts(model, run.Cache, conflicts, unknown, heads, starts);
  }
  ids[static_cast<std::size_t>(count)] = static_cast<std::size_t>(ring) < indexed ? ringIds[static_cast<std::size_t>(ring)] : -1;
  // Taking the rings off changes nothing of their members but their cells,
  // so whether the first one's evaluation has effects is known now.
  RingShape& shape = scratch.firstShape;
  LookAheadScratch::KeptShape* kept = scratch.firstKept;
  if (kept == nullptr || scratch.lastFirst != first || scratch.lastFirstVersion != model.OccupancyVersion) {
    scratch.firstKept = nullptr;
    kept = ForecastableShape(model, run.Cache, first, ids[0], scratch, shape);
    if (kept == nullptr) return false;
    scratch.firstKept = kept;
  }
  // The candidate slots, as a set, do not depend on the timetable (only
  // their order does), and their random numbers do not depend on it at all.
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, childDepth == 0};
  const RandomGenerator before = run.Random;
  std::uint32_t setName = 0;
  const std::span<const std::int32_t> candidates =
      FirstCandidates(model, run, steps, first, *kept, scratch.slots, setName);
  scratch.quick.firstSource = {first, scratch.lastFirst == first && scratch.lastFirstVersion == model.OccupancyVersion,
                               setName};
  scratch.lastFirst = first;
  scratch.lastFirstVersion = model.OccupancyVersion;
  scratch.quick.firstWitnesses = WitnessesOf(model, run.Cache, *kept, scratch);
  const Displacement move{ring, startSlot, conflicts, count, starts, heads, known, &ids};
  const QuickLookAhead quick = QuickLookAheadAt(model, run.Cache, rules, shape, candidates, move, scratch.quick);
  scratch.quick.firstWitnesses = nullptr;  // they may move with the next shape's
  switch (quick) {
    case QuickLookAhead::Fails:
      return true;
    case QuickLookAhead::MayBeFree:
      run.Random = before;
      return false;
    case QuickLookAhead::CannotTell:
      break;
  }
  return FailsOnCopies(model, run, rules, {ring, startSlot, conflicts, count, childDepth}, starts, candidates, before,
                       scratch);
}

}  // namespace vestrado
