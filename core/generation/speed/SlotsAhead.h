#pragma once
// The slots of a ring two depths above the bottom of the displacement
// search, worked out ahead on worker threads. For each slot a worker learns,
// on its own copy of the timetable, what the search would learn before acting
// on it: the forecast, the evaluation and the cycle test of the ring there,
// and, when the slot displaces rings, the same of every candidate slot of the
// first displaced ring in the child search, with the look ahead at its own
// first displaced ring and, where that ring may find a place, the child
// search at the bottom played as far as its second ring (PlayBottomSearch).
// None of that draws a random number the search keeps or depends on the
// order of the walk: it reads the timetable alone.
//
// When the search reaches a later ring of such a child search, the workers
// take up its slots too, in the walk's order, on their copies brought to the
// timetable as the search left it (StartRing); a worker busy with a slot
// ahead puts it aside for that ring, which the search waits for. While the
// search waits for a slot, the free workers and the search's own thread, on
// a copy of its own, help with its first displaced ring's candidate slots;
// a slot that no worker has taken up yet the search's thread works out there
// itself, rather than wait for a thread that may get no core soon.
//
// The search walks the slots in its own order and plays on its own thread
// everything that touches the run: the random numbers, the count and the poll
// of each evaluation, every displacement and child search. It takes a
// worker's answer only while its timetable is the one the workers copied:
// after every child search that it undoes it compares the rings the search
// moved (with every occupancy they name) with that copy, and every search
// one depth below checks its own undone child searches the same way; at the
// first difference the workers start again from the timetable as it stands.
// So the run is the one the search makes on one thread.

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

#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/speed/RingsState.h"
#include "core/generation/SearchTypes.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/generation/speed/SlotWorkers.h"
#include "core/model/Model.h"

