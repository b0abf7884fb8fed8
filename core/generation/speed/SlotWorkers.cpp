#include "core/generation/speed/SlotWorkers.h"

#include <algorithm>
#include <climits>

namespace vestrado {

SlotWorkers::SlotWorkers(int threads) {
  for (int w = 1; w < threads; ++w) threads_.emplace_back([this, w] { Loop(w); });
}

SlotWorkers::~SlotWorkers() { Quit(); }

void SlotWorkers::Quit() {
  if (threads_.empty()) return;
  Stop();
  quit_.store(true);
  idle_.Wake();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void SlotWorkers::Start(int count, std::function<void(int, int)> work) {
  if (count > capacity_) {
    capacity_ = std::max(count, 2 * capacity_);
    done_ = std::make_unique<Done[]>(static_cast<std::size_t>(capacity_));
  }
  work_ = std::move(work);
  count_ = count;
  current_ = batch_.load(std::memory_order_relaxed) + 1;
  // What the threads read of the batch is written before they take an item
  // of it: a thread that takes one reads the count of handed-out items
  // after this store, and so the batch with it.
  next_.store(0, std::memory_order_release);
  open_.store(true, std::memory_order_release);
  batch_.store(current_, std::memory_order_release);
  idle_.Wake();
}

void SlotWorkers::OpenSide(const std::function<void(int)>& job) {
  side_.store(&job, std::memory_order_release);
  sideOpen_.store(true, std::memory_order_release);
  idle_.Wake();
}

bool SlotWorkers::RunOne(int worker) {
  JoinSide(worker);
  if (!open_.load(std::memory_order_acquire)) return false;
  const int item = next_.fetch_add(1, std::memory_order_acquire);
  if (item >= count_) return false;
  // The item is marked with the batch it was handed out in, which need not
  // be the one this thread saw start: a thread that counts itself in late
  // may find the next batch open already.
  const std::uint64_t label = current_;
  work_(item, worker);
  done_[static_cast<std::size_t>(item)].value.store(label, std::memory_order_release);
  progress_.Wake();
  return true;
}

void SlotWorkers::Wait(int item) {
  if (IsDone(item)) return;
  // Rather than wait for a thread that may get no core soon, the caller
  // takes up what none has taken up yet (the batch is open: only the caller
  // closes it).
  while (next_.load(std::memory_order_relaxed) <= item) {
    const int taken = next_.fetch_add(1, std::memory_order_acquire);
    if (taken >= count_) break;
    work_(taken, 0);
    done_[static_cast<std::size_t>(taken)].value.store(current_, std::memory_order_release);
  }
  progress_.WaitFor([&] { return IsDone(item); });
}


void SlotWorkers::Close() {
  // Sequentially consistent with the busy count of Loop: see CloseSide.
  open_.store(false, std::memory_order_seq_cst);
  next_.store(INT_MAX / 2, std::memory_order_relaxed);
}

void SlotWorkers::Stop() {
  Close();
  progress_.WaitFor([&] { return busy_.load(std::memory_order_seq_cst) == 0; });
}

void SlotWorkers::Loop(int worker) {
  // From batch 0, which no Start makes: a thread that starts after the first
  // Start still takes part in that batch.
  std::uint64_t seen = 0;
  for (;;) {
    std::uint64_t now = seen;
    idle_.WaitFor([&] {
      if (quit_.load(std::memory_order_acquire)) return true;
      JoinSide(worker);
      now = batch_.load(std::memory_order_acquire);
      return now != seen;
    });
    if (quit_.load()) return;
    seen = now;
    // Counted as busy before the batch is checked again: a stop either sees
    // this thread busy or this thread sees the batch closed.
    busy_.fetch_add(1, std::memory_order_seq_cst);
    if (batch_.load(std::memory_order_acquire) == seen && open_.load(std::memory_order_seq_cst)) {
      while (RunOne(worker)) {
      }
    }
    busy_.fetch_sub(1, std::memory_order_acq_rel);
    progress_.Wake();
  }
}

}  // namespace vestrado
