#include "core/generation/Random.h"

#include <array>
#include <chrono>
#include <cstddef>

namespace vestrado {

void RandomGenerator::SeedRandom(std::uint64_t seed) {
  state_ = 0;
  Next();
  state_ += seed;
  Next();
  drawn_ = 0;
}

std::uint32_t RandomGenerator::Next() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  ++drawn_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

namespace {

// The raw numbers below which a draw under the bound is rejected: values
// there would make the low residues more likely. None for a power of two
// (the half-hours of many days), which needs no division to tell.
std::uint32_t RejectionThreshold(std::uint32_t bound) {
  return (bound & (bound - 1)) == 0 ? 0 : (0u - bound) % bound;
}

}  // namespace

int RandomGenerator::RandomBelow(int n) {
  int r = 0;
  DrawBelow(n, 1, &r);
  return r;
}

void RandomGenerator::DrawBelow(int n, int count, int* out) {
  if (n <= 0) {
    for (int k = 0; k < count; ++k) out[k] = 0;
    return;
  }
  const auto bound = static_cast<std::uint32_t>(n);
  if ((bound & (bound - 1)) == 0) {
    // Nothing rejected, and the remainder a mask.
    for (int k = 0; k < count; ++k) out[k] = static_cast<int>(Next() & (bound - 1));
    return;
  }
  const std::uint32_t threshold = RejectionThreshold(bound);
  for (int k = 0; k < count; ++k) {
    std::uint32_t r = Next();
    while (r < threshold) r = Next();
    out[k] = static_cast<int>(r % bound);
  }
}

namespace {

// The step of the sequence taken k times at once: state * multiplier + increment.
struct Jump {
  std::uint64_t multiplier = 1;
  std::uint64_t increment = 0;
};
constexpr int JumpLimit = 32;

}  // namespace

void RandomGenerator::SkipBelow(int n, int count) {
  if (n <= 0) return;
  const auto bound = static_cast<std::uint32_t>(n);
  const std::uint32_t threshold = RejectionThreshold(bound);
  if (threshold == 0 && count > 0) {
    // A bound that divides 2^32 (the half-hours of most days) rejects no raw
    // number: every draw is one step of the sequence, and the steps are taken
    // together without working out the numbers the search would throw away.
    static constexpr auto jumps = [] {
      std::array<Jump, JumpLimit + 1> table{};
      for (int k = 1; k <= JumpLimit; ++k) {
        const Jump& before = table[static_cast<std::size_t>(k - 1)];
        table[static_cast<std::size_t>(k)] = {before.multiplier * kMultiplier, before.increment * kMultiplier + kIncrement};
      }
      return table;
    }();
    drawn_ += static_cast<std::uint64_t>(count);
    for (; count > 0; count -= JumpLimit) {
      const Jump& jump = jumps[static_cast<std::size_t>(count < JumpLimit ? count : JumpLimit)];
      state_ = state_ * jump.multiplier + jump.increment;
    }
    return;
  }
  for (int k = 0; k < count; ++k) {
    while (Next() < threshold) {
    }
  }
}

std::uint64_t WallClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace vestrado
