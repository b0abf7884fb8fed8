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

void RandomGenerator::SkipBelowStepwise(int n, int count) {
  if (n <= 0) return;
  const auto bound = static_cast<std::uint32_t>(n);
  const std::uint32_t threshold = RejectionThreshold(bound);
  if (threshold == 0 && count > 0) {
    // A bound that divides 2^32 rejects no raw number: every draw is one step
    // of the sequence, and the steps are taken together without working out
    // the numbers the search would throw away.
    drawn_ += static_cast<std::uint64_t>(count);
    for (; count > 0; count -= RandomJumpLimit) {
      const RandomJump& jump = RandomJumps[static_cast<std::size_t>(count < RandomJumpLimit ? count : RandomJumpLimit)];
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