namespace vestrado {

// What the search learns of one slot of a ring before it acts on it.
struct SlotOutcome {
  enum class LookAhead : std::uint8_t {
    NotAsked,
    Fails,        // the displacement is left out; its first ring's random numbers are to be drawn
    SecondFails,  // the displacement is left out; its first two rings' random numbers are to be drawn
    ThirdFails,   // the displacement is left out; its first three rings' random numbers are to be drawn
    MayFit,       // the displacement is to be made
    Unknown,      // the search has to look ahead itself
  };
  bool blocked = false;     // the forecast tells the evaluation would refuse it: not evaluated
  bool evaluated = false;   // the evaluation ran: counted and polled
  int m = SlotImpossible;   // the evaluation's result
  bool refused = false;     // the evaluation said why it refused
  int refusal = 0;
  bool cycleKnown = true;   // false: the search has to run the cycle test itself
  bool cycle = false;       // a listed ring is in the search tree already
  LookAhead lookAhead = LookAhead::NotAsked;
  ConflictList conflicts{};
};

// How many listed rings' random numbers the search draws for a displacement
// the look ahead left out, as the child search reaches that many rings; 0
// for one it makes (or looks at itself).
inline int RingsReachedWhenLeftOut(SlotOutcome::LookAhead told) {
  switch (told) {
    case SlotOutcome::LookAhead::Fails:
      return 1;
    case SlotOutcome::LookAhead::SecondFails:
      return 2;
    case SlotOutcome::LookAhead::ThirdFails:
      return 3;
    default:
      return 0;
  }
}

// The outcomes of the candidate slots of the first ring of a child search.
// Several workers fill it at once, each the slots of its own share; an
// outcome counts only when written under the present token.
class ChildSlots {
 public:
  // Forgets every outcome: the token of a new slot of a new batch.
  void Open(std::uint64_t token, int slots) {
    token_ = token;
    ring_ = -1;
    if (kept_.size() < static_cast<std::size_t>(slots)) kept_.resize(static_cast<std::size_t>(slots));
  }
  void SetRing(int ring) { ring_ = ring; }
  int Ring() const { return ring_; }
  // The outcome of the slot; nothing when it was not worked out.
  const SlotOutcome* At(int slot) const {
    if (ring_ < 0 || slot < 0 || static_cast<std::size_t>(slot) >= kept_.size()) return nullptr;
    const Kept& kept = kept_[static_cast<std::size_t>(slot)];
    return kept.token == token_ ? &kept.outcome : nullptr;
  }
  // Asks for the outcome's cache line before it is read: the search reads
  // the outcomes in the walk's order, each written on another core.
  void Prefetch(int slot) const {
    if (slot >= 0 && static_cast<std::size_t>(slot) < kept_.size()) {
      PrefetchLine(&kept_[static_cast<std::size_t>(slot)]);
    }
  }
  // Asks for the outcome's lines ahead of Publish, to be written.
  void PrefetchForWrite(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < kept_.size()) {
      const char* kept = reinterpret_cast<const char*>(&kept_[static_cast<std::size_t>(slot)]);
      for (std::size_t line = 0; line < sizeof(Kept); line += 64) PrefetchLineForWrite(kept + line);
    }
  }
  // Publish writes the outcome and then, released, its token; Leave marks
  // the slot as one no thread works out; State reads the mark (acquired),
  // for outcomes read while they are written: the search waits on the
  // outcome's own line rather than on one that every thread writes.
  enum class Mark : std::uint8_t { Pending, Ready, Left };
  void Publish(int slot, const SlotOutcome& outcome) {
    Kept& kept = kept_[static_cast<std::size_t>(slot)];
    kept.outcome = outcome;
    std::atomic_ref<std::uint64_t>(kept.token).store(token_, std::memory_order_release);
  }
  void Leave(int slot) {
    Kept& kept = kept_[static_cast<std::size_t>(slot)];
    std::atomic_ref<std::uint64_t>(kept.token).store(token_ ^ LeftMark, std::memory_order_release);
  }
  Mark State(int slot) const {
    const Kept& kept = kept_[static_cast<std::size_t>(slot)];
    const std::uint64_t token =
        std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(kept.token)).load(std::memory_order_acquire);
    return token == token_ ? Mark::Ready : token == (token_ ^ LeftMark) ? Mark::Left : Mark::Pending;
  }

 private:
  // An outcome with the token it was written under, from the start of a
  // cache line: the search, which reads what other threads wrote, mostly
  // needs only that line (the token, what the slot gave, its first rings).
  struct alignas(64) Kept {
    std::uint64_t token = 0;
    SlotOutcome outcome;
  };
  // Tokens count up from 1: none of them has the top bit.
  static constexpr std::uint64_t LeftMark = std::uint64_t{1} << 63;
  std::uint64_t token_ = 0;
  int ring_ = -1;
  std::vector<Kept> kept_;
};

// What the child search of a slot's displacement does to the run when it
// is certain to place nothing: each candidate slot of its first ring is
// blocked, refused, in a cycle or certain to fail below, and undoing the
// displacement gives the timetable back exactly as it was. The search then
// plays only this, without displacing.
struct FailedChild {
  bool known = false;
  int evaluations = 0;  // each counted and polled
  int draws = 0;        // random numbers, each below the slots of a day
  int secondRingFails = 0;
  int thirdRingFails = 0;
};

// One slot of the walk at the depth the workers serve, on cache lines of
// its own: the workers write neighbouring slots at once.
struct alignas(64) SlotAhead {
  SlotOutcome slot;
  FailedChild failedChild;
  ChildSlots child;  // ring -1: the child search has to work out its first ring itself
  // A share that could not be worked out (its thread ran out of memory):
  // the search then works the slot out itself.
  std::array<bool, 8> failed{};
  // The candidate slots of the child search's first ring, handed out one at
  // a time: while the search waits for the slot, the threads that are free
  // help the one that works it out.
  std::vector<std::int32_t> firstSlots;
  alignas(64) std::atomic<std::size_t> nextFirst{0};
  // Nonzero while helpers may join (the slot's help token); the helpers in
  // the slot. A helper counts itself in before it looks at the token again,
  // so the owner sees it or it sees the slot closed.
  alignas(64) std::atomic<std::uint64_t> helpToken{0};
  std::atomic<int> helpers{0};
};

