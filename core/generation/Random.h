#pragma once
// The generator's own pseudo-random numbers: a PCG32 generator (64-bit state,
// 32-bit output). The search draws from it only through SeedRandom and
// RandomBelow, so a run with a fixed seed repeats exactly on every platform;
// no std:: distribution is involved, since their results differ between
// standard libraries.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vestrado {

// The step of the sequence taken k times at once (k up to RandomJumpLimit):
// state * multiplier + increment.
struct RandomJump {
  std::uint64_t multiplier = 1;
  std::uint64_t increment = 0;
};
inline constexpr int RandomJumpLimit = 32;
inline constexpr std::uint64_t RandomMultiplier = 6364136223846793005ULL;
inline constexpr std::uint64_t RandomIncrement = 1442695040888963407ULL;  // odd
inline constexpr std::array<RandomJump, RandomJumpLimit + 1> RandomJumps = [] {
  std::array<RandomJump, RandomJumpLimit + 1> table{};
  for (std::size_t k = 1; k <= RandomJumpLimit; ++k) {
    table[k] = {table[k - 1].multiplier * RandomMultiplier, table[k - 1].increment * RandomMultiplier + RandomIncrement};
  }
  return table;
}();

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
  // only the sequence to move on as far. A bound that is a power of two
  // (the half-hours of most days) rejects no raw number: a few draws are one
  // jump of the sequence, taken here (the search skips the numbers of a
  // candidate list at every look ahead).
  void SkipBelow(int n, int count) {
    if (const RandomJump* jump = SkipJump(n, count)) {
      Skip(*jump, count);
      return;
    }
    SkipBelowStepwise(n, count);
  }
  // The one jump SkipBelow(n, count) takes; null where it draws number by
  // number. A caller that skips the same count under the same bound again
  // and again looks the jump up once.
  static const RandomJump* SkipJump(int n, int count) {
    if (n > 0 && (n & (n - 1)) == 0 && count > 0 && count <= RandomJumpLimit) {
      return &RandomJumps[static_cast<std::size_t>(count)];
    }
    return nullptr;
  }
  // SkipBelow(n, count) by the jump SkipJump(n, count) gave.
  void Skip(const RandomJump& jump, int count) {
    drawn_ += static_cast<std::uint64_t>(count);
    state_ = state_ * jump.multiplier + jump.increment;
  }
  // The next count numbers RandomBelow(n) would give, written to out.
  void DrawBelow(int n, int count, int* out);
  // The raw numbers drawn since the last seed: the same at the same place
  // of a run however the numbers were drawn.
  std::uint64_t Drawn() const { return drawn_; }

 private:
  // SkipBelow for the other bounds and counts.
  void SkipBelowStepwise(int n, int count);

  std::uint64_t state_ = 0;
  std::uint64_t drawn_ = 0;
  static constexpr std::uint64_t kMultiplier = RandomMultiplier;
  static constexpr std::uint64_t kIncrement = RandomIncrement;
};

// A seed taken from the wall clock, for runs whose settings give none.
std::uint64_t WallClockSeed();

}  // namespace vestrado
