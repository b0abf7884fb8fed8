#pragma once
// The generator's own pseudo-random numbers: a PCG32 generator (64-bit state,
// 32-bit output). The search draws from it only through SeedRandom and
// RandomBelow, so a run with a fixed seed repeats exactly on every platform;
// no std:: distribution is involved, since their results differ between
// standard libraries.

#include <cstdint>

namespace vestrado {

class RandomGenerator {
 public:
  RandomGenerator() { SeedRandom(0); }
  explicit RandomGenerator(std::uint64_t seed) { SeedRandom(seed); }

  // Restarts the sequence; the same seed always gives the same sequence.
  void SeedRandom(std::uint64_t seed);
  // The next 32 raw bits.
  std::uint32_t Next();
  // A number from 0 to n - 1, without bias; 0 when n is 0 or negative.
  int RandomBelow(int n);
  // Draws count numbers as RandomBelow(n) would, for a caller that needs
  // only the sequence to move on as far.
  void SkipBelow(int n, int count);
  // The next count numbers RandomBelow(n) would give, written to out.
  void DrawBelow(int n, int count, int* out);
  // The raw numbers drawn since the last seed: the same at the same place
  // of a run however the numbers were drawn.
  std::uint64_t Drawn() const { return drawn_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t drawn_ = 0;
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // odd
};

// A seed taken from the wall clock, for runs whose settings give none.
std::uint64_t WallClockSeed();

}  // namespace vestrado
