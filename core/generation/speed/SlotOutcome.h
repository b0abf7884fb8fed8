#pragma once
// What the search learns of a slot before it acts on it, as the worker
// threads work it out ahead of the walk (see SlotsAhead.h).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/generation/SearchTypes.h"
#include "core/generation/speed/Prefetch.h"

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
  bool blocked = false;    // the forecast tells the evaluation would refuse it: not evaluated
  bool evaluated = false;  // the evaluation ran: counted and polled
  int m = SlotImpossible;  // the evaluation's result
  bool refused = false;    // the evaluation said why it refused
  int refusal = 0;
  bool cycleKnown = true;  // false: the search has to run the cycle test itself
  bool cycle = false;      // a listed ring is in the search tree already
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

}  // namespace vestrado
