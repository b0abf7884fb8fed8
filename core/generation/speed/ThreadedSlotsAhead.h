#pragma once
// The workers of SlotsAhead (see SlotsAhead.h): a pool of threads, each
// with its own copy of the timetable and a run of its own. Its parts: the
// batch of slots and its control (ThreadedSlotsAhead.cpp), the first ring
// of a slot's child search (FirstRingAhead.cpp), the later rings worked out
// alongside the search (RingAlongside.cpp), the copies (TimetableCopy.h) and
// what a worker learns of one slot (SlotLearning.h).

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/generation/Clock.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/GenerationSettings.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/BottomSearchCheck.h"
#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/speed/RingsState.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/generation/speed/SlotOutcome.h"
#include "core/generation/speed/SlotWorkers.h"
#include "core/generation/speed/SlotsAhead.h"
#include "core/generation/speed/TimetableCopy.h"
#include "core/model/Model.h"

namespace vestrado {

class ThreadedSlotsAhead final : public SlotsAhead {
 public:
  ThreadedSlotsAhead(int threads, const SearchSteps& steps);
  ~ThreadedSlotsAhead() override;
  ThreadedSlotsAhead(const ThreadedSlotsAhead&) = delete;
  ThreadedSlotsAhead& operator=(const ThreadedSlotsAhead&) = delete;

  int Threads() const override { return workers_.Threads(); }
  // For tests: the search's thread works out no slot that a worker thread
  // can take up, of a batch or of a ring alongside; it waits for the
  // workers. The run is the same; only the workers' part of it no longer
  // depends on how soon they get a core.
  void LeaveSlotsToWorkers() { workersOnly_ = true; }
  bool Start(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
             std::span<const std::int32_t> list, std::size_t from) override;
  bool Holds(std::size_t e) const override { return open_ && e >= from_ && e < from_ + count_; }
  const SlotAhead* Wait(std::size_t e) override;
  void Stop() override;
  void Settle() override;
  RingsState& StateAt(int depth) override {
    if (states_.size() <= static_cast<std::size_t>(depth)) states_.resize(static_cast<std::size_t>(depth) + 1);
    return states_[static_cast<std::size_t>(depth)];
  }
  bool Unchanged(const Model& model, EvaluationCache& cache, int ring, const SearchNodeArray* tree) override;
  bool StartRing(Model& model, GeneratorRun& run, const SearchNodeArray& nodes, int ring,
                 std::span<const std::int32_t> list, const ConditionLevels& levels) override;
  const SlotOutcome* RingOutcome(int slot) override;
  void CloseRing() override;

 private:
  // What one worker works with: a copy of the model, a run of its own (the
  // caches of the search and their answers are its own) and the look ahead's
  // working space.
  struct Context {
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
  void Prepare(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
               std::span<const std::int32_t> list, std::size_t from);
  // Copies the model and the run's caches for every context (made where
  // missing), on the threads at once; throws std::bad_alloc when a copy
  // could not be had.
  void CopyModels(Model& model, const GeneratorRun& run);
  void Work(std::size_t item, int worker);
  // False when the slot was left unfinished, as no search will read it.
  bool WorkShare(Context& c, int worker, std::size_t item, int share, int shares);
  // Whether the batch's slot k comes after one where the ring is free: the
  // search places the ring at that one and never reads the later ones.
  bool Needless(std::size_t k) const { return k > freeAt_.load(std::memory_order_relaxed); }
  // Lowers the first place found free to k.
  static void NoteFree(std::atomic<std::size_t>& freeAt, std::size_t k) {
    std::size_t at = freeAt.load(std::memory_order_relaxed);
    while (k < at && !freeAt.compare_exchange_weak(at, k, std::memory_order_relaxed)) {
    }
  }
  // A slot's displacement as a thread makes it on its model.
  struct Move;
  void LoadMove(const Model& m, EvaluationCache& cache, int slot, const SlotOutcome& at, Move& move) const;
  void Displace(Model& m, Move& move) const;
  // What the search learns of the ring at the start before it acts on it;
  // move: the displacement the ring is met below, for the cycle test.
  void Learn(Context& c, int ring, int start, const RingShape& shape, const Move* move, SlotOutcome& o);
  // The look ahead's answers are shared with the other threads while the
  // thread's model is the batch's timetable with the rings of moved moved.
  void ShareLookAhead(Context& c, bool share, std::span<const std::int32_t> moved);
  // Works out the first listed ring's candidate slots on the displaced
  // model: those of the share, or (one share) those the slot hands out.
  void WorkOutFirst(Context& c, int worker, std::size_t item, Move& move, const RingShape& shape, int share,
                    int shares);
  // The token under which the batch's slot k takes helpers.
  std::uint64_t HelpToken(std::size_t k) const { return batch_ * (MaxSlots + 1) + k + 1; }
  // Joins the slot the search waits for, when it takes helpers.
  void HelpItem(int worker);
  // The first task of the batch's slot k, and how many tasks it has.
  int FirstTask(std::size_t k) const {
    const std::size_t split = k < split_ ? k : split_;
    return static_cast<int>(split * static_cast<std::size_t>(shares_) + (k - split));
  }
  int SharesOf(std::size_t k) const { return k < split_ ? shares_ : 1; }

