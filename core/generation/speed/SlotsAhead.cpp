#include "core/generation/speed/SlotsAhead.h"

#include <algorithm>
#include <array>
#include <climits>
#include <new>

#include "core/generation/Clock.h"
#include "core/generation/speed/BottomSearchCheck.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// How many slots at the head of a batch are each shared out among the
// workers: the search waits for them first. Each later slot is worked out
// whole by one worker, which spares what every share repeats (the slot
// itself, the displacement, the undoing).
constexpr std::size_t SplitSlots = 1;

// A copy of the model for a worker: the record arrays only as far as they
// are in use (they are allocated for the largest school), without the free
// texts, the combinations and the connections' grids, which the search's
// workers never read.
void CopyInUse(Model& from, Model& to) {
  // The large arrays are lent out of the model while the rest is copied,
  // and given back whatever happens to the copy.
  struct Lent {
    Model& model;
    std::vector<Session> sessions;
    std::vector<Assignment> assignments;
    std::vector<AssignmentKey> keys;
    std::vector<FreeText> freeTexts;
    std::vector<PlacementCombination> combinations;
    std::vector<Connection> connections;
    explicit Lent(Model& m) : model(m) { Swap(); }
    ~Lent() { Swap(); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    void Swap() {
      sessions.swap(model.Sessions);
      assignments.swap(model.Assignments);
      keys.swap(model.AssignmentKeys);
      freeTexts.swap(model.FreeTexts);
      combinations.swap(model.Combinations);
      connections.swap(model.Connections);
    }
  };
  {
    const Lent lent(from);
    to = from;
  }
  const auto used = [](const auto& all, int count) {
    const std::size_t n = std::min(all.size(), static_cast<std::size_t>(std::max(count, 0) + Model::SpareRecords));
    return std::vector(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
  };
  to.Sessions = used(from.Sessions, from.LastSession + 1);
  to.Assignments = used(from.Assignments, from.AssignmentCount);
  to.AssignmentKeys = used(from.AssignmentKeys, from.AssignmentCount);
  // Assigned from the lent (empty) arrays, a copy would keep what it held.
  std::vector<PlacementCombination>().swap(to.Combinations);
  std::vector<FreeText>().swap(to.FreeTexts);
  std::vector<Connection>().swap(to.Connections);
  // The occupancies are kept for the largest week; the search reads only the
  // school's own week of them.
  const auto week = static_cast<std::size_t>(std::max(to.SlotCount(), 0));
  for (const EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (Entity& e : to.EntitiesOf(kind)) {
      if (e.occupancy.size() <= week) continue;
      e.occupancy.resize(week);
      e.occupancy.shrink_to_fit();
    }
  }
}

void CollectTreeRings(const SearchNodeArray& nodes, std::vector<int>& rings) {
  for (const auto& node : nodes.nodes) {
    if (node.ring >= 0) rings.push_back(node.ring);
    if (node.child) CollectTreeRings(*node.child, rings);
  }
}

}  // namespace

// What one worker works with: a copy of the model, a run of its own (the
// caches of the search and their answers are its own) and the look ahead's
// working space.
struct SlotsAhead::Context {
  FakeClock clock;  // never read: the workers keep no time
  GeneratorRun run{clock, GenerationSettings{}};
  Model model;
  std::uint64_t epoch = ~std::uint64_t{0};
  std::uint64_t synced = 0;  // the batch whose timetable the model holds
  int prepared = -1;         // the ring the model's evaluation tables are prepared for
  RingShape shape;           // the batch's ring in this model
  LookAheadScratch scratch;
  BottomSearchScratch bottom;
  std::vector<std::int32_t> slots;
  EntitySet restore;
  EntitySet entities;
};

SlotsAhead::SlotsAhead(int threads, const SearchSteps& steps)
    : steps_(steps), workers_(threads), shares_(std::clamp(threads - 1, 1, 8)) {
  // One copy per thread: the search's own thread (worker 0) helps with the
  // slot it waits for on a copy of its own too.
  for (int w = 0; w < workers_.Threads(); ++w) contexts_.push_back(std::make_unique<Context>());
  helpJob_ = [this](int worker) { HelpItem(worker); };
}

SlotsAhead::~SlotsAhead() {
  Stop();
  Settle();
  // No thread may start a ring's job once the rings are gone.
  workers_.Quit();
}

bool SlotsAhead::Start(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
                       std::span<const std::int32_t> list, std::size_t from) {
  Stop();
  Settle();
  try {
    Prepare(model, run, host, ring, levels, list, from);
  } catch (const std::bad_alloc&) {
    epoch_ = ~std::uint64_t{0};  // the workers' models are copied whole again next time
    return false;
  }
  open_ = true;
  // The timetable is copied here, where it is in this thread's cache, before
  // any worker may read the copy.
  try {
    TakeCopy();
    copyTaken_ = true;
  } catch (const std::bad_alloc&) {
    copyTaken_ = false;
  }
  workers_.Start(static_cast<int>(split_) * shares_ + static_cast<int>(count_ - split_),
                 [this](int item, int worker) { Work(static_cast<std::size_t>(item), worker); });
  return true;
}

void SlotsAhead::Prepare(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
                         std::span<const std::int32_t> list, std::size_t from) {
  host_ = &host;
  ring_ = ring;
  levels_ = levels;
  list_.assign(list.begin(), list.end());
  from_ = from;
  settings_ = run.Settings;
  minSessionsLevel_ = run.MinSessionsLevel;
  placingMode_ = run.PlacingMode;
  // The whole model is copied when the run may have another one: the data
  // the evaluation reads besides the timetable stay as they are in a run.
  if (epoch_ != run.Cache.Epoch() || contexts_.front()->epoch != epoch_) {
    epoch_ = run.Cache.Epoch();
    for (auto& c : contexts_) {
      CopyInUse(model, c->model);
      c->run.BeginRun(GeneratorMode::PlaceAll, model.TeacherCount);
      c->epoch = epoch_;
      c->synced = 0;
      c->prepared = -1;  // the copy brings the search's evaluation tables, prepared for whatever ring
    }
  }
  source_ = &model;
  // The rings of the search tree, for the cycle tests.
  treeEmpty_ = run.SearchRoot == nullptr;
  treeKnown_ = treeEmpty_ || steps_.currentTreeRings(model, run);
  if (treeKnown_ && !treeEmpty_) {
    // Only the counts that changed are written: the threads read the
    // others from their own caches, as the last batch left them.
    const std::span<const std::int32_t> counts = run.TreeRings.Counts();
    if (treeCounts_.size() != counts.size()) treeCounts_.assign(counts.size(), 0);
    for (std::size_t k = 0; k < counts.size(); ++k) {
      if (treeCounts_[k] != counts[k]) treeCounts_[k] = counts[k];
    }
  }
  ++batch_;
  putBacks_.Renew();
  freeAt_.store(SIZE_MAX, std::memory_order_relaxed);
  count_ = from < list_.size() ? list_.size() - from : 0;
  split_ = std::min(count_, SplitSlots);
  if (itemCapacity_ < count_) {
    // No thread looks at the slots between two batches (see Stop).
    items_ = std::make_unique<SlotAhead[]>(count_);
    itemCapacity_ = count_;
  }
  // A slot worked out whole is opened by its worker; one shared out, here.
  for (std::size_t k = 0; k < split_; ++k) items_[k].child.Open(batch_ * MaxSlots + k, model.SlotCount());
}

const SlotAhead* SlotsAhead::Wait(std::size_t e) {
  const std::size_t k = e - from_;
  const int first = FirstTask(k);
  const int shares = SharesOf(k);
  if (shares == 1 && !workers_.IsDone(first)) {
    // The threads that are free help with the slot while the search waits.
    helpPost_.store(HelpToken(k), std::memory_order_seq_cst);
    workers_.OpenSide(helpJob_);
    // The search's thread helps too, as long as candidate slots are left;
    // it takes the slot up itself when no worker has yet.
    const SlotAhead& item = items_[k];
    const auto helpWanted = [&] {
      return item.helpToken.load(std::memory_order_acquire) == HelpToken(k) &&
             item.nextFirst.load(std::memory_order_relaxed) < item.firstSlots.size();
    };
    for (;;) {
      workers_.WaitFor([&] { return workers_.IsDone(first) || helpWanted() || !workers_.Taken(first); });
      if (workers_.IsDone(first)) break;
      if (!workers_.Taken(first)) {
        workers_.Wait(first);
        break;
      }
      HelpItem(0);
    }
    workers_.CloseSide();
    helpPost_.store(0, std::memory_order_seq_cst);
  }
  for (int share = 0; share < shares; ++share) workers_.Wait(first + share);
  const SlotAhead& item = items_[e - from_];
  for (int share = 0; share < shares; ++share) {
    if (item.failed[static_cast<std::size_t>(share)]) return nullptr;
  }
  return &item;
}

void SlotsAhead::Stop() {
  CloseRing();
  if (!open_) return;
  // The threads still on a slot leave it at the next candidate.
  stopping_.store(true, std::memory_order_relaxed);
  workers_.Close();
  helpPost_.store(0, std::memory_order_seq_cst);
  open_ = false;
  settling_ = true;
}

void SlotsAhead::Settle() {
  // No thread is left on a ring of the batch: the next batch writes over the
  // copy that they put their models back to.
  for (const SideRing& r : sides_) {
    workers_.WaitFor([&] { return r.busy.load(std::memory_order_seq_cst) == 0; });
  }
  if (!settling_) return;
  workers_.Stop();
  // No helper is left in a slot: the next batch writes over them.
  workers_.WaitFor([&] { return helping_.load(std::memory_order_seq_cst) == 0; });
  stopping_.store(false, std::memory_order_relaxed);
  settling_ = false;
}

void SlotsAhead::TakeCopy() {
  const Model& from = *source_;
  Copy& copy = copy_;
  const EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
  std::array<int, 3> counts{};
  std::size_t total = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    counts[k] = from.EntityCountOf(kinds[k]);
    total += static_cast<std::size_t>(counts[k]);
  }
  // Most of the timetable is as the last batch copied it: only the sessions
  // and occupancies that differ are written, and noted with the batch, so
  // that the workers copy only those too. Anything else is copied whole.
  const bool whole = copy.lastSession != from.LastSession || copy.slots != from.SlotCount() ||
                     copy.entityCount != counts || copy.epoch != epoch_;
  if (whole) {
    // Until it is complete, the copy counts as another model's (a failed
    // allocation leaves it so).
    copy.epoch = ~std::uint64_t{0};
    copy.lastSession = from.LastSession;
    copy.slots = from.SlotCount();
    copy.entityCount = counts;
    copy.wholeBatch = batch_;
    copy.sessions.resize(static_cast<std::size_t>(copy.lastSession + 1));
    copy.sessionBatch.assign(copy.sessions.size(), batch_);
    copy.cells.resize(total * static_cast<std::size_t>(copy.slots));
    copy.rowBatch.assign(total, batch_);
  }
  for (int i = 0; i <= copy.lastSession; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Standing now = StandingOf(from.Sessions[k]);
    if (whole || !(copy.sessions[k] == now)) {
      copy.sessions[k] = now;
      copy.sessionBatch[k] = batch_;
    }
  }
  const auto slots = static_cast<std::size_t>(copy.slots);
  std::int32_t* to = copy.cells.data();
  std::size_t row = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<Entity>& entities = from.EntitiesOf(kinds[k]);
    for (int i = 0; i < copy.entityCount[k]; ++i, to += slots, ++row) {
      const std::vector<std::int32_t>& cells = entities[static_cast<std::size_t>(i)].occupancy;
      if (cells.size() < slots) {
        if (whole) std::fill(to, to + slots, -1);
      } else if (whole || !std::equal(cells.data(), cells.data() + slots, to)) {
        std::copy_n(cells.data(), slots, to);
        copy.rowBatch[row] = batch_;
      }
    }
  }
  copy.epoch = epoch_;
}

