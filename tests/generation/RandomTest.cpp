#include <gtest/gtest.h>

#include <vector>

#include "core/generation/Random.h"

namespace vestrado {
namespace {

std::vector<int> Draw(RandomGenerator& g, int n, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(g.RandomBelow(n));
  return out;
}

TEST(RandomGeneratorTest, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
  RandomGenerator a(12345);
  RandomGenerator b(12345);
  const auto first = Draw(a, 24, 200);
  EXPECT_EQ(first, Draw(b, 24, 200));
  a.SeedRandom(12345);
  EXPECT_EQ(first, Draw(a, 24, 200));
  RandomGenerator c(12346);
  EXPECT_NE(first, Draw(c, 24, 200));
}

TEST(RandomGeneratorTest, NumbersSkippedCountAsDrawnAndASeedStartsTheCountAgain) {
  // The count is how far a run got: a search that skips the numbers of a
  // child search it leaves out must stand where one that draws them stands.
  // Bound 7 rejects some raw numbers, so the count is more than the draws.
  RandomGenerator drawn(5);
  RandomGenerator skipped(5);
  Draw(drawn, 7, 5000);
  skipped.SkipBelow(7, 5000);
  EXPECT_EQ(drawn.Drawn(), skipped.Drawn());
  EXPECT_GE(drawn.Drawn(), 5000u);
  EXPECT_EQ(drawn.Next(), skipped.Next());
  drawn.SeedRandom(5);
  EXPECT_EQ(drawn.Drawn(), 0u);
}

TEST(RandomGeneratorTest, KnownSequenceStaysTheSameAcrossBuilds) {
  // A fixed-seed run must repeat on every platform and standard library, so
  // the raw sequence is pinned here.
  RandomGenerator g(42);
  const std::uint32_t expected[] = {g.Next(), g.Next(), g.Next()};
  RandomGenerator h;
  h.SeedRandom(42);
  for (std::uint32_t e : expected) EXPECT_EQ(h.Next(), e);
  // Values of the reference PCG32 (XSH RR) step with this increment.
  RandomGenerator pinned(42);
  EXPECT_EQ(pinned.Next(), 0xC2F57BD6u);
  EXPECT_EQ(pinned.Next(), 0x6B07C4A9u);
  EXPECT_EQ(pinned.Next(), 0x72B7B29Bu);
}

TEST(RandomGeneratorTest, RandomBelowStaysInRangeAndReachesEveryValue) {
  RandomGenerator g(7);
  for (int n : {1, 2, 3, 12, 24, 40, 280}) {
    std::vector<int> seen(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < 50 * n; ++i) {
      const int r = g.RandomBelow(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      ++seen[static_cast<std::size_t>(r)];
    }
    for (int v = 0; v < n; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << "n=" << n << " v=" << v;
  }
}

// Skipping draws leaves the sequence where drawing them would, also for a
// bound whose draws are often rejected (a quarter of them for 3 * 2^29).
TEST(RandomGeneratorTest, SkippingDrawsMovesTheSequenceAsFarAsDrawingThem) {
  // Bounds that divide 2^32 (1, 16, 2^30) never reject: their steps are taken at once.
  for (int n : {-1, 0, 1, 3, 16, 24, 280, 3 << 29, 1 << 30}) {
    for (int count : {0, 1, 7, 32, 33, 200}) {
      RandomGenerator drawn(11);
      RandomGenerator skipped(11);
      for (int k = 0; k < count; ++k) drawn.RandomBelow(n);
      skipped.SkipBelow(n, count);
      EXPECT_EQ(drawn.Drawn(), skipped.Drawn()) << "n=" << n << " count=" << count;
      // The jump looked up once skips as far: there is one for the bounds
      // that never reject, up to the longest jump.
      const RandomJump* jump = RandomGenerator::SkipJump(n, count);
      const bool neverRejects = n == 1 || n == 16 || n == (1 << 30);
      EXPECT_EQ(jump != nullptr, neverRejects && count > 0 && count <= RandomJumpLimit)
          << "n=" << n << " count=" << count;
      if (jump != nullptr) {
        RandomGenerator jumped(11);
        jumped.Skip(*jump, count);
        EXPECT_EQ(jumped.Drawn(), drawn.Drawn()) << "n=" << n << " count=" << count;
        EXPECT_EQ(jumped.Next(), RandomGenerator(drawn).Next()) << "n=" << n << " count=" << count;
      }
      EXPECT_EQ(drawn.Next(), skipped.Next()) << "n=" << n << " count=" << count;
    }
  }
}

// Numbers drawn together are the numbers drawn one by one, and leave the
// sequence as far on: for powers of two (no division), bounds that reject
// often (3 * 2^29) and bounds that give nothing to draw.
TEST(RandomGeneratorTest, NumbersDrawnTogetherAreThoseDrawnOneByOne) {
  for (int n : {-1, 0, 1, 2, 3, 16, 24, 32, 280, 3 << 29, 1 << 30}) {
    for (int count : {0, 1, 7, 200}) {
      RandomGenerator single(3);
      RandomGenerator together(3);
      const std::vector<int> expected = Draw(single, n, count);
      std::vector<int> drawn(static_cast<std::size_t>(count), -1);
      together.DrawBelow(n, count, drawn.data());
      EXPECT_EQ(drawn, expected) << "n=" << n << " count=" << count;
      EXPECT_EQ(together.Drawn(), single.Drawn()) << "n=" << n << " count=" << count;
      EXPECT_EQ(together.Next(), single.Next()) << "n=" << n << " count=" << count;
    }
  }
}

TEST(RandomGeneratorTest, RandomBelowOfNothingIsZero) {
  RandomGenerator g(1);
  EXPECT_EQ(g.RandomBelow(0), 0);
  EXPECT_EQ(g.RandomBelow(-5), 0);
  EXPECT_EQ(g.RandomBelow(1), 0);
}

}  // namespace
}  // namespace vestrado
