#pragma once
// A small pool of threads that works through the items of one batch at a
// time: the caller starts a batch, waits for the items in the order it needs
// them and stops the batch before it changes anything the items read. A
// thread that waits (for a batch, for an item, for the threads to leave a
// batch) spins a little and then sleeps, so that it never holds a core that
// the thread it waits for could use.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/generation/speed/WaitSignal.h"

namespace vestrado {

class SlotWorkers {
 public:
  // threads - 1 threads of its own, workers 1 to threads - 1; the caller,
  // worker 0, does only the items it waits for that no thread has taken up.
  explicit SlotWorkers(int threads);
  ~SlotWorkers();
  SlotWorkers(const SlotWorkers&) = delete;
  SlotWorkers& operator=(const SlotWorkers&) = delete;

  int Threads() const { return static_cast<int>(threads_.size()) + 1; }

  // Hands out the items 0 to count - 1, in order, to work(item, worker).
  // The previous batch must be stopped.
  void Start(int count, std::function<void(int item, int worker)> work);
  // Returns once the item is done in the batch last started (by the caller).
  // An item that no thread has taken up yet, and those before it, the
  // caller does itself, as worker 0.
  void Wait(int item);
  // Whether it is done already.
  bool IsDone(int item) const {
    return done_[static_cast<std::size_t>(item)].value.load(std::memory_order_acquire) == current_;
  }
  // Whether a thread has taken the item up (or the batch is closed).
  bool Taken(int item) const { return next_.load(std::memory_order_acquire) > item; }
  // No further item is handed out; returns at once, while the threads on an
  // item may still finish it.
  void Close();
  // No further item is handed out; returns once no thread works on the batch.
  void Stop();
  // Posts a job that every thread free for it runs, between two items of
  // the batch or while waiting for one: job(worker). The job hands out its
  // own work. One job at a time; it must stay alive as long as the threads.
  void OpenSide(const std::function<void(int worker)>& job);
  // The job has work again for the threads that are free (they sleep once
  // they find none).
  void WakeIdle() { idle_.Wake(); }
  // No thread starts the job any more. A thread that was about to may still
  // run it: the job itself tells whether it has work left (and its owner
  // waits for the threads in it where it must).
  void CloseSide() { sideOpen_.store(false, std::memory_order_release); }
  // Whether a job is posted; a thread in the middle of an item may then run
  // it at once (JoinSide), when its item leaves it free to.
  bool SideOpen() const { return sideOpen_.load(std::memory_order_relaxed); }
  // Runs the job posted alongside the batch, when there is one.
  void JoinSide(int worker) {
    if (sideOpen_.load(std::memory_order_acquire)) (*side_.load(std::memory_order_acquire))(worker);
  }
  // Stops the threads for good (the destructor does too): the owner of a
  // job calls it before the job goes.
  void Quit();
  // Waits until ready() holds, where what it reads is changed by a thread
  // that calls Progress afterwards (items done are, by the pool itself).
  template <typename Ready>
  void WaitFor(Ready&& ready) {
    progress_.WaitFor(ready);
  }
  void Progress() { progress_.Wake(); }

 private:
  void Loop(int worker);
  // Takes the next item of the batch and does it; false when none is left.
  bool RunOne(int worker);

  std::vector<std::thread> threads_;
  std::function<void(int, int)> work_;
  int count_ = 0;
  // One cache line per item: the threads that finish items and the caller
  // that waits for them do not disturb each other. An item is done when it
  // holds the batch's number, so that a new batch need not clear them.
  struct alignas(64) Done {
    std::atomic<std::uint64_t> value{0};
  };
  std::unique_ptr<Done[]> done_;
  int capacity_ = 0;
  // The batch last started, whose items next_ hands out: written by the
  // caller before next_ is reset for it, read by a thread after it takes an
  // item (no later batch starts while that thread is counted busy).
  std::uint64_t current_ = 0;
  // The counters the threads write stand on cache lines of their own, away
  // from the flags that every thread reads between two candidates.
  alignas(64) std::atomic<int> next_{0};
  alignas(64) std::atomic<int> busy_{0};
  alignas(64) std::atomic<std::uint64_t> batch_{0};
  std::atomic<bool> open_{false};
  std::atomic<bool> quit_{false};
  // The job run alongside the batch: posted from OpenSide to CloseSide.
  std::atomic<bool> sideOpen_{false};
  std::atomic<const std::function<void(int)>*> side_{nullptr};
  // The free threads sleep on idle_ (woken by a batch, a job, the end);
  // threads that wait for others, on progress_.
  WaitSignal idle_;
  WaitSignal progress_;
};

}  // namespace vestrado
