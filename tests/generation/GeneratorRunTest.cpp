/*
 * Exercises the mode words and the state of GeneratorRun against a fake clock. BeginRun resets
 * per-run state, and OpenWindow with StartPressed chooses between starting at the top and
 * continuing. StopPressed and RecordStopTime drive the stop states. TimerTick decides when a
 * halted run continues and when the ring being placed is skipped.
 */
#include <gtest/gtest.h>

#include "core/generation/GeneratorRun.h"

namespace vestrado {
namespace {

TEST(GeneratorModeTest, WordsMapBothWaysAndTellPlacingFromMoving) {
  // Each word's first letter tells placing from moving: the P words are placing modes and the M
  // words moving ones; the lookup is case-sensitive and rejects the empty word.
  const char* words[] = {"PonerTodas",    "PonerNoColocadas", "PonerEditada", "PonerDesplazadas",
                         "MoverNoCondic", "MoverMarcadas",    "MoverEditada"};
  for (const char* w : words) {
    const auto mode = GeneratorModeFromWord(w);
    ASSERT_TRUE(mode.has_value()) << w;
    EXPECT_EQ(GeneratorModeWord(*mode), w);
    EXPECT_EQ(IsPlacingMode(*mode), w[0] == 'P') << w;
  }
  EXPECT_FALSE(GeneratorModeFromWord("ponertodas").has_value());
  EXPECT_FALSE(GeneratorModeFromWord("").has_value());
}

class GeneratorRunTest : public ::testing::Test {
 protected:
  GeneratorRunTest() : run(clock, GenerationSettings{}) {}
  FakeClock clock;
  GeneratorRun run;
};

TEST_F(GeneratorRunTest, BeginRunSetsModeCachesAndSeed) {
  run.Settings.Seed = 99;
  // Leftovers from an earlier run, set before BeginRun so the test can see them cleared.
  run.LastRing = 17;
  run.IncidentLogged = true;
  run.Counters.evaluations = 5;
  // The second argument sizes TeacherClassHoursCache, here 400 entries filled with -1.
  run.BeginRun(GeneratorMode::MoveMarked, 400);
  EXPECT_EQ(run.Mode, GeneratorMode::MoveMarked);
  EXPECT_FALSE(run.FullGeneration);
  EXPECT_FALSE(run.PlacingMode);
  EXPECT_EQ(run.LastRing, -1);
  EXPECT_FALSE(run.IncidentLogged);
  EXPECT_EQ(run.Counters.evaluations, 0);
  ASSERT_EQ(run.TeacherClassHoursCache.size(), 400u);
  EXPECT_EQ(run.TeacherClassHoursCache[399], -1);
  EXPECT_EQ(run.TeacherBlockedDaysCache[0], -1);
  // A generator seeded with the same 99 gives the same first number, so BeginRun reseeded Random
  // from Settings.Seed.
  RandomGenerator same(99);
  EXPECT_EQ(run.Random.Next(), same.Next());

  // PlaceAll counts as both a full generation and a placing mode, unlike MoveMarked above.
  run.BeginRun(GeneratorMode::PlaceAll, 3);
  EXPECT_TRUE(run.FullGeneration);
  EXPECT_TRUE(run.PlacingMode);
}

TEST_F(GeneratorRunTest, GenerarStartsAtTheTopOrContinuesFromTheSavedIndex) {
  run.OpenWindow(120);
  EXPECT_EQ(run.RunIndex, 120);
  EXPECT_EQ(run.RunIndexSaved, 120);
  run.RunIndexSaved = 40;
  // StartPressed returns whether it continues; without RunStop it ignores RunIndexSaved and starts
  // at the given top index.
  EXPECT_FALSE(run.StartPressed(120));  // no run under way: from the top
  EXPECT_EQ(run.RunIndex, 120);

  run.RunState = RunStop;
  run.RunIndexSaved = 40;
  run.UserStopped = true;
  run.StopTime = 5;
  // In RunStop it resumes at RunIndexSaved (40) and clears the user stop and the pending stop
  // time.
  EXPECT_TRUE(run.StartPressed(120));
  EXPECT_EQ(run.RunIndex, 40);
  EXPECT_FALSE(run.UserStopped);
  EXPECT_EQ(run.StopTime, 0);
}

TEST_F(GeneratorRunTest, TheGenerationClockCountsFromTheFirstGenerarOnly) {
  run.OpenWindow(10);
  clock.Advance(5000);  // the window waits
  EXPECT_EQ(run.GenerationClock.ElapsedSeconds(), 0);
  run.StartPressed(10);
  clock.Advance(2000);
  run.RunState = RunStop;
  EXPECT_TRUE(run.StartPressed(10));  // a continuation does not start it again
  clock.Advance(1000);
  // 2000 plus 1000 ms gives 3 s: the 5000 ms before the first press are not counted, and the
  // continuation does not restart the clock.
  EXPECT_EQ(run.GenerationClock.ElapsedSeconds(), 3);
}

TEST_F(GeneratorRunTest, PararStopsWithoutContinuationAndFreezesTheRingClock) {
  run.OpenWindow(10);
  run.RingClock.Start();
  clock.Advance(3000);
  run.StopTime = 1;
  // StopPressed clears StopTime, so the timer never resumes the run however long it waits.
  run.StopPressed();
  EXPECT_EQ(run.RunState, RunStop);
  EXPECT_TRUE(run.UserStopped);
  EXPECT_EQ(run.StopTime, 0);
  EXPECT_FALSE(run.RingClock.Running());
  clock.Advance(60000);
  EXPECT_FALSE(run.TimerTick().continueRun);
}

TEST_F(GeneratorRunTest, HaltContinuesAfterTheModesDelay) {
  run.BeginRun(GeneratorMode::PlaceAll, 1);
  run.OpenWindow(10);
  clock.Advance(2000);
  run.RunState = RunStop;
  // RecordStopTime stamps the current clock, 2000 ms, as the halt time.
  run.RecordStopTime();
  EXPECT_EQ(run.StopTime, 2000);
  clock.Advance(10000);
  // 10000 ms have passed since the halt; continuing needs more than that, so 1000 ms more at the
  // next tick does it.
  EXPECT_FALSE(run.TimerTick().continueRun);  // exactly 10 s: not yet
  clock.Advance(1000);
  const auto outcome = run.TimerTick();
  EXPECT_TRUE(outcome.continueRun);
  EXPECT_EQ(run.StopTime, 0);
  EXPECT_EQ(run.RunState, RunStop);
  // The continuing tick cleared StopTime, so a further tick does not continue again.
  EXPECT_FALSE(run.TimerTick().continueRun);  // once only

  run.BeginRun(GeneratorMode::MoveBreaking, 1);
  run.RecordStopTime();
  // For MoveBreaking, 1001 ms after the halt is already enough to continue.
  clock.Advance(1001);
  EXPECT_TRUE(run.TimerTick().continueRun);
}

TEST_F(GeneratorRunTest, HaltInTheFirstMillisecondStillContinues) {
  run.OpenWindow(10);
  // A halt at clock 0 still stores a nonzero StopTime, so the pending halt is not lost.
  run.RecordStopTime();
  EXPECT_NE(run.StopTime, 0);
  clock.Advance(20000);
  EXPECT_TRUE(run.TimerTick().continueRun);
}

TEST_F(GeneratorRunTest, TimeLimitSkipsOnlyARingBeingPlaced) {
  run.OpenWindow(10);
  run.Settings.MaxSessionMinutes = 1;
  clock.Advance(10 * 60000);  // a window waiting long before Generar
  // The ring clock has not started, so a long wait before Generar never skips a ring.
  EXPECT_FALSE(run.TimerTick().skippedRing);
  run.RingClock.Start();
  clock.Advance(60000);
  EXPECT_FALSE(run.TimerTick().skippedRing);  // one minute shown: not more
  EXPECT_EQ(run.RunState, RunContinue);
  clock.Advance(1000);
  // One millisecond past 60000 is not tested; the next second is enough to exceed the 1-minute
  // limit and set RunSkipRing.
  EXPECT_TRUE(run.TimerTick().skippedRing);
  EXPECT_EQ(run.RunState, RunSkipRing);
  // With the ring clock stopped, the limit no longer applies.
  run.RingClock.Stop();
  run.RunState = RunContinue;
  clock.Advance(60000);
  EXPECT_FALSE(run.TimerTick().skippedRing);  // the ring is done

  // A limit of 0 means no limit, even after 1000 minutes on one ring.
  run.Settings.MaxSessionMinutes = 0;
  run.RingClock.Start();
  clock.Advance(1000 * 60000);
  EXPECT_FALSE(run.TimerTick().skippedRing);
}

TEST_F(GeneratorRunTest, LongLimitsCountWholeMinutes) {
  run.OpenWindow(10);
  run.Settings.MaxSessionMinutes = 75;
  run.RingClock.Start();
  clock.Advance(75 * 60000);
  // At exactly 75 minutes nothing is skipped; one second more is, just as with the one-minute
  // limit.
  EXPECT_FALSE(run.TimerTick().skippedRing);
  clock.Advance(1000);
  EXPECT_TRUE(run.TimerTick().skippedRing);
}

}  // namespace
}  // namespace vestrado
