#include "core/generation/Random.h"

#include <chrono>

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

int RandomGenerator::RandomBelow(int n) {
  if (n <= 0) return 0;
  const auto bound = static_cast<std::uint32_t>(n);
  // Values below the threshold would make the low residues more likely.
  const std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

void RandomGenerator::SkipBelow(int n, int count) {
  if (n <= 0) return;
  const auto bound = static_cast<std::uint32_t>(n);
  const std::uint32_t threshold = (0u - bound) % bound;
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
