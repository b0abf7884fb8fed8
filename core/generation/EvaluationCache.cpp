/*
 * Keeps answers the slot evaluation asks for again and again. It holds an index of the closed
 * rings that the sessions' next links form: each ring's member facts, a 64-bit signature and
 * sorted assignment/length keys for the equivalence test, and per subject and group lists of
 * related rings. It also holds condition grids for entities and assignments, built on first
 * lookup. ForgetRings drops everything derived from rings and raises the epoch and ring-index
 * version, so a holder of an older answer asks again. The subject index reads ringOf_, so it
 * reflects the last ring index built. TakeFrom copies another cache but renews those versions and
 * drops what is tied to the other model.
 */
#include "core/generation/EvaluationCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "core/base/FixedText.h"
#include "core/generation/RingRelations.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// The bit of a member's assignment and length in its ring's signature.
std::uint64_t SignatureBit(std::int32_t assignment, std::uint8_t length) {
  // The product keeps only its top 6 bits after the shift (0..63), so each assignment/length pair
  // sets one of 64 bits. Different pairs can share a bit, so a signature can only rule a match
  // out; the sorted keys decide.
  const std::uint32_t mixed = static_cast<std::uint32_t>(assignment) * 2654435761U + length * 40503U;
  return std::uint64_t{1} << (mixed >> 26);
}

}  // namespace

// Starts blank, copies the entity's own grid when it has one (cut to the buffer's size), then
// writes its PREF codes over it in ordering mode.
GridBuffer EntityConditionGrid(const Model& model, const Entity& entity) {
  GridBuffer grid = BlankGrid();
  if (entity.HasGrids()) std::copy_n(entity.grid.begin(), std::min(entity.grid.size(), grid.size()), grid.begin());
  CodesIntoGrid(model, grid, FieldText(entity.PREF), OrderingMode);
  return grid;
}

// Only the assignment's own PREF codes, in prohibition mode; an unknown assignment gives a blank
// grid.
GridBuffer AssignmentOwnGrid(const Model& model, int assignment) {
  GridBuffer grid = BlankGrid();
  const Assignment* a = model.AssignmentAt(assignment);
  if (a != nullptr) ApplyCodes(model, grid, FieldText(a->PREF), ProhibitionMode);
  return grid;
}

// Both passes go into one grid, the ordering pass over what the prohibition pass left.
GridBuffer CandidateGrid(const Model& model, int assignment) {
  GridBuffer grid = BlankGrid();
  AssignmentGrid(model, assignment, grid, ProhibitionMode);
  AssignmentGrid(model, assignment, grid, OrderingMode);
  return grid;
}

// Swapping with empty vectors releases the memory, not just the contents. With ready emptied, the
// next Lookup finds a size mismatch and rebuilds its table. prepared_ is reset so the slot count
// is read again.
void EvaluationCache::Clear() {
  prepared_ = false;
  breaks_.reset();
  ForgetRings();
  for (std::vector<EntityCodes>& table : codes_) std::vector<EntityCodes>().swap(table);
  for (Table* table : {&entities_[0], &entities_[1], &entities_[2], &own_, &merged_}) {
    std::vector<char>().swap(table->cells);
    std::vector<std::uint8_t>().swap(table->ready);
  }
}

// Without this early return, *this = other would still renew the versions and drop memos for
// nothing. The new epoch and version are one past the larger of both caches, so they differ from
// any value either cache handed out before.
void EvaluationCache::TakeFrom(const EvaluationCache& other) {
  if (this == &other) return;
  const std::uint64_t epoch = std::max(epoch_, other.epoch_) + 1;
  const std::uint64_t ringVersion = std::max(ringIndexVersion_, other.ringIndexVersion_) + 1;
  *this = other;
  // Whatever kept an answer of either cache under its epoch or its ring
  // index asks again.
  epoch_ = epoch;
  ringIndexVersion_ = ringVersion;
  // A memo holds under the other model's count of occupancy changes, which
  // this model's may equal on another timetable.
  subjectMemos_.Forget();
  teacherMemos_.Forget();
  // Views of the other model's texts.
  for (std::vector<EntityCodes>& table : codes_) std::vector<EntityCodes>().swap(table);
}

