#pragma once
// Waiting for another thread of the search without holding on to a core: a
// waiter spins for a few microseconds (the search's threads mostly answer
// each other that soon), then sleeps until a thread that changed what it
// waits for wakes it. On a machine whose cores are all busy, a thread that
// spun on would take the core from the very thread it waits for.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace vestrado {

// One round of a busy wait: lets the other hyper-thread of the core run.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

class WaitSignal {
 public:
  // How long a waiter spins before it sleeps.
  static constexpr std::chrono::microseconds SpinTime{50};

  // Returns once ready() holds. ready may do work of its own (a waiting
  // thread may help); it is called again after every wake.
  template <typename Ready>
  void WaitFor(Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + SpinTime;
    for (;;) {
      for (int round = 0; round < 32; ++round) {
        if (ready()) return;
        SpinPause();
      }
      if (std::chrono::steady_clock::now() >= until) break;
    }
    for (;;) {
      // Counted as asleep before ready() is asked again: a thread that makes
      // it hold after that sees the sleeper and wakes it (see Wake).
      sleepers_.fetch_add(1, std::memory_order_seq_cst);
      const std::uint32_t seen = epoch_.load(std::memory_order_seq_cst);
      if (ready()) {
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
        return;
      }
      epoch_.wait(seen, std::memory_order_seq_cst);
      sleepers_.fetch_sub(1, std::memory_order_relaxed);
      if (ready()) return;
    }
  }

  // Called after a change that a waiter may wait for; costs a fence and a
  // read while nobody sleeps.
  void Wake() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_relaxed) == 0) return;
    epoch_.fetch_add(1, std::memory_order_seq_cst);
    epoch_.notify_all();
  }

 private:
  alignas(64) std::atomic<std::uint32_t> epoch_{0};
  alignas(64) std::atomic<int> sleepers_{0};
};

}  // namespace vestrado