void SlotsAhead::Begin(Context& c) {
  const Copy& copy = copy_;
  Model& m = c.model;
  // A model that followed every batch since the last whole copy takes only
  // what changed since the batch it holds.
  const std::uint64_t since = c.synced >= copy.wholeBatch ? c.synced : 0;
  for (int i = 0; i <= copy.lastSession; ++i) {
    if (copy.sessionBatch[static_cast<std::size_t>(i)] <= since) continue;
    SetStanding(m.Sessions[static_cast<std::size_t>(i)], copy.sessions[static_cast<std::size_t>(i)]);
  }
  const EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
  const auto slots = static_cast<std::size_t>(copy.slots);
  const std::int32_t* from = copy.cells.data();
  std::size_t row = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    std::vector<Entity>& mine = m.EntitiesOf(kinds[k]);
    for (int i = 0; i < copy.entityCount[k]; ++i, from += slots, ++row) {
      if (copy.rowBatch[row] <= since) continue;
      std::vector<std::int32_t>& cells = mine[static_cast<std::size_t>(i)].occupancy;
      if (cells.size() >= slots) std::copy_n(from, slots, cells.data());
    }
  }
  // What the caches read under the old version no longer holds.
  ++m.OccupancyVersion;
  c.run.Settings = settings_;
  c.run.MinSessionsLevel = minSessionsLevel_;
  c.run.PlacingMode = placingMode_;
  c.run.SearchRoot = nullptr;
  c.run.RunState = RunContinue;
  c.shape.Load(m, ring_);
}