// indexedLast_ of -1 marks that no session is indexed. Every candidate set and slot name goes, so
// candidateRenames_ is raised for callers holding names.
void EvaluationCache::ForgetRings() {
  ++ringIndexVersion_;
  ++epoch_;
  std::vector<std::int32_t>().swap(ringOf_);
  indexedLast_ = -1;
  std::vector<std::int32_t>().swap(headOf_);
  std::vector<std::uint8_t>().swap(typeOf_);
  std::vector<std::int16_t>().swap(partOf_);
  std::vector<RingMemberFacts>().swap(facts_);
  std::vector<std::int32_t>().swap(members_);
  std::vector<std::int32_t>().swap(positionOf_);
  std::vector<std::int32_t>().swap(factsBegin_);
  std::vector<std::int32_t>().swap(factsEnd_);
  std::vector<std::uint64_t>().swap(signature_);
  std::vector<std::uint64_t>().swap(keys_);
  std::vector<std::int32_t>().swap(keysBegin_);
  std::vector<std::int32_t>().swap(keysEnd_);
  std::vector<std::uint8_t>().swap(choosesRoom_);
  std::vector<TeacherPupilsEntry>().swap(pupils_);
  std::vector<std::int32_t>().swap(pupilsBegin_);
  std::vector<std::int32_t>().swap(pupilsEnd_);
  std::vector<std::int32_t>().swap(sameSubject_);
  subjectMemos_.Forget();
  teacherMemos_.Forget();
  std::deque<CandidateSet>().swap(candidateSets_);
  ++candidateRenames_;
  std::vector<std::int32_t>().swap(candidateSetAt_);
  std::vector<std::vector<std::int32_t>>().swap(namedSlots_);
  slotNames_.clear();
  std::vector<std::uint8_t>().swap(preferenceFacts_);
  std::vector<PreferenceReads>().swap(preferenceReads_);
  std::vector<std::int32_t>().swap(subjectBegin_);
  std::vector<std::int32_t>().swap(subjectEnd_);
  std::vector<std::uint64_t>().swap(subjectMask_);
  std::vector<std::int32_t>().swap(subjectRow_);
  subjectRows_ = 0;
}

// When the ring index changed size, every kept set and its position are dropped. The sets live in
// a deque, so a pointer returned earlier stays valid as later sets are added. ring must be below
// ringOf_.size(); it is not checked.
EvaluationCache::CandidateSet* EvaluationCache::KeepCandidateSet(int ring) {
  if (candidateSetAt_.size() != ringOf_.size()) {
    candidateSetAt_.assign(ringOf_.size(), -1);
    candidateSets_.clear();
    ++candidateRenames_;
  }
  // Kept only for the rings asked for: a ring id is its lowest session,
  // so a table by id would stand mostly empty, in every worker's cache.
  std::int32_t& at = candidateSetAt_[static_cast<std::size_t>(ring)];
  if (at < 0) {
    at = static_cast<std::int32_t>(candidateSets_.size());
    candidateSets_.emplace_back();
  }
  return &candidateSets_[static_cast<std::size_t>(at)];
}

// A name of 0 means the set was never named (names start at 1). Renames count only a change from
// one real name to another.
void EvaluationCache::RenewCandidateSet(CandidateSet& kept, int step, std::span<const std::int32_t> starts) {
  const std::uint32_t name = NameCandidateSlots(starts);
  if (kept.name != 0 && kept.name != name) ++candidateRenames_;
  // Under the same name the same slots stay where they are: a caller may
  // hold them, by name, while the renames do not grow.
  std::vector<std::int32_t> slots;
  if (kept.name != 0 && kept.name == name) {
    slots = std::move(kept.starts);
  } else {
    slots.assign(starts.begin(), starts.end());
  }
  kept = {step, std::move(slots), name};
}

