/*
 * Checks the clocks that generation times itself with. FakeClock changes only through Advance and
 * Set, and it counts each read. SteadyClock never goes back. Stopwatch measures from Start against
 * whatever clock it is given, and it holds its time after Stop.
 */
#include <gtest/gtest.h>

#include "core/generation/Clock.h"

namespace vestrado {
namespace {

TEST(ClockTest, FakeClockMovesOnlyWhenTold) {
  FakeClock clock;
  EXPECT_EQ(clock.Milliseconds(), 0);
  clock.Advance(1500);
  EXPECT_EQ(clock.Milliseconds(), 1500);
  clock.Set(10);
  EXPECT_EQ(clock.Milliseconds(), 10);
  // Reads counts each call to Milliseconds, so the three checks above make three reads.
  EXPECT_EQ(clock.Reads(), 3);
}

TEST(ClockTest, SteadyClockNeverGoesBack) {
  SteadyClock clock;
  const auto a = clock.Milliseconds();
  const auto b = clock.Milliseconds();
  EXPECT_LE(a, b);
}

TEST(ClockTest, StopwatchRestartsOnStartAndFreezesOnStop) {
  FakeClock clock;
  clock.Set(5000);
  Stopwatch watch(clock);
  EXPECT_FALSE(watch.Running());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  watch.Start();
  clock.Advance(2500);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
  // 2500 ms count as 2 whole seconds.
  EXPECT_EQ(watch.ElapsedSeconds(), 2);
  watch.Stop();
  clock.Advance(10000);
  EXPECT_FALSE(watch.Running());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
  watch.Stop();  // a second stop keeps the time
  EXPECT_EQ(watch.ElapsedMilliseconds(), 2500);
  watch.Start();
  // Start begins a new measurement from the current time; it does not resume the old one.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  clock.Advance(7);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 7);
}

}  // namespace
}  // namespace vestrado