const std::int32_t* SlotsAhead::Copy::Cells(EntityKind kind, int index) const {
  const std::size_t k = KindIndex(kind);
  if (index < 0 || index >= entityCount[k]) return nullptr;
  std::size_t offset = 0;
  for (std::size_t before = 0; before < k; ++before) offset += static_cast<std::size_t>(entityCount[before]);
  return cells.data() + (offset + static_cast<std::size_t>(index)) * static_cast<std::size_t>(slots);
}

void SlotsAhead::Restore(const Copy& copy, Model& model, std::span<const int> rings, EntitySet& scratch) {
  // Members of a ring mostly share their group, teacher and room: each
  // occupancy is put back once, after every member's standing, from the
  // copy's rows, which do not depend on the standings.
  scratch.Clear();
  const auto note = [&](EntityKind kind, std::int32_t index) {
    scratch.Add(kind, index, copy.entityCount[KindIndex(kind)]);
  };
  for (int ring : rings) {
    ForEachRingMember(model, ring, [&](int i) {
      Session& s = *model.SessionAt(i);
      ForEachNamedEntity(s, note);
      SetStanding(s, copy.sessions[static_cast<std::size_t>(i)]);
      ForEachNamedEntity(s, note);
      return true;
    });
  }
  for (const auto& [kind, index] : scratch.list) {
    const std::int32_t* from = copy.Cells(kind, index);
    Entity* e = model.EntityAt(kind, index);
    if (from != nullptr && e != nullptr && e->occupancy.size() >= static_cast<std::size_t>(copy.slots)) {
      std::copy(from, from + copy.slots, e->occupancy.begin());
    }
  }
  ++model.OccupancyVersion;
}

namespace {

// Whether one of the first count listed rings is in the tree: the counts of
// the search tree's rings plus the rings of extra nodes.
bool InTree(const Model& model, EvaluationCache& cache, std::span<const std::int32_t> counts,
            std::span<const int> extra, const ConflictList& conflicts, int count) {
  for (int c = 0; c < count; ++c) {
    const int id = cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]);
    if (id < 0) continue;
    if (static_cast<std::size_t>(id) < counts.size() && counts[static_cast<std::size_t>(id)] > 0) return true;
    if (std::find(extra.begin(), extra.end(), id) != extra.end()) return true;
  }
  return false;
}