// Names are 1-based positions in namedSlots_, so 0 is never a name. The hash only narrows the
// search; equal lists are found by comparing contents, so a hash collision still gets its own
// name. Example: the first list named gets 1, a different list gets 2, and asking again for the
// first list returns 1.
std::uint32_t EvaluationCache::NameCandidateSlots(std::span<const std::int32_t> starts) {
  std::uint64_t hash = 0xCBF29CE484222325ULL ^ starts.size();
  for (const std::int32_t slot : starts) hash = (hash ^ static_cast<std::uint32_t>(slot)) * 0x100000001B3ULL;
  const auto [from, to] = slotNames_.equal_range(hash);
  for (auto it = from; it != to; ++it) {
    const std::vector<std::int32_t>& named = namedSlots_[it->second - 1];
    if (std::equal(starts.begin(), starts.end(), named.begin(), named.end())) return it->second;
  }
  namedSlots_.emplace_back(starts.begin(), starts.end());
  const auto name = static_cast<std::uint32_t>(namedSlots_.size());
  slotNames_.emplace(hash, name);
  return name;
}

// With no sessions the index stays empty after ForgetRings.
void EvaluationCache::BuildRingIndex(const Model& model) {
  ForgetRings();
  const int count = model.LastSession + 1;
  if (count <= 0) return;
  auto valid = [&](int i) { return i >= 0 && i < count && model.SessionAt(i) != nullptr; };
  // Walks the next links from every session not yet reached; a walk that
  // comes back onto its own path has found a closed ring.
  constexpr std::int32_t Unseen = -3;
  constexpr std::int32_t OnPath = -2;
  ringOf_.assign(static_cast<std::size_t>(count), Unseen);
  indexedLast_ = count - 1;
  // -2 marks a head not yet looked up; FindRingHead fills it on demand.
  headOf_.assign(static_cast<std::size_t>(count), -2);
  typeOf_.resize(static_cast<std::size_t>(count));
  partOf_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Session* s = model.SessionAt(i);
    typeOf_[static_cast<std::size_t>(i)] = s != nullptr ? s->type : 0;
    partOf_[static_cast<std::size_t>(i)] = s != nullptr ? s->part : 0;
  }
  positionOf_.assign(static_cast<std::size_t>(count), 0);
  factsBegin_.assign(static_cast<std::size_t>(count), 0);
  factsEnd_.assign(static_cast<std::size_t>(count), 0);
  signature_.assign(static_cast<std::size_t>(count), 0);
  keysBegin_.assign(static_cast<std::size_t>(count), 0);
  keysEnd_.assign(static_cast<std::size_t>(count), 0);
  choosesRoom_.assign(static_cast<std::size_t>(count), 0);
  pupilsBegin_.assign(static_cast<std::size_t>(count), 0);
  pupilsEnd_.assign(static_cast<std::size_t>(count), 0);
  std::vector<int> path;
  // A walk ends at an invalid link, or at a session already marked (either on this path or
  // finished by an earlier walk). Only ending on this path's own session means a closed ring.
  // Example: links 0→2, 2→5, 5→2. Starting at 0, the path is [0,2,5] and it ends on 2. cycleFrom
  // is 1 and lowest is 2, so ringOf becomes 0:-1, 2:2, 5:2.
  for (int start = 0; start < count; ++start) {
    if (ringOf_[static_cast<std::size_t>(start)] != Unseen) continue;
    path.clear();
    int current = start;
    while (valid(current) && ringOf_[static_cast<std::size_t>(current)] == Unseen) {
      ringOf_[static_cast<std::size_t>(current)] = OnPath;
      path.push_back(current);
      current = model.SessionAt(current)->next;
    }
    // The lowest member is the ring's id; every per-ring table below is stored at that index.
    std::int32_t lowest = -1;
    std::size_t cycleFrom = path.size();
    if (valid(current) && ringOf_[static_cast<std::size_t>(current)] == OnPath) {
      cycleFrom = static_cast<std::size_t>(std::find(path.begin(), path.end(), current) - path.begin());
      lowest = *std::min_element(path.begin() + static_cast<std::ptrdiff_t>(cycleFrom), path.end());
    }
    for (std::size_t k = 0; k < path.size(); ++k) {
      // Sessions before cycleFrom lead into a ring but are not in it, so they get -1. So does a
      // whole path that ran into an earlier walk's sessions.
      ringOf_[static_cast<std::size_t>(path[k])] = k >= cycleFrom ? lowest : -1;
    }
    if (lowest < 0) continue;
    // The ring's facts, in ring order from its lowest member.
    const auto begin = static_cast<std::int32_t>(facts_.size());
    int member = lowest;
    std::uint64_t signature = 0;
    bool choosesRoom = false;
    // facts_ and members_ grow together, and positionOf_ gives each member's place in both.
    do {
      const Session& m = *model.SessionAt(member);
      positionOf_[static_cast<std::size_t>(member)] = static_cast<std::int32_t>(facts_.size());
      facts_.push_back({m.assignment, m.subject, m.group, m.length, m.type});
      members_.push_back(member);
      signature |= SignatureBit(m.assignment, m.length);
      choosesRoom = choosesRoom || m.room == AnyIndex;
      member = m.next;
    } while (member != lowest);
    signature_[static_cast<std::size_t>(lowest)] = signature;
    // The members' assignments and lengths, sorted and each once.
    const auto keysBegin = keys_.size();
    for (std::int32_t k = begin; k < static_cast<std::int32_t>(facts_.size()); ++k) {
      const RingMemberFacts& f = facts_[static_cast<std::size_t>(k)];
      // The assignment sits above the low 8 bits, which hold the length. After sorting and
      // removing duplicates, std::includes in EquivalentRings works as a set-inclusion test.
      keys_.push_back(std::uint64_t{static_cast<std::uint32_t>(f.assignment)} << 8 | f.length);
    }
    std::sort(keys_.begin() + static_cast<std::ptrdiff_t>(keysBegin), keys_.end());
    keys_.erase(std::unique(keys_.begin() + static_cast<std::ptrdiff_t>(keysBegin), keys_.end()), keys_.end());
    keysBegin_[static_cast<std::size_t>(lowest)] = static_cast<std::int32_t>(keysBegin);
    keysEnd_[static_cast<std::size_t>(lowest)] = static_cast<std::int32_t>(keys_.size());
    // The pupils before each teacher (a split session's later parts are the
    // same pupils as its first).
    pupilsBegin_[static_cast<std::size_t>(lowest)] = static_cast<std::int32_t>(pupils_.size());
    member = lowest;
    do {
      const Session& m = *model.SessionAt(member);
      // A member without pupils adds nothing.
      if (!(m.count > 1 && m.part > 0) && m.pupils != 0) {
        pupils_.push_back({IsEntityIndex(m.teacher) ? m.teacher : -1, member, m.pupils});
      }
      member = m.next;
    } while (member != lowest);
    pupilsEnd_[static_cast<std::size_t>(lowest)] = static_cast<std::int32_t>(pupils_.size());
    choosesRoom_[static_cast<std::size_t>(lowest)] = choosesRoom ? 1 : 0;
    const auto end = static_cast<std::int32_t>(facts_.size());
    // Every member of the ring, not only its id, gets the ring's facts range.
    for (std::size_t k = cycleFrom; k < path.size(); ++k) {
      factsBegin_[static_cast<std::size_t>(path[k])] = begin;
      factsEnd_[static_cast<std::size_t>(path[k])] = end;
    }
  }
}


