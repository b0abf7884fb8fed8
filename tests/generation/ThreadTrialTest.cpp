// The default takes worker threads only while they get the walk further
// than one thread would.
#include "core/generation/ThreadTrial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vestrado::test {
namespace {

// A run of the given length whose walk moves on at `one` numbers a
// millisecond on one thread and `many` on threads, asked every `step`
// milliseconds: the threads given at each ask.
std::vector<int> Follow(ThreadTrial& trial, int most, double one, double many, std::int64_t length,
                        std::int64_t step = 10) {
  std::vector<int> given;
  double progress = 0;
  int threads = 1;
  for (std::int64_t t = 0; t <= length; t += step) {
    threads = trial.Threads(most, t, static_cast<std::uint64_t>(progress));
    given.push_back(threads);
    progress += static_cast<double>(step) * (threads > 1 ? many : one);
  }
  return given;
}

// The share of the asks from `from` on that got threads.
double ThreadedShare(const std::vector<int>& given, std::size_t from) {
  std::size_t threaded = 0;
  for (std::size_t k = from; k < given.size(); ++k) threaded += given[k] > 1 ? 1 : 0;
  return static_cast<double>(threaded) / static_cast<double>(given.size() - from);
}

TEST(ThreadTrialTest, TheFirstTrialAlternatesTurnsThenKeepsTheSideThatGotFurther) {
  struct Case {
    double one;
    double many;
    bool pays;
  };
  const Case cases[] = {
      {10, 25, true},    // threads that pay
      {10, 5, false},    // threads that cost more than they save
      {10, 10.5, false},  // no clear gain: one thread
      {10, 12, true},    // a clear gain
      {0, 0, false},     // a walk that draws nothing tells nothing
  };
  const std::int64_t trialMs = ThreadTrial::TurnMs * ThreadTrial::Turns;
  for (const Case& c : cases) {
    ThreadTrial trial;
    const std::vector<int> given = Follow(trial, 8, c.one, c.many, trialMs + ThreadTrial::FirstHoldMs - 100);
    // The turns of the trial: threads first, then one thread, ...
    EXPECT_EQ(given.front(), 8);
    for (int turn = 0; turn < ThreadTrial::Turns; ++turn) {
      const auto at = static_cast<std::size_t>((turn * ThreadTrial::TurnMs + ThreadTrial::TurnMs / 2) / 10);
      EXPECT_EQ(given[at], turn % 2 == 0 ? 8 : 1) << "turn " << turn << ", " << c.one << " / " << c.many;
    }
    // ... and the answer until the next trial.
    const auto decided = static_cast<std::size_t>(trialMs / 10 + 1);
    EXPECT_EQ(trial.Pays(), c.pays) << c.one << " / " << c.many;
    EXPECT_EQ(ThreadedShare(given, decided), c.pays ? 1.0 : 0.0) << c.one << " / " << c.many;
  }
}

TEST(ThreadTrialTest, AnAnswerThatHoldsIsTriedLessAndLessOften) {
  // Threads that lose: over ten minutes the trials, whose turns with threads
  // are what such a run loses, take a small share of the run.
  ThreadTrial losing;
  const std::vector<int> given = Follow(losing, 8, 10, 4, 600000);
  EXPECT_FALSE(losing.Pays());
  EXPECT_LT(ThreadedShare(given, 0), 0.02);
  EXPECT_GT(ThreadedShare(given, 0), 0.0);
  // Threads that pay: hardly any time on one thread.
  ThreadTrial paying;
  EXPECT_GT(ThreadedShare(Follow(paying, 8, 4, 10, 600000), 0), 0.98);
}

TEST(ThreadTrialTest, ASchoolWhoseThreadsStartToPayGetsThemAtTheNextTrial) {
  ThreadTrial trial;
  Follow(trial, 4, 10, 5, 20000);
  EXPECT_FALSE(trial.Pays());
  // The same trial object, the clock and the walk going on: from here the
  // threads get the walk twice as far.
  double progress = 1e6;
  int threads = 1;
  for (std::int64_t t = 20000; t <= 120000; t += 10) {
    threads = trial.Threads(4, t, static_cast<std::uint64_t>(progress));
    progress += 10.0 * (threads > 1 ? 20 : 10);
  }
  EXPECT_TRUE(trial.Pays());
  EXPECT_EQ(threads, 4);
}

TEST(ThreadTrialTest, OneCoreGivesOneThreadAndTheThreadsFollowTheCoresAllowed) {
  ThreadTrial trial;
  for (std::int64_t t = 0; t < 5000; t += 10) EXPECT_EQ(trial.Threads(1, t, static_cast<std::uint64_t>(t)), 1);
  // Once the threads pay, they follow the cores as the load leaves them.
  ThreadTrial paying;
  Follow(paying, 8, 4, 10, 1000);
  ASSERT_TRUE(paying.Pays());
  EXPECT_EQ(paying.Threads(6, 1010, 1000000), 6);
}

TEST(ThreadTrialTest, AClockThatGoesBackStartsTheTrialAgain) {
  ThreadTrial trial;
  Follow(trial, 8, 10, 30, 5000);
  ASSERT_TRUE(trial.Pays());
  // Another run on the same trial: the first turn is again the threads',
  // and nothing of the last run's answer is kept ...
  EXPECT_EQ(trial.Threads(8, 0, 0), 8);
  EXPECT_FALSE(trial.Pays());
  // ... and the trial runs its turns again.
  EXPECT_EQ(trial.Threads(8, ThreadTrial::TurnMs + 10, 100), 1);
}

}  // namespace
}  // namespace vestrado::test