// What the search learns of the ring at the slot before it acts on it, but
// the cycle test: the forecast, and unless it tells that the evaluation would
// refuse, the evaluation. prepared: the ring the model's evaluation tables
// are prepared for. False when the slot is blocked.
bool LearnSlot(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host, const ConditionLevels& levels,
               int& prepared, int ring, int start, const RingShape& shape, SlotOutcome& o) {
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, false, steps};
  if (ForecastSlot(m, rules, shape, start) == SlotForecast::Blocked) {
    o.blocked = true;
    return false;
  }
  if (prepared != ring) {
    steps.prepareEvaluationTables(m, run, ring);
    prepared = ring;
  }
  o.evaluated = steps.evaluableSlot(m, ring, start);
  run.LastRefusal = INT_MIN;
  o.m = steps.evaluateSlotWithoutEffects(m, run, host, ring, start, levels, o.conflicts);
  o.refused = run.LastRefusal != INT_MIN;
  o.refusal = run.LastRefusal;
  return true;
}

// The look ahead at the child search of the slot's displacement, as the
// search one depth above the bottom asks for it: first at its first ring
// alone, read from the cells; then, where that ring may find a place, the
// child search played as far as its second ring.
SlotOutcome::LookAhead LookAheadOf(Model& m, GeneratorRun& run, const SearchSteps& steps, GenerationHost& host,
                                   const ConditionLevels& levels,
                                   int& prepared, int ring, int start, const SlotOutcome& o, LookAheadScratch& scratch,
                                   BottomSearchScratch* bottom) {
  // The look ahead's own candidate set must not hang on the random
  // numbers that this copy draws.
  if (!steps.candidateSetDrawsOnly(m, run, o.conflicts[0])) return SlotOutcome::LookAhead::Unknown;
  if (FirstDisplacedRingFails(m, run, steps, levels, ring, start, o.conflicts, o.m, 0, scratch)) {
    return SlotOutcome::LookAhead::Fails;
  }
  if (bottom == nullptr) return SlotOutcome::LookAhead::MayFit;
  switch (PlayBottomSearch(m, run, steps, host, levels, prepared, ring, start, o.conflicts, o.m, *bottom,
                           scratch.quick.firstOpen)) {
    case BottomSearchEnd::FirstRingFails:
      return SlotOutcome::LookAhead::Fails;
    case BottomSearchEnd::SecondRingFails:
      return SlotOutcome::LookAhead::SecondFails;
    case BottomSearchEnd::ThirdRingFails:
      return SlotOutcome::LookAhead::ThirdFails;
    case BottomSearchEnd::Unknown:
      break;
  }
  return SlotOutcome::LookAhead::MayFit;
}

// Whether the search, meeting the outcome in the walk of a child search's
// first ring, passes over the slot without placing or displacing anything;
// what it does to the run on the way is added to child.
bool PassedOver(const Model& model, const SearchSteps& steps, const SlotOutcome& o, FailedChild& child) {
  if (o.blocked) return true;
  if (o.evaluated) ++child.evaluations;
  if (o.m > 10) return true;
  if (o.m < 1 || !o.cycleKnown) return false;
  if (o.cycle) return true;
  const int reached = RingsReachedWhenLeftOut(o.lookAhead);
  if (reached == 0) return false;
  for (int r = 0; r < reached; ++r) child.draws += steps.candidateSetDraws(model, o.conflicts[static_cast<std::size_t>(r)]);
  if (o.lookAhead == SlotOutcome::LookAhead::SecondFails) ++child.secondRingFails;
  if (o.lookAhead == SlotOutcome::LookAhead::ThirdFails) ++child.thirdRingFails;
  return true;
}

}  // namespace

void SlotsAhead::Work(std::size_t item, int worker) {
  Context& c = *contexts_[static_cast<std::size_t>(worker)];
  // The task's slot, and its share of the slot.
  const std::size_t splitTasks = split_ * static_cast<std::size_t>(shares_);
  int share = 0;
  if (item < splitTasks) {
    share = static_cast<int>(item % static_cast<std::size_t>(shares_));
    item /= static_cast<std::size_t>(shares_);
  } else {
    item = split_ + (item - splitTasks);
  }
  bool& failed = items_[item].failed[static_cast<std::size_t>(share)];
  failed = true;
  // Left failed: should the search read it after all, it works the slot out itself.
  if (Needless(item)) return;
  if (c.synced != batch_) {
    if (!copyTaken_) return;
    Begin(c);
    c.synced = batch_;
  }
  try {
    failed = !WorkShare(c, worker, item, share, SharesOf(item));
  } catch (const std::bad_alloc&) {
    // The worker's model may stand half way through a displacement: it is
    // put to the batch's copy again before its next slot.
    c.synced = 0;
  }
}

