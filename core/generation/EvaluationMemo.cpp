#include "core/generation/EvaluationMemo.h"

#include <algorithm>
#include <climits>

#include "core/generation/GeneratorRun.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SlotEvaluation.h"
#include "core/generation/speed/SearchSpeed.h"

namespace vestrado {

namespace {

// Whether the preference test may read the distribution conditions of the
// entity (which look at its whole week); true where the cache cannot tell.
bool MayReadConditions(const Model& model, EvaluationCache& cache, EntityKind kind, int entity) {
  if (!IsEntityIndex(entity) || model.EntityAt(kind, entity) == nullptr) return false;
  const EvaluationCache::EntityCodes* codes = cache.CodesOf(model, kind, entity);
  return codes == nullptr || (codes->distribution && !codes->codes.empty());
}

// The teacher whose day the daily-maximum test counts (not teacher 2: the
// test names the teacher of the lesson).
int MaximumTeacher(const Session& p) {
  return IsEntityIndex(p.teacher) ? p.teacher : p.teacher == AnyIndex ? p.chosenTeacher : NoneIndex;
}

}  // namespace

void EvaluationMemo::BeginSearch() {
  // The keys given from here on are this search's.
  searchBase_ = nextKey_;
  if (++search_ == 0) {
    // The count came round: no key may pass for one of this search.
    blockAt_.clear();
    DropBlocks();
    search_ = 1;
  }
}

bool EvaluationMemo::BlockOf(const Model& model, EvaluationCache& cache, int member, Ring& ring) {
  const auto slots = static_cast<std::size_t>(std::max(model.SlotCount(), 0));
  const auto days = static_cast<std::size_t>(std::max(model.Days, 0));
  const std::size_t rings = cache.RingIndex(model).size();
  if (ringsVersion_ != cache.RingIndexVersion() || slots_ != slots || weekDays_ != days ||
      round_ != days_.Round() || blockAt_.size() != rings) {
    ringsVersion_ = cache.RingIndexVersion();
    slots_ = slots;
    weekDays_ = days;
    round_ = days_.Round();
    blockAt_.assign(rings, -1);
    DropBlocks();
  }
  if (static_cast<std::size_t>(member) >= blockAt_.size() || slots_ == 0 || days == 0 || slots_ >= MaxSlots) return false;
  std::int32_t& block = blockAt_[static_cast<std::size_t>(member)];
  if (block < 0) {
    block = static_cast<std::int32_t>(blockOf_.size());
    blockOf_.push_back(std::make_unique<Answer[]>(slots_));
    keysOf_.push_back(std::make_unique<DayKeys[]>(days));
  }
  ring.answers_ = blockOf_[static_cast<std::size_t>(block)].get();
  ring.keys_ = keysOf_[static_cast<std::size_t>(block)].get();
  return true;
}

void EvaluationMemo::DropBlocks() {
  blockOf_.clear();
  keysOf_.clear();
  // The names may be given again (a new round of DayContents).
  keptDiffs_.fill(KeptDiff{});
  keptFirsts_.fill(KeptFirst{});
  ++blocks_;
}

void EvaluationMemo::Load(const Model& model, GeneratorRun& run, int ring, const ConditionLevels& levels,
                          bool withoutEffects, Ring& out) {
  out.session_ = ring;
  out.answers_ = nullptr;
  out.keys_ = nullptr;
  out.reads_ = 0;
  out.reach_ = 0;
  out.slots_ = 0;
  if (!withoutEffects || search_ == 0 || run.Settings.AdvancedGeneration || levels.weighting != 0 ||
      levels.alternation != 0 || levels.contiguity != 0 || run.MinSessionsLevel != 0 ||
      model.SessionAt(ring) == nullptr || ring > model.LastSession) {
    return;
  }
  EvaluationCache& cache = run.Cache;
  const int id = cache.RingOf(model, ring);
  if (id < 0) return;
  bool kept = true;
  auto read = [&](EntityKind kind, int entity, int shift) {
    const std::int32_t* cells = OccupancyCells(model, kind, entity);
    if (cells == nullptr) return;
    for (int r = 0; r < out.reads_; ++r) {
      const Ring::Read& known = out.read_[static_cast<std::size_t>(r)];
      if (known.kind == kind && known.entity == entity && known.shift == shift) return;
    }
    if (out.reads_ == static_cast<int>(out.read_.size())) {
      kept = false;
      return;
    }
    out.read_[static_cast<std::size_t>(out.reads_++)] = {kind, entity, shift, cells};
    out.reach_ = std::max(out.reach_, shift);
  };
  const bool whole = cache.ForEachMember(model, ring, [&](int i) {
    const Session& p = *model.SessionAt(i);
    if (IsFiller(p)) return true;
    const int shift = MemberSlot(model, p, 0);
    const int group = EffectiveGroup(p);
    const int teacher = EffectiveTeacher(p);
    const int room = EffectiveRoom(p);
    if (shift < 0 || MayReadConditions(model, cache, EntityKind::Group, group) ||
        MayReadConditions(model, cache, EntityKind::Teacher, teacher) ||
        MayReadConditions(model, cache, EntityKind::Room, room)) {
      kept = false;
    }
    read(EntityKind::Group, group, shift);
    read(EntityKind::Teacher, teacher, shift);
    read(EntityKind::Room, room, shift);
    read(EntityKind::Teacher, MaximumTeacher(p), shift);
    return kept;
  });
  // The answers are kept per member the ring is walked from: the evaluation
  // takes the members, and lists the rings, in the order that member gives.
  if (!whole || !kept || !BlockOf(model, cache, ring, out)) return;
  out.id_ = ring;
  out.blocks_ = blocks_;
  // Exact for every slot of a week below 2^16 slots (BlockOf refuses more).
  const auto perDay = static_cast<std::uint64_t>(model.SlotsPerDay());
  out.dayStep_ = ((std::uint64_t{1} << 32) + perDay - 1) / perDay;
  out.slots_ = model.SlotCount();
  out.perDay_ = model.SlotsPerDay();
  out.lastStart_ = out.perDay_ - out.reach_;
  for (Ring::DayKey& day : out.days_) day.version = 0;
  out.sitesLayout_ = 0;
}

bool EvaluationMemo::FindSites(Ring& ring) {
  for (int r = 0; r < ring.reads_; ++r) {
    const Ring::Read& read = ring.read_[static_cast<std::size_t>(r)];
    if (!days_.SiteOf(read.kind, read.entity, ring.sites_[static_cast<std::size_t>(r)])) {
      ring.sitesLayout_ = 0;
      return false;
    }
  }
  ring.sitesLayout_ = days_.Layout();
  return true;
}

std::uint32_t EvaluationMemo::NameDays(const Model& model, Ring& ring, int slot, bool oneDay) {
  const int day = ring.DayOf(slot);
  const std::uint64_t round = days_.Round();
  Names names{};
  const auto ask = [](const void* line) { PrefetchLine(line); };
  // The days of the reads lie apart in memory, each seldom in the cache
  // after the child searches between two walks: asked for together, they
  // come at once rather than one after the other.
  if (oneDay && SitesHold(ring)) {
    // One day a read, at the sites the ring keeps (nearly every naming).
    for (int r = 0; r < ring.reads_; ++r) days_.AskAheadAt(ring.sites_[static_cast<std::size_t>(r)], day, ask);
    if (ring.blocks_ == blocks_ && round_ == round) PrefetchLine(&ring.keys_[day]);
    for (int r = 0; r < ring.reads_; ++r) {
      const auto i = static_cast<std::size_t>(r);
      names[i] = days_.OfSite(model, ring.sites_[i], day, ring.read_[i].cells);
      if (names[i] == 0) return 0;
    }
  } else {
    for (int r = 0; r < ring.reads_; ++r) {
      const Ring::Read& read = ring.read_[static_cast<std::size_t>(r)];
      days_.AskAhead(read.kind, read.entity, day, ask);
    }
    if (ring.blocks_ == blocks_ && round_ == round) PrefetchLine(&ring.keys_[day]);
    const int slots = model.SlotCount();
    std::size_t count = 0;
    auto name = [&](const Ring::Read& read, int d) {
      if (count == names.size()) return false;
      names[count] = days_.Of(model, read.kind, read.entity, d, read.cells);
      return names[count++] != 0;
    };
    for (int r = 0; r < ring.reads_; ++r) {
      const Ring::Read& read = ring.read_[static_cast<std::size_t>(r)];
      // The member's cells, and the ring's day for the tests that count a day.
      if (!name(read, day)) return 0;
      const int m = slot + read.shift;
      if (m >= 0 && m < slots && ring.DayOf(m) != day && !name(read, ring.DayOf(m))) return 0;
    }
  }
  // Naming a day may have made the tables anew: the ring's blocks are gone then.
  if (days_.Round() != round || round_ != round || ring.blocks_ != blocks_) return 0;
  DayKeys& keys = ring.keys_[day];
  // The names found among this search's (or new ones, in the place of
  // those seen longest ago) move to the front.
  std::size_t found = 0;
  while (found < KeptKeys - 1 && !(keys.key[found] > searchBase_ && keys.names[found] == names)) ++found;
  std::uint32_t key = keys.key[found];
  // Most often the names are those seen last, already in front.
  if (found == 0) return key;
  if (found == KeptKeys - 1 && (key <= searchBase_ || keys.names[found] != names)) {
    if (nextKey_ == UINT32_MAX) {
      // Every key was given: the answers go with them.
      blockAt_.assign(blockAt_.size(), -1);
      DropBlocks();
      nextKey_ = 0;
      searchBase_ = 0;
      return 0;
    }
    key = ++nextKey_;
  }
  const auto end = static_cast<std::ptrdiff_t>(found);
  std::move_backward(keys.key.begin(), keys.key.begin() + end, keys.key.begin() + end + 1);
  std::move_backward(keys.names.begin(), keys.names.begin() + end, keys.names.begin() + end + 1);
  keys.key[0] = key;
  keys.names[0] = names;
  return key;
}

std::uint32_t EvaluationMemo::KeyAt(const Model& model, Ring& ring, int slot) {
  const int perDay = model.SlotsPerDay();
  const int day = ring.DayOf(slot);
  // Where every member starts on the ring's day the walk keeps the day's
  // key while the occupancies' version stays.
  const bool oneDay = slot - day * perDay + ring.reach_ < perDay;
  if (day >= NamedDays || !oneDay) return NameDays(model, ring, slot, oneDay);
  Ring::DayKey& kept = ring.days_[static_cast<std::size_t>(day)];
  if (kept.version != model.OccupancyVersion + 1) {
    // A day whose naming failed is not kept as named: the walk's in-line
    // look then needs no test of the key against 0.
    kept.key = NameDays(model, ring, slot, true);
    kept.version = kept.key != 0 ? model.OccupancyVersion + 1 : 0;
  }
  return kept.key;
}

bool EvaluationMemo::StillHolds(Model& model, GeneratorRun& run, const Ring& ring, int slot, std::uint32_t was,
                                std::uint32_t key, int refusal, EvaluatedMembers& members) {
  const int perDay = model.SlotsPerDay();
  const int day = ring.DayOf(slot);
  const int h = slot - day * perDay;
  // Only a ring whose members all start on its day reads one name a read.
  if (perDay > 64 || h + ring.reach_ >= perDay) return false;
  // Both keys must be this search's.
  if (was <= searchBase_ || key <= searchBase_) return false;
  // The walk meets answers kept under two keys, mostly: the last two
  // changes are kept, and found here without a call.
  DayKeys::Changes& changes = ring.keys_[day].changes;
  if (changes.last[changes.latest].from != was || changes.last[changes.latest].to != key) changes.latest ^= 1;
  const DayChange* change = &changes.last[changes.latest];
  if (change->from != was || change->to != key) change = &NewChange(model, run, ring, day, was, key, members);
  return (change->starts >> h & 1) == 0 && (!change->refusedOnly || refusal == ConflictUnmovable);
}

int EvaluationMemo::EvaluateKept(Model& model, GeneratorRun& run, GenerationHost& host, Ring& ring, int slot,
                                 const ConditionLevels& levels, ConflictList& conflicts, EvaluatedMembers* members) {
  // Load found the ring's session valid: EvaluableSlot asks only the slot.
  if (ring.answers_ == nullptr || ring.blocks_ != blocks_ || slot < 0 || slot >= model.SlotCount()) {
    return EvaluateAnew(model, run, host, ring, slot, levels, conflicts, members, nullptr, 0);
  }
  Answer* answer = &ring.answers_[static_cast<std::size_t>(slot)];
  // Asked for while the day's key is found: the answer, and the changes
  // of the day's keys that an answer kept under an older key is checked by.
  PrefetchLine(answer);
  PrefetchLine(&ring.keys_[ring.DayOf(slot)].changes);
  const std::uint32_t key = KeyAt(model, ring, slot);
  if (key == 0 || ring.blocks_ != blocks_) {
    return EvaluateAnew(model, run, host, ring, slot, levels, conflicts, members, nullptr, 0);
  }
  if (answer->key != key) {
    // An answer kept under other names of the days is given again where
    // nothing it read changed.
    if (answer->key == 0 || members == nullptr ||
        !StillHolds(model, run, ring, slot, answer->key, key, answer->refusal, *members)) {
      return EvaluateAnew(model, run, host, ring, slot, levels, conflicts, members, answer, key);
    }
    answer->key = key;
    ++givenAgain_;
  }
  return Give(run, host, *answer, conflicts);
}

int EvaluationMemo::EvaluateAnew(Model& model, GeneratorRun& run, GenerationHost& host, const Ring& ring, int slot,
                                 const ConditionLevels& levels, ConflictList& conflicts, EvaluatedMembers* members,
                                 Answer* answer, std::uint32_t key) {
  const int before = run.LastRefusal;
  run.LastRefusal = INT_MIN;
  const int m = EvaluateSlot(model, run, host, ring.session_, slot, levels, conflicts, false, true, members);
  const int refusal = run.LastRefusal;
  if (refusal == INT_MIN) run.LastRefusal = before;
  if (answer == nullptr) return m;
  // An answer is kept where its count, refusal and listed rings fit its
  // fields and the list, where it is read, ends at the count (as an
  // evaluation's does).
  const bool listed = m >= 1 && m <= KeptConflicts;
  bool listFits = true;
  if (m >= 0 && m <= KeptConflicts) {
    // One pass over the whole list without an exit: the compiler makes
    // vector compares of it.
    unsigned wrong = 0;
    for (int k = 0; k < ConflictCapacity; ++k) {
      const std::int32_t c = conflicts[static_cast<std::size_t>(k)];
      wrong |= k < m ? static_cast<unsigned>(c < INT16_MIN || c > INT16_MAX) : static_cast<unsigned>(c != -1);
    }
    listFits = m <= ListedInline && wrong == 0;
  }
  const bool fits = m >= INT8_MIN && m <= INT8_MAX &&
                    (refusal == INT_MIN || (refusal > NoRefusal && refusal <= INT8_MAX)) && listFits;
  if (fits) {
    answer->key = key;
    answer->m = static_cast<std::int8_t>(m);
    answer->refusal = refusal == INT_MIN ? NoRefusal : static_cast<std::int8_t>(refusal);
    // Past the count the list holds -1 (checked above), as the places of an
    // answer that lists no ring do.
    for (int k = 0; k < ListedInline; ++k) {
      answer->listed[static_cast<std::size_t>(k)] =
          listed ? static_cast<std::int16_t>(conflicts[static_cast<std::size_t>(k)]) : std::int16_t{-1};
    }
  }
  return m;
}

}  // namespace vestrado
