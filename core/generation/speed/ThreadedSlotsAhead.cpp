#include "core/generation/speed/ThreadedSlotsAhead.h"

#include <algorithm>
#include <array>
#include <climits>
#include <new>

#include "core/model/Placement.h"

namespace vestrado {

namespace {

// How many slots at the head of a batch are each shared out among the
// workers: the search waits for them first. Each later slot is worked out
// whole by one worker, which spares what every share repeats (the slot
// itself, the displacement, the undoing).
constexpr std::size_t SplitSlots = 1;

}  // namespace

ThreadedSlotsAhead::ThreadedSlotsAhead(int threads, const SearchSteps& steps)
    : steps_(steps), workers_(threads), shares_(std::clamp(threads - 1, 1, 8)) {
  // One copy per thread: the search's own thread (worker 0) helps with the
  // slot it waits for on a copy of its own too. They are made by the threads
  // at the first batch (see CopyModels).
  contexts_.resize(static_cast<std::size_t>(workers_.Threads()));
  helpJob_ = [this](int worker) { HelpItem(worker); };
}

ThreadedSlotsAhead::~ThreadedSlotsAhead() {
  Stop();
  Settle();
  // No thread may start a ring's job once the rings are gone.
  workers_.Quit();
}

bool ThreadedSlotsAhead::Start(Model& model, GeneratorRun& run, GenerationHost& host, int ring,
                               const ConditionLevels& levels, std::span<const std::int32_t> list, std::size_t from) {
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

void ThreadedSlotsAhead::Prepare(Model& model, GeneratorRun& run, GenerationHost& host, int ring,
                                 const ConditionLevels& levels, std::span<const std::int32_t> list, std::size_t from) {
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
  if (epoch_ != run.Cache.Epoch() || !contexts_.front() || contexts_.front()->epoch != run.Cache.Epoch()) {
    epoch_ = ~std::uint64_t{0};  // until every copy is made
    CopyModels(model, run);
    epoch_ = run.Cache.Epoch();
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

void ThreadedSlotsAhead::CopyModels(Model& model, const GeneratorRun& run) {
  // Every thread copies the model for one context at a time, while the
  // search's thread waits (the model must stand still) and copies too: the
  // search waits for about one copy, whatever the threads. Each context
  // takes the search's caches as well: a worker that fills its own first
  // goes at a fraction of its pace for its first tenths of a second.
  std::atomic<bool> failed{false};
  {
    const LentModel lent(model);
    workers_.Start(workers_.Threads(), [&](int item, int) {
      std::unique_ptr<Context>& slot = contexts_[static_cast<std::size_t>(item)];
      try {
        if (!slot) slot = std::make_unique<Context>();
        Context& c = *slot;
        c.epoch = ~std::uint64_t{0};
        lent.CopyInUse(c.model);
        c.run.BeginRun(GeneratorMode::PlaceAll, model.TeacherCount);
        c.run.Cache.TakeFrom(run.Cache);
        c.run.TeacherClassHoursCache = run.TeacherClassHoursCache;
        c.run.TeacherBlockedDaysCache = run.TeacherBlockedDaysCache;
        c.epoch = run.Cache.Epoch();
        c.synced = 0;
        c.prepared = -1;  // the copy brings the search's evaluation tables, prepared for whatever ring
      } catch (const std::bad_alloc&) {
        failed.store(true, std::memory_order_relaxed);
      }
    });
    for (int item = 0; item < workers_.Threads(); ++item) workers_.Wait(item);
    workers_.Stop();
  }
  if (failed.load(std::memory_order_relaxed)) throw std::bad_alloc();
}

const SlotAhead* ThreadedSlotsAhead::Wait(std::size_t e) {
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
      if (workersOnly_) {
        workers_.WaitFor([&] { return workers_.IsDone(first); });
        break;
      }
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
  for (int share = 0; share < shares; ++share) {
    if (workersOnly_) workers_.WaitFor([&] { return workers_.IsDone(first + share); });
    workers_.Wait(first + share);
  }
  const SlotAhead& item = items_[e - from_];
  for (int share = 0; share < shares; ++share) {
    if (item.failed[static_cast<std::size_t>(share)]) return nullptr;
  }
  return &item;
}

void ThreadedSlotsAhead::Stop() {
  CloseRing();
  if (!open_) return;
  // The threads still on a slot leave it at the next candidate.
  stopping_.store(true, std::memory_order_relaxed);
  workers_.Close();
  helpPost_.store(0, std::memory_order_seq_cst);
  open_ = false;
  settling_ = true;
}

void ThreadedSlotsAhead::Settle() {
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

void ThreadedSlotsAhead::TakeCopy() {
  const Model& from = *source_;
  TimetableCopy& copy = copy_;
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

void ThreadedSlotsAhead::Begin(Context& c) {
  const TimetableCopy& copy = copy_;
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

void ThreadedSlotsAhead::Work(std::size_t item, int worker) {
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

void ThreadedSlotsAhead::ShareLookAhead(Context& c, bool share, std::span<const std::int32_t> moved) {
  c.scratch.quick.shared = share ? &putBacks_ : nullptr;
  c.scratch.quick.apart = moved;
}

bool ThreadedSlotsAhead::Unchanged(const Model& model, EvaluationCache& cache, int ring, const SearchNodeArray* tree) {
  rings_.assign(1, ring);
  if (tree != nullptr) CollectTreeRings(*tree, rings_);
  return MatchesCopy(copy_, model, cache, rings_, entities_);
}

void CollectTreeRings(const SearchNodeArray& nodes, std::vector<int>& rings) {
  for (const auto& node : nodes.nodes) {
    if (node.ring >= 0) rings.push_back(node.ring);
    if (node.child) CollectTreeRings(*node.child, rings);
  }
}

std::unique_ptr<SlotsAhead> MakeSlotsAhead(int threads, const SearchSteps& steps) {
  return std::make_unique<ThreadedSlotsAhead>(threads, steps);
}

}  // namespace vestrado