// A slot's displacement: the rings it moves (the batch's ring first), the
// listed rings' ids for the cycle tests, and where the search puts each
// listed ring back (its start as it takes it off, after those before it).
struct SlotsAhead::Move {
  int slot = -1;
  int first = -1;       // the first listed ring
  std::array<int, SearchNodeArray::Size + 1> moved{};
  std::size_t movedCount = 0;
  // The moved rings' ids (the listed rings' for the cycle tests).
  std::array<std::int32_t, SearchNodeArray::Size + 1> ids{};
  bool extraKnown = true;
  bool IdsKnown() const { return extraKnown && ids[0] >= 0; }
  std::span<const std::int32_t> Ids() const { return {ids.data(), movedCount}; }
  std::span<const int> Extra() const { return {ids.data() + 1, movedCount - 1}; }
  std::array<int, SearchNodeArray::Size> backTo{};
  std::span<const int> Moved() const { return {moved.data(), movedCount}; }
  std::span<const int> BackTo() const { return {backTo.data(), movedCount - 1}; }
  // Where the first listed ring stood (once displaced): never a candidate of its own.
  int FirstStart() const { return backTo[0]; }
};

void SlotsAhead::LoadMove(const Model& m, EvaluationCache& cache, int slot, const SlotOutcome& at, Move& move) const {
  move.slot = slot;
  move.first = at.conflicts[0];
  move.moved[0] = ring_;
  move.ids[0] = cache.RingOf(m, ring_);
  move.movedCount = 1;
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    const int listed = at.conflicts[static_cast<std::size_t>(i)];
    if (listed < 0) break;
    const int id = cache.RingOf(m, listed);
    if (id < 0) move.extraKnown = false;
    move.ids[move.movedCount] = id;
    move.moved[move.movedCount++] = listed;
  }
}

void SlotsAhead::Displace(Model& m, Move& move) const {
  for (std::size_t k = 1; k < move.movedCount; ++k) {
    move.backTo[k - 1] = RingStartSlot(m, move.moved[k]);
    RemoveRing(m, move.moved[k]);
    steps_.keepChosenEntities(m, move.moved[k]);
  }
  PlaceRing(m, ring_, move.slot);
  steps_.markInSearch(m, ring_);
}

void SlotsAhead::ShareLookAhead(Context& c, bool share, std::span<const std::int32_t> moved) {
  c.scratch.quick.shared = share ? &putBacks_ : nullptr;
  c.scratch.quick.apart = moved;
}

void SlotsAhead::Learn(Context& c, int ring, int start, const RingShape& shape, const Move* move, SlotOutcome& o) {
  Model& m = c.model;
  if (!LearnSlot(m, c.run, steps_, *host_, levels_, c.prepared, ring, start, shape, o)) return;
  if (o.m >= 1 && o.m <= 10 && !treeEmpty_) {
    o.cycleKnown = treeKnown_ && (move == nullptr || move->extraKnown);
    if (o.cycleKnown) {
      const std::span<const int> extra = move != nullptr ? move->Extra() : std::span<const int>();
      o.cycle = InTree(m, c.run.Cache, treeCounts_, extra, o.conflicts, o.m);
    }
  }
}

void SlotsAhead::WorkOutFirst(Context& c, int worker, std::size_t item, Move& move, const RingShape& shape, int share,
                              int shares) {
  Model& m = c.model;
  SlotAhead& out = items_[item];
  const auto one = [&](std::int32_t t) {
    // The search waits for the ring it walks, while this slot only works
    // ahead: the thread puts its copy back to the batch's timetable, helps
    // with that ring first, and displaces again.
    if (worker != 0 && ringPosted_.load(std::memory_order_relaxed) && workers_.SideOpen() && RingPlacesLeft()) {
      Restore(copy_, m, move.Moved(), c.restore);
      workers_.JoinSide(worker);
      Displace(m, move);
    }
    // Worked out apart and written once done: the outcome's lines, which the
    // search or another thread read last, come meanwhile.
    out.child.PrefetchForWrite(t);
    SlotOutcome o;
    Learn(c, move.first, t, shape, &move, o);
    if (!o.blocked && o.m >= 1 && o.m <= 10 && o.cycleKnown && !o.cycle) {
      ShareLookAhead(c, move.IdsKnown(), move.Ids());
      o.lookAhead = LookAheadOf(m, c.run, steps_, *host_, levels_, c.prepared, move.first, t, o, c.scratch,
                                shares == 1 ? &c.bottom : nullptr);
      ShareLookAhead(c, false, {});
    }
    out.child.Publish(t, o);
  };
  if (shares > 1) {
    for (const std::int32_t t : steps_.candidateSlotSet(m, c.run, move.first, c.slots)) {
      // A batch that is being stopped reads no slot any more.
      if (stopping_.load(std::memory_order_relaxed)) return;
      if (t == move.FirstStart() || t < 0 || t >= copy_.slots || t % shares != share) continue;
      one(t);
    }
    return;
  }
  for (;;) {
    const std::size_t k = out.nextFirst.fetch_add(1, std::memory_order_relaxed);
    if (k + 1 >= out.firstSlots.size()) {
      // Nothing is left to help with once this one is taken up: the free
      // threads stop looking at the slot, whose lines its threads write.
      std::uint64_t post = out.helpToken.load(std::memory_order_relaxed);
      if (post != 0) helpPost_.compare_exchange_strong(post, 0, std::memory_order_relaxed);
      if (k >= out.firstSlots.size()) return;
    }
    if (stopping_.load(std::memory_order_relaxed) || Needless(item)) return;
    one(out.firstSlots[k]);
  }
}