class SlotsAhead {
 public:
  // steps: the search's own, which the workers play on their copies.
  SlotsAhead(int threads, const SearchSteps& steps);
  ~SlotsAhead();
  SlotsAhead(const SlotsAhead&) = delete;
  SlotsAhead& operator=(const SlotsAhead&) = delete;

  int Threads() const { return workers_.Threads(); }
  // Its threads asleep just now.
  int Sleeping() const { return workers_.Sleeping(); }

  // Starts working out the slots list[from], list[from + 1], ... of the
  // ring (one whose evaluation has no effects) in the timetable as it stands.
  // False when the memory for it could not be had: the search then works
  // the slots out itself.
  bool Start(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
             std::span<const std::int32_t> list, std::size_t from);
  bool Holds(std::size_t e) const { return open_ && e >= from_ && e < from_ + count_; }
  // The outcome of list[e], once it is known.
  // Nothing when a worker could not work it out.
  const SlotAhead* Wait(std::size_t e);
  // No thread takes up anything of the batch any more; those still on a
  // slot or a ring of it leave it at their next candidate, while the search
  // goes on: it waits for them (Settle) only before it writes anything they
  // read.
  void Stop();
  // No thread works on the batch any more.
  void Settle();
  // A state kept for the child searches at the depth (kept to spare the
  // allocations).
  RingsState& StateAt(int depth) {
    if (states_.size() <= static_cast<std::size_t>(depth)) states_.resize(static_cast<std::size_t>(depth) + 1);
    return states_[static_cast<std::size_t>(depth)];
  }
  // Whether the timetable is again the copy the workers read, as far as the
  // ring and the rings of the tree (every node of it) could have changed it.
  bool Unchanged(const Model& model, EvaluationCache& cache, int ring, const SearchNodeArray* tree);
  // Starts working out, with the workers that are free, the slots of a
  // ring (one whose evaluation has no effects) of the node array nodes, a
  // search one depth below the workers' own, in the walk's order (list; -1
  // left out). The timetable as it stands must differ from the batch's copy
  // only by the rings of the node above nodes and of the tree below it. The
  // cycle test is left to the search. False when it cannot be worked out so.
  bool StartRing(Model& model, GeneratorRun& run, const SearchNodeArray& nodes, int ring,
                 std::span<const std::int32_t> list, const ConditionLevels& levels);
  // The outcome of the slot of that ring, waited for while a worker works it
  // out; nothing for the ring's first slot (the search's own), or when no
  // worker took it up or one could not (the search then works the slot out
  // itself). It holds for the timetable StartRing saw.
  const SlotOutcome* RingOutcome(int slot);
  // No worker works on the ring any more.
  void CloseRing();