bool EvaluationCache::WalkedSameRing(const Model& model, int a, int b) { return vestrado::SameRing(model, a, b); }

// Fillers (assignment below 0) and sessions outside closed rings are left out. Sorting by subject
// and group makes each equal pair a contiguous run.
void EvaluationCache::BuildSubjectIndex(const Model& model) {
  // Every member (no filler) of a closed ring, keyed by subject and group.
  struct Keyed {
    std::int32_t subject;
    std::int32_t group;
    std::int32_t ring;
    std::uint8_t type;
  };
  std::vector<Keyed> keyed;
  for (std::size_t i = 0; i < ringOf_.size(); ++i) {
    const Session& s = *model.SessionAt(static_cast<int>(i));
    if (ringOf_[i] >= 0 && s.assignment >= 0) keyed.push_back({s.subject, s.group, ringOf_[i], s.type});
  }
  auto before = [](const Keyed& x, const Keyed& y) { return std::pair(x.subject, x.group) < std::pair(y.subject, y.group); };
  std::sort(keyed.begin(), keyed.end(), before);
  // Per subject and group, the distinct rings, then those with a member of a
  // type other than 'G'.
  struct Lists {
    std::int32_t all = 0, allEnd = 0, notG = 0, notGEnd = 0;
  };
  std::vector<Lists> lists(keyed.size());
  sameSubject_.clear();
  for (std::size_t from = 0; from < keyed.size();) {
    std::size_t to = from;
    while (to < keyed.size() && !before(keyed[from], keyed[to])) ++to;
    Lists l;
    // The first pass lists every distinct ring of the run, the second only rings with a member not
    // of type 'G'. Each list is de-duplicated within its own range. Example: rings 10 (members of
    // type 'G' only) and 12 (type 'L') give all {10,12} and notG {12}.
    for (bool withG : {true, false}) {
      const auto begin = static_cast<std::int32_t>(sameSubject_.size());
      for (std::size_t k = from; k < to; ++k) {
        if (!withG && keyed[k].type == 'G') continue;
        if (std::find(sameSubject_.begin() + begin, sameSubject_.end(), keyed[k].ring) == sameSubject_.end()) {
          sameSubject_.push_back(keyed[k].ring);
        }
      }
      (withG ? l.all : l.notG) = begin;
      (withG ? l.allEnd : l.notGEnd) = static_cast<std::int32_t>(sameSubject_.size());
    }
    for (std::size_t k = from; k < to; ++k) lists[k] = l;
    from = to;
  }
  subjectBegin_.assign(ringOf_.size(), 0);
  subjectEnd_.assign(ringOf_.size(), 0);
  subjectMask_.assign(ringOf_.size(), 0);
  for (std::size_t i = 0; i < ringOf_.size(); ++i) {
    // A session outside any closed ring gets every bit set in its mask.
    if (ringOf_[i] < 0) {
      subjectMask_[i] = ~std::uint64_t{0};
      continue;
    }
    const Session& s = *model.SessionAt(static_cast<int>(i));
    // A 'B' session keeps an empty range and a zero mask.
    if (s.type == 'B') continue;  // the rule never counts against it
    const Keyed probe{s.subject, s.group, 0, 0};
    const auto found = std::lower_bound(keyed.begin(), keyed.end(), probe, before);
    if (found == keyed.end() || before(probe, *found)) continue;
    const Lists& l = lists[static_cast<std::size_t>(found - keyed.begin())];
    // A 'G' session sees only the rings with a non-'G' member; any other session sees all of them.
    subjectBegin_[i] = s.type == 'G' ? l.notG : l.all;
    subjectEnd_[i] = s.type == 'G' ? l.notGEnd : l.allEnd;
    for (std::int32_t k = subjectBegin_[i]; k < subjectEnd_[i]; ++k) {
      subjectMask_[i] |= RingBit(sameSubject_[static_cast<std::size_t>(k)]);
    }
  }
  BuildSubjectRows(model);
}