bool SlotsAhead::WorkShare(Context& c, int worker, std::size_t item, int share, int shares) {
  GeneratorRun& run = c.run;
  Model& m = c.model;
  SlotAhead& out = items_[item];
  if (shares == 1) out.child.Open(batch_ * MaxSlots + item, copy_.slots);
  const int slot = list_[from_ + item];
  // Every share learns the ring at the slot; the first one keeps it.
  SlotOutcome own;
  SlotOutcome& at = share == 0 ? out.slot : own;
  at = SlotOutcome{};
  if (share == 0) out.failedChild = FailedChild{};
  if (slot < 0) return true;
  Learn(c, ring_, slot, c.shape, nullptr, at);
  if (!at.blocked && at.m == 0) NoteFree(freeAt_, item);
  if (at.blocked || at.m < 1 || at.m > 10 || !at.cycleKnown || at.cycle) return true;
  if (!EvaluationWithoutEffects(m, run.Cache, at.conflicts[0])) return true;

  // The displacement, made on the copy as the search makes it.
  Move move;
  LoadMove(m, run.Cache, slot, at, move);
  Displace(m, move);
  RingShape shape;
  if (!EvaluationWithoutEffects(m, run.Cache, move.first) || !shape.Load(m, move.first)) {
    Restore(copy_, m, move.Moved(), c.restore);
    return true;
  }
  if (share == 0) out.child.SetRing(move.first);
  if (shares > 1) {
    WorkOutFirst(c, worker, item, move, shape, share, shares);
    Restore(copy_, m, move.Moved(), c.restore);
    return true;
  }
  out.firstSlots.clear();
  for (const std::int32_t t : steps_.candidateSlotSet(m, run, move.first, c.slots)) {
    if (t != move.FirstStart() && t >= 0 && t < copy_.slots) out.firstSlots.push_back(t);
  }
  out.nextFirst.store(0, std::memory_order_relaxed);
  out.helpToken.store(HelpToken(item), std::memory_order_release);
  workers_.WakeIdle();
  workers_.Progress();
  // No helper joins any more, and every one is done: their outcomes are read
  // below (or, when this thread fails, the slot is worked out by the search).
  const auto close = [&out, this] {
    out.helpToken.store(0, std::memory_order_seq_cst);
    workers_.WaitFor([&] { return out.helpers.load(std::memory_order_seq_cst) == 0; });
  };
  try {
    WorkOutFirst(c, worker, item, move, shape, 0, 1);
  } catch (const std::bad_alloc&) {
    close();
    throw;
  }
  close();
  // A batch that is being stopped reads nothing of the slot: the search waits
  // for this thread. Nor does the search read a slot after a free one.
  if (stopping_.load(std::memory_order_relaxed) || Needless(item)) {
    Restore(copy_, m, move.Moved(), c.restore);
    return false;
  }

  // Whether the child search is certain to place nothing (every slot worked out).
  FailedChild failed;
  failed.draws = steps_.candidateSetDraws(m, move.first);
  bool nothing = steps_.candidateSetDrawsOnly(m, run, move.first);
  for (std::size_t k = 0; k < out.firstSlots.size() && nothing; ++k) {
    const SlotOutcome* o = out.child.At(out.firstSlots[k]);
    nothing = o != nullptr && PassedOver(m, steps_, *o, failed);
  }
  if (nothing && UndoneAsCopied(c, move.Moved(), move.BackTo())) {
    failed.known = true;
    out.failedChild = failed;
    return true;
  }
  // Back to the timetable of the batch.
  Restore(copy_, m, move.Moved(), c.restore);
  return true;
}

void SlotsAhead::HelpItem(int worker) {
  const std::uint64_t post = helpPost_.load(std::memory_order_acquire);
  if (post == 0) return;
  // Counted before the post is read again: Stop sees this thread or it sees the post gone.
  helping_.fetch_add(1, std::memory_order_seq_cst);
  if (helpPost_.load(std::memory_order_seq_cst) == post) {
    const std::size_t k = static_cast<std::size_t>(post % (MaxSlots + 1)) - 1;
    SlotAhead& out = items_[k];
    if (out.helpToken.load(std::memory_order_acquire) == post &&
        out.nextFirst.load(std::memory_order_relaxed) < out.firstSlots.size()) {
      out.helpers.fetch_add(1, std::memory_order_seq_cst);
      Context& c = *contexts_[static_cast<std::size_t>(worker)];
      if (out.helpToken.load(std::memory_order_seq_cst) == post && copyTaken_) {
        try {
          if (c.synced != batch_) {
            Begin(c);
            c.synced = batch_;
          }
          Move move;
          LoadMove(c.model, c.run.Cache, list_[from_ + k], out.slot, move);
          Displace(c.model, move);
          RingShape shape;
          if (shape.Load(c.model, move.first)) WorkOutFirst(c, worker, k, move, shape, 0, 1);
          Restore(copy_, c.model, move.Moved(), c.restore);
        } catch (const std::bad_alloc&) {
          // The model may stand half way: it is put to the batch's copy again.
          c.synced = 0;
        }
      }
      out.helpers.fetch_sub(1, std::memory_order_release);
    }
  }
  helping_.fetch_sub(1, std::memory_order_release);
  workers_.Progress();
}

