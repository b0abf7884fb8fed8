// The later rings of a child search below the workers' slots, worked out
// alongside the search: the workers take up the ring's slots in the walk's
// order, on their copies brought to the timetable as the search left it.

#include <algorithm>
#include <new>

#include "core/generation/speed/SlotLearning.h"
#include "core/generation/speed/ThreadedSlotsAhead.h"

namespace vestrado {

bool ThreadedSlotsAhead::StartRing(Model& model, GeneratorRun& run, const SearchNodeArray& nodes, int ring,
                                   std::span<const std::int32_t> list, const ConditionLevels& levels) {
  CloseRing();
  if (!open_ || !copyTaken_) return false;
  // With one worker, a ring worked out alongside is a hand-off rather than a
  // share: the search waits at nearly every place for the one thread that
  // works the ring out, and that thread leaves the batch's slots ahead for
  // it. The search works the ring out itself, and the worker stays ahead.
  if (Threads() <= 2) return false;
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

void ThreadedSlotsAhead::RunSide(SideRing& r, int worker) {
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

const SlotOutcome* ThreadedSlotsAhead::RingOutcome(int slot) {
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
  if (mark == ChildSlots::Mark::Pending && !workersOnly_ && r.next.load(std::memory_order_acquire) <= place) {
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

void ThreadedSlotsAhead::CloseRing() {
  if (side_ == nullptr) return;
  // No thread starts on the ring any more, and those still on it leave the
  // slots they took up; the search does not wait for them.
  side_->open.store(false, std::memory_order_seq_cst);
  side_->passed.store(SIZE_MAX, std::memory_order_relaxed);
  ringPosted_.store(false, std::memory_order_relaxed);
  workers_.CloseSide();
  side_ = nullptr;
}

void ThreadedSlotsAhead::WorkOutShare(Context& c, SideRing& r) {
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

}  // namespace vestrado