// Sessions with equal keys share a row, numbered from 0 in key order. subjectRows_ is the number
// of rows. kinds packs 1 for type 'G', 2 for being in a closed ring, and 4 for not being a filler.
void EvaluationCache::BuildSubjectRows(const Model& model) {
  // What the same-subject answer of a session depends on besides the day's
  // cells: the cells' group, and what CountsAsSameSubject reads of it.
  using Key = std::array<std::int32_t, 4>;
  std::vector<std::pair<Key, std::int32_t>> keyed;
  keyed.reserve(ringOf_.size());
  for (std::size_t i = 0; i < ringOf_.size(); ++i) {
    const Session& s = *model.SessionAt(static_cast<int>(i));
    const std::int32_t kinds = (s.type == 'G' ? 1 : 0) | (ringOf_[i] >= 0 ? 2 : 0) | (s.assignment >= 0 ? 4 : 0);
    keyed.push_back({{EffectiveGroup(s), s.group, s.subject, kinds}, static_cast<std::int32_t>(i)});
  }
  std::sort(keyed.begin(), keyed.end());
  subjectRow_.assign(ringOf_.size(), -1);
  std::int32_t row = -1;
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    if (k == 0 || keyed[k].first != keyed[k - 1].first) ++row;
    subjectRow_[static_cast<std::size_t>(keyed[k].second)] = row;
  }
  subjectRows_ = static_cast<std::size_t>(row + 1);
}