bool SlotsAhead::UndoneAsCopied(Context& c, std::span<const int> moved, std::span<const int> backTo) {
  Model& m = c.model;
  RemoveRing(m, moved[0]);
  steps_.clearInSearch(m, moved[0]);
  for (std::size_t k = 1; k < moved.size(); ++k) {
    if (backTo[k - 1] < 0) continue;
    steps_.takeBackChosenEntities(m, moved[k]);
    PlaceRing(m, moved[k], backTo[k - 1]);
    steps_.clearInSearch(m, moved[k]);
  }
  ++m.OccupancyVersion;
  return MatchesCopy(copy_, m, c.run.Cache, moved, c.entities);
}

bool SlotsAhead::StartRing(Model& model, GeneratorRun& run, const SearchNodeArray& nodes, int ring,
                           std::span<const std::int32_t> list, const ConditionLevels& levels) {
  CloseRing();
  if (!open_ || !copyTaken_) return false;
  // The node above: the one whose child search this is.
  const SearchNodeArray* above = nodes.nodes[0].parent;
  int aboveRing = -1;
  if (above != nullptr) {
    for (const SearchNode& n : above->nodes) {
      if (n.child.get() == &nodes) aboveRing = n.ring;
    }
  }
  if (aboveRing < 0) return false;
  SideRing& r = sides_[sideTurn_];
  // A thread may still finish a slot of the ring that last used it.
  workers_.WaitFor([&] { return r.busy.load(std::memory_order_seq_cst) == 0; });
  const auto slots = static_cast<std::size_t>(copy_.slots);
  try {
    r.rings.assign(1, aboveRing);
    CollectTreeRings(nodes, r.rings);
    r.sessions.clear();
    if (!MembersAndEntities(model, run.Cache, r.rings, r.entities, [&](int i, const Session& s) {
          r.sessions.emplace_back(i, StandingOf(s));
          return true;
        })) {
      return false;
    }
    r.ringIds.clear();
    for (const int moved : r.rings) r.ringIds.push_back(run.Cache.RingOf(model, moved));
    if (std::find(r.ringIds.begin(), r.ringIds.end(), -1) != r.ringIds.end()) r.ringIds.clear();
    r.cells.resize(r.entities.list.size() * slots);
    for (std::size_t k = 0; k < r.entities.list.size(); ++k) {
      const std::int32_t* cells = OccupancyCells(model, r.entities.list[k].first, r.entities.list[k].second);
      std::copy_n(cells, slots, r.cells.begin() + static_cast<std::ptrdiff_t>(k * slots));
    }
    for (const std::int32_t t : r.slots) r.index[static_cast<std::size_t>(t)] = -1;
    r.index.resize(slots, -1);
    r.slots.clear();
    for (const std::int32_t t : list) {
      if (t < 0 || static_cast<std::size_t>(t) >= slots) continue;
      r.index[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(r.slots.size());
      r.slots.push_back(t);
    }
    r.outcomes.Open(++sideToken_, copy_.slots);
  } catch (const std::bad_alloc&) {
    std::fill(r.index.begin(), r.index.end(), -1);
    r.slots.clear();
    return false;
  }
  r.ring = ring;
  r.levels = levels;
  r.outcomes.SetRing(ring);
  // The first place is the search's own: it needs it at once, before a
  // worker could have its copy ready for the ring, and works it out on the
  // timetable it holds while the workers take up the places after it.
  r.next.store(1, std::memory_order_relaxed);
  r.exhausted.store(r.slots.size() <= 1, std::memory_order_relaxed);
  r.passed.store(0, std::memory_order_relaxed);
  r.freeAt.store(SIZE_MAX, std::memory_order_relaxed);
  if (!r.job) r.job = [this, &r](int worker) { RunSide(r, worker); };
  // Written after everything above: a thread that sees the ring open reads it whole.
  r.open.store(true, std::memory_order_seq_cst);
  side_ = &r;
  sideTurn_ = 1 - sideTurn_;
  ringPosted_.store(true, std::memory_order_relaxed);
  workers_.OpenSide(r.job);
  return true;
}

void SlotsAhead::RunSide(SideRing& r, int worker) {
  // The idle threads read only the ring's own line here: the line of the
  // places taken up is written for every place.
  if (!r.open.load(std::memory_order_acquire) || r.exhausted.load(std::memory_order_relaxed)) return;
  r.busy.fetch_add(1, std::memory_order_seq_cst);
  Context& c = *contexts_[static_cast<std::size_t>(worker)];
  // Only while the ring is open, on a model that holds the batch's copy, and
  // while a slot is left to take up.
  if (r.open.load(std::memory_order_seq_cst) && c.synced == batch_ &&
      r.next.load(std::memory_order_relaxed) < r.slots.size()) {
    Model& m = c.model;
    for (const auto& [i, standing] : r.sessions) SetStanding(m.Sessions[static_cast<std::size_t>(i)], standing);
    const auto cells = static_cast<std::size_t>(copy_.slots);
    for (std::size_t k = 0; k < r.entities.list.size(); ++k) {
      Entity* e = m.EntityAt(r.entities.list[k].first, r.entities.list[k].second);
      if (e != nullptr && e->occupancy.size() >= cells) {
        std::copy_n(r.cells.begin() + static_cast<std::ptrdiff_t>(k * cells), cells, e->occupancy.begin());
      }
    }
    ++m.OccupancyVersion;
    WorkOutShare(c, r);
    Restore(copy_, m, r.rings, c.restore);
  }
  r.busy.fetch_sub(1, std::memory_order_release);
  workers_.Progress();
}

const SlotOutcome* SlotsAhead::RingOutcome(int slot) {
  if (side_ == nullptr || slot < 0 || static_cast<std::size_t>(slot) >= side_->index.size()) return nullptr;
  SideRing& r = *side_;
  const std::int32_t k = r.index[static_cast<std::size_t>(slot)];
  if (k <= 0) return nullptr;  // out of the ring, or the search's own place
  const auto place = static_cast<std::size_t>(k);
  // The places before this one are all taken up, by a worker or by the
  // search itself (see below): the search notes where it stands only when
  // it takes a place up, as every worker reads that line. Once a worker
  // has taken the place up, only the outcome's mark is read: the line of
  // the places taken up is written for every place.
  ChildSlots::Mark mark = r.outcomes.State(slot);
  if (mark == ChildSlots::Mark::Pending && r.next.load(std::memory_order_acquire) <= place) {
    // No worker has taken it up: the search works it out, and no worker
    // takes it up any more.
    r.passed.store(place + 1, std::memory_order_relaxed);
    return nullptr;
  }
  workers_.WaitFor([&] {
    mark = r.outcomes.State(slot);
    return mark != ChildSlots::Mark::Pending;
  });
  return mark == ChildSlots::Mark::Ready ? r.outcomes.At(slot) : nullptr;
}

void SlotsAhead::CloseRing() {
  if (side_ == nullptr) return;
  // No thread starts on the ring any more, and those still on it leave the
  // slots they took up; the search does not wait for them.
  side_->open.store(false, std::memory_order_seq_cst);
  side_->passed.store(SIZE_MAX, std::memory_order_relaxed);
  ringPosted_.store(false, std::memory_order_relaxed);
  workers_.CloseSide();
  side_ = nullptr;
}

void SlotsAhead::WorkOutShare(Context& c, SideRing& r) {
  Model& m = c.model;
  GeneratorRun& run = c.run;
  RingShape shape;
  const bool loaded = shape.Load(m, r.ring);
  const auto one = [&](std::size_t k) {
    const int t = r.slots[k];
    // A slot the search has gone past, or one after a free slot, is of no
    // use any more.
    if (loaded && k >= r.passed.load(std::memory_order_relaxed) && k <= r.freeAt.load(std::memory_order_relaxed)) {
      try {
        r.outcomes.PrefetchForWrite(t);
        SlotOutcome o;
        if (LearnSlot(m, run, steps_, *host_, r.levels, c.prepared, r.ring, t, shape, o) && o.m >= 1 && o.m <= 10) {
          o.cycleKnown = false;
          ShareLookAhead(c, !r.ringIds.empty(), r.ringIds);
          o.lookAhead = LookAheadOf(m, run, steps_, *host_, r.levels, c.prepared, r.ring, t, o, c.scratch, &c.bottom);
          ShareLookAhead(c, false, {});
        }
        r.outcomes.Publish(t, o);
        workers_.Progress();
        if (!o.blocked && o.m == 0) NoteFree(r.freeAt, k);
        return;
      } catch (const std::bad_alloc&) {
      }
    }
    r.outcomes.Leave(t);
    workers_.Progress();
  };
  // The first places, which the search waits for in turn, are taken up one
  // at a time, so that they are worked out side by side rather than one
  // after the other by the thread that took them. Further on they are taken
  // up two at a time: every thread takes its places from one line.
  const std::size_t lead = 2 * static_cast<std::size_t>(workers_.Threads());
  std::size_t step = 1;
  for (;;) {
    const std::size_t k = r.next.fetch_add(step, std::memory_order_acq_rel);
    const std::size_t size = r.slots.size();
    if (k >= size) return;
    // The thread that takes up the last place says so at once: the idle
    // threads stop joining the ring.
    if (k + step >= size) r.exhausted.store(true, std::memory_order_relaxed);
    for (std::size_t place = k; place < std::min(k + step, size); ++place) one(place);
    if (k + step >= lead) step = 2;
  }
}

bool SlotsAhead::Unchanged(const Model& model, EvaluationCache& cache, int ring, const SearchNodeArray* tree) {
  rings_.assign(1, ring);
  if (tree != nullptr) CollectTreeRings(*tree, rings_);
  return MatchesCopy(copy_, model, cache, rings_, entities_);
}

bool SlotsAhead::MatchesCopy(const Copy& copy, const Model& model, EvaluationCache& cache, std::span<const int> rings,
                             EntitySet& entities) {
  if (model.LastSession != copy.lastSession || model.SlotCount() != copy.slots) return false;
  // The entities a session named when copied are those it names now.
  if (!MembersAndEntities(model, cache, rings, entities, [&](int i, const Session& s) {
        return StandingOf(s) == copy.sessions[static_cast<std::size_t>(i)];
      })) {
    return false;
  }
  for (const auto& [kind, index] : entities.list) {
    const std::int32_t* cells = OccupancyCells(model, kind, index);
    const std::int32_t* saved = copy.Cells(kind, index);
    if (saved == nullptr) continue;
    for (int t = 0; t < copy.slots; ++t) {
      if (cells[t] != saved[t] && (cells[t] >= 0 || saved[t] >= 0)) return false;
    }
  }
  return true;
}

}  // namespace vestrado
