// The first ring of the child search of a slot's displacement, worked out
// ahead: the displacement made on a worker's copy, every candidate slot of
// that ring learnt there (by the slot's worker, with the threads that are
// free helping), and whether the child search is certain to place nothing.

#include <new>

#include "core/generation/speed/SlotLearning.h"
#include "core/generation/speed/ThreadedSlotsAhead.h"
#include "core/model/Placement.h"

namespace vestrado {

// A slot's displacement: the rings it moves (the batch's ring first), the
// listed rings' ids for the cycle tests, and where the search puts each
// listed ring back (its start as it takes it off, after those before it).
struct ThreadedSlotsAhead::Move {
  int slot = -1;
  int first = -1;  // the first listed ring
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

void ThreadedSlotsAhead::LoadMove(const Model& m, EvaluationCache& cache, int slot, const SlotOutcome& at,
                                  Move& move) const {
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

void ThreadedSlotsAhead::Displace(Model& m, Move& move) const {
  for (std::size_t k = 1; k < move.movedCount; ++k) {
    move.backTo[k - 1] = RingStartSlot(m, move.moved[k]);
    RemoveRing(m, move.moved[k]);
    steps_.keepChosenEntities(m, move.moved[k]);
  }
  PlaceRing(m, ring_, move.slot);
  steps_.markInSearch(m, ring_);
}

void ThreadedSlotsAhead::Learn(Context& c, int ring, int start, const RingShape& shape, const Move* move,
                               SlotOutcome& o) {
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

void ThreadedSlotsAhead::WorkOutFirst(Context& c, int worker, std::size_t item, Move& move, const RingShape& shape,
                                      int share, int shares) {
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

bool ThreadedSlotsAhead::WorkShare(Context& c, int worker, std::size_t item, int share, int shares) {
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

void ThreadedSlotsAhead::HelpItem(int worker) {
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

bool ThreadedSlotsAhead::UndoneAsCopied(Context& c, std::span<const int> moved, std::span<const int> backTo) {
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

}  // namespace vestrado