void EvaluationCache::BuildCodes(const Model& model, EntityKind kind) {
  // An entity that does not exist leaves its entry default. codes is the model's PREF text, which
  // TakeFrom treats as tied to its model.
  std::vector<EntityCodes>& table = codes_[static_cast<int>(kind)];
  const int count = std::max(0, model.EntityCountOf(kind));
  table.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Entity* e = model.EntityAt(kind, i);
    if (e == nullptr) continue;
    EntityCodes& c = table[static_cast<std::size_t>(i)];
    c.codes = FieldText(e->PREF);
    c.distribution = HasDistributionConditions(c.codes);
  }
}

// Asks only whether each member of a's ring has a match in b's, not the reverse.
bool EvaluationCache::EquivalentRings(const Model& model, int a, int b) {
  IndexRings(model);
  // The index holds the sessions up to LastSession alone.
  const int idA = IndexedRingOf(a);
  const int idB = IndexedRingOf(b);
  // A session outside the index, or not in a closed ring, falls back to walking the model.
  if (idA < 0 || idB < 0) return vestrado::EquivalentRings(model, a, b);
  const auto ringA = static_cast<std::size_t>(idA);
  const auto ringB = static_cast<std::size_t>(idB);
  if (ringA == ringB) return true;  // every member is its own match
  // A signature bit that a has and b lacks means some key of a is absent from b, so the sorted
  // keys need no check.
  if ((signature_[ringA] & ~signature_[ringB]) != 0) return false;
  // Every member of a's ring has a match in b's when its keys are among b's.
  const std::uint64_t* keys = keys_.data();
  return std::includes(keys + keysBegin_[ringB], keys + keysEnd_[ringB], keys + keysBegin_[ringA],
                       keys + keysEnd_[ringA]);
}

int EvaluationCache::FindRingHead(const Model& model, int session) {
  // Outside the index the head is computed every time and not kept.
  if (session < 0 || static_cast<std::size_t>(session) >= headOf_.size()) return vestrado::RingHead(model, session);
  std::int32_t& head = headOf_[static_cast<std::size_t>(session)];
  // The head depends on where the walk starts when members tie, so it is kept per session.
  if (head == -2) head = vestrado::RingHead(model, session);
  return head;
}

// Runs once per Clear, so cells_ stays fixed for every grid until then. It is clamped to between 0
// and MaxSlots.
void EvaluationCache::Prepare(const Model& model) {
  if (prepared_) return;
  prepared_ = true;
  cells_ = std::clamp(model.SlotCount(), 0, MaxSlots);
}

template <typename Build>
const char* EvaluationCache::Lookup(Table& table, int index, int count, Build&& build) {
  // Gives null for an index outside 0..count-1 or when there are no cells.
  if (index < 0 || index >= count || cells_ <= 0) return nullptr;
  const auto size = static_cast<std::size_t>(count);
  const auto cells = static_cast<std::size_t>(cells_);
  // A change in count reallocates the table, dropping every grid built before it and invalidating
  // pointers returned earlier.
  if (table.ready.size() != size) {
    table.ready.assign(size, 0);
    table.cells.assign(size * cells, '.');
  }
  char* grid = table.cells.data() + static_cast<std::size_t>(index) * cells;
  if (table.ready[static_cast<std::size_t>(index)] == 0) {
    const GridBuffer built = build();
    // Only the first cells_ characters of the built grid are kept.
    std::copy_n(built.begin(), cells, grid);
    table.ready[static_cast<std::size_t>(index)] = 1;
  }
  return grid;
}

const char* EvaluationCache::EntityGrid(const Model& model, EntityKind kind, int index) {
  Prepare(model);
  const Entity* e = model.EntityAt(kind, index);
  // A missing entity gets null before any grid is built. Each kind has its own table.
  if (e == nullptr) return nullptr;
  return Lookup(entities_[static_cast<int>(kind)], index, model.EntityCountOf(kind),
                [&] { return EntityConditionGrid(model, *e); });
}

const char* EvaluationCache::OwnGrid(const Model& model, int assignment) {
  Prepare(model);
  // Own grids and merged grids have separate tables, each indexed by assignment.
  return Lookup(own_, assignment, model.AssignmentCount, [&] { return AssignmentOwnGrid(model, assignment); });
}

const char* EvaluationCache::MergedGrid(const Model& model, int assignment) {
  Prepare(model);
  return Lookup(merged_, assignment, model.AssignmentCount, [&] { return CandidateGrid(model, assignment); });
}

}  // namespace vestrado