 private:
  struct Context;
  void Prepare(Model& model, GeneratorRun& run, GenerationHost& host, int ring, const ConditionLevels& levels,
               std::span<const std::int32_t> list, std::size_t from);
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
  bool settling_ = false;  // stopped, and the threads may still be on the batch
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
  // Where a session stands, with what the search changes of it.
  struct Standing {
    std::int32_t startSlot;
    std::int32_t chosenRoom;
    std::int32_t chosenTeacher;
    std::uint8_t flags;
    bool operator==(const Standing&) const = default;
  };
  static Standing StandingOf(const Session& s) { return {s.startSlot, s.chosenRoom, s.chosenTeacher, s.flags}; }
  // Groups, teachers and rooms in the copy's order.
  static std::size_t KindIndex(EntityKind kind) {
    return kind == EntityKind::Group ? 0 : kind == EntityKind::Teacher ? 1 : 2;
  }
  // Entities listed once each: marked with the listing's stamp by kind and
  // index (members of a few rings name the same ones again and again).
  struct EntitySet {
    std::vector<std::pair<EntityKind, std::int32_t>> list;
    std::array<std::vector<std::uint32_t>, 3> marks;
    std::uint32_t stamp = 0;
    void Clear() {
      list.clear();
      if (++stamp == 0) {
        for (auto& m : marks) std::fill(m.begin(), m.end(), 0);
        stamp = 1;
      }
    }
    // Lists the entity unless listed already; count: the entities of its kind.
    void Add(EntityKind kind, std::int32_t index, int count) {
      std::vector<std::uint32_t>& m = marks[KindIndex(kind)];
      if (index < 0 || index >= count) return;
      if (m.size() < static_cast<std::size_t>(count)) m.resize(static_cast<std::size_t>(count), 0);
      std::uint32_t& mark = m[static_cast<std::size_t>(index)];
      if (mark == stamp) return;
      mark = stamp;
      list.emplace_back(kind, index);
    }
  };
  // Calls visit(index, session) for every member of the rings and lists,
  // once each, the entities with an occupancy that they name. False when a
  // ring may choose its rooms or teachers, is broken, or visit returns false.
  template <typename Visit>
  static bool MembersAndEntities(const Model& model, EvaluationCache& cache, std::span<const int> rings,
                                 EntitySet& entities, Visit&& visit) {
    entities.Clear();
    for (int r : rings) {
      if (!KeepsItsEntities(model, cache, r)) return false;
      bool going = true;
      const bool whole = ForEachRingMember(model, r, [&](int i) {
        const Session& s = *model.SessionAt(i);
        going = visit(i, s);
        // Indices that name no occupancy (none, any) are left out.
        ForEachNamedEntity(s, [&](EntityKind kind, std::int32_t index) {
          if (OccupancyCells(model, kind, index) != nullptr) entities.Add(kind, index, model.EntityCountOf(kind));
        });
        return going;
      });
      if (!whole || !going) return false;
    }
    return true;
  }
  static void SetStanding(Session& s, const Standing& to) {
    s.startSlot = to.startSlot;
    s.chosenRoom = to.chosenRoom;
    s.chosenTeacher = to.chosenTeacher;
    s.flags = to.flags;
  }
  // The timetable as a batch began: every session's standing and every
  // occupancy. The search's thread copies it from its model as it starts
  // the batch, before any worker reads it; every worker puts its own model
  // to it.
  struct Copy {
    int lastSession = -1;
    int slots = 0;
    std::array<int, 3> entityCount{};
    std::uint64_t epoch = ~std::uint64_t{0};  // the run's model it was copied from
    std::uint64_t wholeBatch = 0;  // the batch it was last copied whole at
    std::vector<Standing> sessions;
    std::vector<std::uint64_t> sessionBatch;  // the batch each session last changed at
    std::vector<std::int32_t> cells;  // groups, teachers, rooms, each entity slots cells
    std::vector<std::uint64_t> rowBatch;  // the batch each entity's cells last changed at
    const std::int32_t* Cells(EntityKind kind, int index) const;
  };
  void TakeCopy();
  // Puts the worker's model to the batch's copy.
  void Begin(Context& c);
  Copy copy_;
  bool copyTaken_ = false;  // false: the copy could not be had (no memory); the search works alone
  // Undoes the displacement of moved[0] (moved[1], ... taken off) on the
  // worker's model as the search undoes a child search that placed nothing:
  // true when that gives back the batch's timetable, which the model then holds.
  bool UndoneAsCopied(Context& c, std::span<const int> moved, std::span<const int> backTo);
  // Whether the model holds the copy's standing of every member of the
  // rings, and the copy's cells in every occupancy they name.
  static bool MatchesCopy(const Copy& copy, const Model& model, EvaluationCache& cache, std::span<const int> rings,
                          EntitySet& entities);
  // Puts the sessions of the rings, and every occupancy they name, back as copied.
  static void Restore(const Copy& copy, Model& model, std::span<const int> rings, EntitySet& scratch);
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
    alignas(64) std::atomic<std::size_t> next{0};  // the first place no worker has taken up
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

}  // namespace vestrado