  const SearchSteps& steps_;
  SlotWorkers workers_;
  bool workersOnly_ = false;
  std::vector<std::unique_ptr<Context>> contexts_;
  // The first split_ slots of the batch are worked out in shares_ parts, one per worker
  // at most: the first slots of a batch, which the search waits for, are
  // ready sooner.
  std::unique_ptr<SlotAhead[]> items_;
  std::size_t itemCapacity_ = 0;
  std::size_t count_ = 0;
  int shares_ = 1;
  std::size_t split_ = 0;
  bool open_ = false;
  std::atomic<bool> stopping_{false};  // set from Stop until the threads have left (Settle)
  bool settling_ = false;              // stopped, and the threads may still be on the batch
  // The first slot of the batch found free for the ring (SIZE_MAX: none so
  // far). Read for every candidate slot, written once or twice a batch.
  alignas(64) std::atomic<std::size_t> freeAt_{SIZE_MAX};
  // The help token of the slot the search waits for (0: none), and the
  // threads that may be looking at it (see HelpItem).
  alignas(64) std::atomic<std::uint64_t> helpPost_{0};
  std::atomic<int> helping_{0};
  std::function<void(int)> helpJob_;
  // Whether the job posted alongside is a ring's: a thread in the middle of
  // a slot joins only that one. Read for every candidate slot: on a line of
  // its own, away from the counts that the free threads write.
  alignas(64) std::atomic<bool> ringPosted_{false};
  std::uint64_t batch_ = 0;
  // Whether listed rings go back exactly in the batch's timetable, as the
  // threads find it (see SharedPutBacks).
  SharedPutBacks putBacks_;

  // The batch under way, as the search's thread left it at Start.
  GenerationHost* host_ = nullptr;  // never called for rings without effects
  GenerationSettings settings_;
  int minSessionsLevel_ = 0;
  bool placingMode_ = true;
  std::uint64_t epoch_ = 0;
  int ring_ = -1;
  ConditionLevels levels_{};
  std::vector<std::int32_t> list_;
  std::size_t from_ = 0;
  // The search tree's rings (counts by ring id); unknown: the cycle test is
  // left to the search.
  bool treeKnown_ = false;
  bool treeEmpty_ = true;
  std::vector<std::int32_t> treeCounts_;
  void TakeCopy();
  // Puts the worker's model to the batch's copy.
  void Begin(Context& c);
  TimetableCopy copy_;
  bool copyTaken_ = false;  // false: the copy could not be had (no memory); the search works alone
  // Undoes the displacement of moved[0] (moved[1], ... taken off) on the
  // worker's model as the search undoes a child search that placed nothing:
  // true when that gives back the batch's timetable, which the model then holds.
  bool UndoneAsCopied(Context& c, std::span<const int> moved, std::span<const int> backTo);
  const Model* source_ = nullptr;
  std::vector<RingsState> states_;
  // What StartRing hands the workers: the standing of the moved rings'
  // sessions and the occupancies they name, as the search's model holds
  // them; and the ring's slots in the walk's order, taken up one at a time.
  // Two are kept and used in turn, so that the search closes a ring without
  // waiting for a thread still on a slot of it: that thread finishes on the
  // ring's own data, which stays until the ring after next.
  struct SideRing {
    std::vector<int> rings;
    std::vector<std::int32_t> ringIds;  // empty: a ring the cache does not index
    std::vector<std::pair<int, Standing>> sessions;
    EntitySet entities;
    std::vector<std::int32_t> cells;
    std::vector<std::int32_t> slots;
    std::vector<std::int32_t> index;  // by slot: its place in slots, -1 outside
    int ring = -1;
    ConditionLevels levels{};
    // By slot: published when worked out, or marked as left to the search.
    ChildSlots outcomes;
    std::function<void(int)> job;
    // Apart: the workers take places up while the search notes its own.
    alignas(64) std::atomic<std::size_t> next{0};    // the first place no worker has taken up
    alignas(64) std::atomic<std::size_t> passed{0};  // the places the search has gone past
    // The first place found free for the ring (SIZE_MAX: none so far): the
    // search places the ring there and reads no later place.
    std::atomic<std::size_t> freeAt{SIZE_MAX};
    // The threads in the job, and whether it may be started: a thread counts
    // itself in before it looks again, so the search sees it or it sees the
    // ring closed. (Only a thread with a place to take up counts itself in:
    // the idle threads look at the ring all the time.)
    alignas(64) std::atomic<int> busy{0};
    // Read by the idle threads all the time: on a line of their own that is
    // written twice a ring (and once when its last place is taken up).
    alignas(64) std::atomic<bool> open{false};
    std::atomic<bool> exhausted{false};  // every place is taken up
  };
  void RunSide(SideRing& r, int worker);
  // Whether a ring worked out alongside has places that no thread has taken
  // up: only then does a thread leave its slot for it.
  bool RingPlacesLeft() const {
    return std::any_of(sides_.begin(), sides_.end(), [](const SideRing& r) {
      return r.open.load(std::memory_order_relaxed) && !r.exhausted.load(std::memory_order_relaxed);
    });
  }
  void WorkOutShare(Context& c, SideRing& r);
  std::array<SideRing, 2> sides_;
  SideRing* side_ = nullptr;  // the ring the search walks with the workers
  std::size_t sideTurn_ = 0;
  std::uint64_t sideToken_ = 0;
  // Working lists of Unchanged.
  std::vector<int> rings_;
  EntitySet entities_;
};

// Lists the ring of every node of the tree (node arrays below included).
void CollectTreeRings(const SearchNodeArray& nodes, std::vector<int>& rings);

}  // namespace vestrado
