// The default takes worker threads only while they get the walk further
// than one thread would, and asking costs a run whose threads lose no more
// than a small share of its time.
#include "core/generation/ThreadTrial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vestrado::test {
namespace {

// A walk that moves on at `one` random numbers a millisecond on one thread
// and `many` on threads, asked every `step` milliseconds as a search asks.
struct Walk {
  double one = 10;
  double many = 10;
  std::int64_t step = 10;
  std::int64_t now = 0;
  double progress = 0;
  std::vector<int> given;  // the threads given at each ask
  // A stretch [from, to) of the run where the threads go at `pace`: a part
  // of the search they hardly help with.
  std::int64_t slowFrom = 0;
  std::int64_t slowTo = 0;
  double slowPace = 0;

  int Ask(ThreadTrial& trial, int most) {
    const int threads = trial.Threads(most, now, static_cast<std::uint64_t>(progress));
    given.push_back(threads);
    const double threaded = now >= slowFrom && now < slowTo ? slowPace : many;
    progress += static_cast<double>(step) * (threads > 1 ? threaded : one);
    now += step;
    return threads;
  }
  // Goes on until the clock reaches `until`.
  void RunTo(ThreadTrial& trial, int most, std::int64_t until) {
    while (now <= until) Ask(trial, most);
  }
  // Goes on until the walk has got as far as `target`: the time it took.
  std::int64_t RunToProgress(ThreadTrial& trial, int most, double target) {
    while (progress < target) Ask(trial, most);
    return now;
  }
  // Goes on until the trial answers `pays`, for at most `limit`
  // milliseconds: the time it took.
  std::int64_t RunToAnswer(ThreadTrial& trial, int most, bool pays, std::int64_t limit) {
    const std::int64_t from = now;
    while (trial.Pays() != pays && now < from + limit) Ask(trial, most);
    return now - from;
  }
  double ThreadedShare(std::size_t from = 0) const {
    std::size_t threaded = 0;
    for (std::size_t k = from; k < given.size(); ++k) threaded += given[k] > 1 ? 1 : 0;
    return static_cast<double>(threaded) / static_cast<double>(given.size() - from);
  }
};

TEST(ThreadTrialTest, TheDefaultIsNeverMoreThanTheTrialsShareSlowerThanOneThread) {
  // One thread walks 10 numbers a millisecond; a run of ten seconds and one
  // of ten minutes on one thread, and the default on eight cores where the
  // threads walk at each of these paces.
  for (const double many : {0.0, 2.0, 5.0, 9.0, 10.9, 12.0, 25.0}) {
    for (const double oneThreadMs : {10000.0, 600000.0}) {
      const double target = 10 * oneThreadMs;
      ThreadTrial trial;
      Walk walk{10, many};
      const auto taken = static_cast<double>(walk.RunToProgress(trial, 8, target));
      const std::string what = std::to_string(many) + " a millisecond on threads, " +
                               std::to_string(oneThreadMs / 1000) + " s on one thread";
      // The clock is read every 10 ms: the run ends up to a step late.
      EXPECT_LE(taken, oneThreadMs * (1 + ThreadTrial::CostShare) + 2 * static_cast<double>(walk.step)) << what;
      EXPECT_LE(trial.CostMs(), ThreadTrial::CostShare * taken + 1) << what;
      if (many >= 12) {
        // Threads that pay: the default takes them for most of the run.
        EXPECT_LT(taken, oneThreadMs * (oneThreadMs > 60000 ? 0.9 * 10 / many + 0.1 : 1.0)) << what;
        EXPECT_TRUE(trial.Pays()) << what;
      } else {
        EXPECT_FALSE(trial.Pays()) << what;
      }
    }
  }
}

TEST(ThreadTrialTest, ARunStartsOnOneThreadAndATrialAlternatesTurnsThenKeepsTheSideThatGotFurther) {
  struct Case {
    double many;
    bool pays;
    bool endsEarly;  // after a turn of each side
  };
  const Case cases[] = {
      {25, true, false},    // threads that pay
      {5, false, true},     // threads that cost more than they save
      {10.5, false, false}, // ahead, but not clearly: one thread
      {12, true, false},    // a clear gain
  };
  for (const Case& c : cases) {
    ThreadTrial trial;
    Walk walk{10, c.many};
    // Nothing is tried before the trial's cost fits in the run's share.
    const auto first = static_cast<std::int64_t>(ThreadTrial::FirstCostMs / ThreadTrial::CostShare);
    walk.RunTo(trial, 8, first - 5 * walk.step);
    EXPECT_EQ(walk.ThreadedShare(), 0.0) << c.many;
    std::size_t from = walk.given.size();
    walk.RunTo(trial, 8, first + 1000);
    // One thread until the trial, then its turns: the threads' start, one
    // thread, threads, ...
    std::vector<int> turns;
    for (std::size_t k = from; k < walk.given.size(); ++k) {
      if (turns.empty() || walk.given[k] != turns.back()) turns.push_back(walk.given[k]);
    }
    const std::vector<int> expected = c.endsEarly ? std::vector<int>{1, 8, 1, 8, 1}
                                      : c.pays    ? std::vector<int>{1, 8, 1, 8, 1, 8, 1, 8}
                                                  : std::vector<int>{1, 8, 1, 8, 1, 8, 1, 8, 1};
    EXPECT_EQ(turns, expected) << c.many;
    EXPECT_EQ(trial.Pays(), c.pays) << c.many;
    // The answer holds until the next trial (threads found to pay are
    // tried again a second on).
    from = walk.given.size();
    walk.RunTo(trial, 8, first + 1500);
    EXPECT_EQ(walk.ThreadedShare(from), c.pays ? 1.0 : 0.0) << c.many;
  }
}

TEST(ThreadTrialTest, OnTwoCoresTheFirstTrialComesLater) {
  // Where the threads pay, the first trial comes as soon as its cost fits:
  // on two threads it is taken to cost more than on four.
  for (const int most : {2, 4}) {
    ThreadTrial trial;
    Walk walk{10, 30};
    while (walk.Ask(trial, most) == 1) {
    }
    const double cost = most > 2 ? ThreadTrial::FirstCostMs : ThreadTrial::FirstCostTwoThreadsMs;
    const auto due = static_cast<std::int64_t>(cost / ThreadTrial::CostShare);
    EXPECT_GE(walk.now, due) << most;
    EXPECT_LE(walk.now, due + 2 * walk.step) << most;
  }
}

TEST(ThreadTrialTest, ThreadsWronglyFoundToPayAreLeftAtTheNextTrialAndTheirCostCounted) {
  // Threads that pay during the first trial, and lose from then on.
  ThreadTrial trial;
  Walk walk{10, 25};
  while (!trial.Pays()) walk.Ask(trial, 8);
  walk.many = 2;
  const std::size_t from = walk.given.size();
  walk.RunTo(trial, 8, 30000);
  EXPECT_FALSE(trial.Pays());
  // The threads ran on until the trial that confirms them, a second on,
  // and through its turns (the first trial's turns, which favoured them,
  // weigh against an early end).
  std::size_t threaded = 0;
  for (std::size_t k = from; k < walk.given.size(); ++k) threaded += walk.given[k] > 1 ? 1 : 0;
  EXPECT_LE(static_cast<std::int64_t>(threaded) * walk.step,
            ThreadTrial::ConfirmHoldMs + ThreadTrial::StartTurnMs + 3 * ThreadTrial::TurnMs);
  // That second counts: it got done what one thread does in a fifth of it.
  EXPECT_GT(trial.CostMs(), 0.75 * static_cast<double>(ThreadTrial::ConfirmHoldMs));
  // And no trial comes while the cost is over its share of the run.
  EXPECT_LE(trial.CostMs(), ThreadTrial::CostShare * 30000 + 2 * ThreadTrial::ConfirmHoldMs);
}

TEST(ThreadTrialTest, OneSlowTurnDoesNotEndTheTrialThatConfirmsThreadsThatPay) {
  // Threads half as fast again as one thread, found to pay by the first
  // trial; the trial that confirms them a second on meets a stretch of the
  // search where the threads go at half one thread's pace, through its start
  // and its first turn with threads. Weighed alone that turn would end the
  // trial, and the run would go on one thread for seconds.
  ThreadTrial trial;
  Walk walk{10, 15};
  while (!trial.Pays()) walk.Ask(trial, 4);
  const std::int64_t answered = walk.now;
  walk.slowFrom = answered + ThreadTrial::ConfirmHoldMs - walk.step;
  walk.slowTo = walk.slowFrom + ThreadTrial::StartTurnMs + 2 * ThreadTrial::TurnMs + walk.step;
  walk.slowPace = 5;
  const std::size_t from = walk.given.size();
  walk.RunTo(trial, 4, answered + 6000);
  EXPECT_TRUE(trial.Pays());
  EXPECT_GT(walk.ThreadedShare(from), 0.9);
  // Where the threads go on at half one thread's pace, the confirming trial
  // leaves them all the same.
  ThreadTrial losing;
  Walk turned{10, 15};
  while (!losing.Pays()) turned.Ask(losing, 4);
  turned.many = 5;
  turned.RunTo(losing, 4, turned.now + 3000);
  EXPECT_FALSE(losing.Pays());
}

TEST(ThreadTrialTest, AnAnswerFoundOnAnotherCountOfThreadsIsTriedAgainAtOnce) {
  // Two cores, where the threads are a little behind one thread: a trial
  // finds that they lose. Then four cores come free, where they pay: they
  // are tried at once, not after the answer's hold of seconds.
  ThreadTrial trial;
  Walk walk{10, 9};
  walk.RunTo(trial, 2, 6000);
  ASSERT_FALSE(trial.Pays());
  walk.many = 20;
  EXPECT_LE(walk.RunToAnswer(trial, 4, true, ThreadTrial::FirstHoldMs),
            ThreadTrial::StartTurnMs + ThreadTrial::Turns * ThreadTrial::TurnMs);
  EXPECT_TRUE(trial.Pays());
  // The other way: threads that pay on four cores lose on the two left, and
  // are left at once, not a second on.
  walk.many = 5;
  EXPECT_LE(walk.RunToAnswer(trial, 2, false, ThreadTrial::ConfirmHoldMs),
            ThreadTrial::StartTurnMs + 3 * ThreadTrial::TurnMs);
  EXPECT_FALSE(trial.Pays());
}

TEST(ThreadTrialTest, AnAnswerThatHoldsIsTriedLessAndLessOften) {
  // Threads that lose: over ten minutes a few trials, whose turns with
  // threads take a small share of the run.
  ThreadTrial losing;
  Walk slow{10, 4};
  slow.RunTo(losing, 8, 600000);
  EXPECT_FALSE(losing.Pays());
  EXPECT_LT(slow.ThreadedShare(), ThreadTrial::CostShare);
  EXPECT_GT(slow.ThreadedShare(), 0.0);
  // Threads that pay: hardly any time on one thread.
  ThreadTrial paying;
  Walk fast{4, 10};
  fast.RunTo(paying, 8, 600000);
  EXPECT_GT(fast.ThreadedShare(), 0.98);
}

TEST(ThreadTrialTest, ASchoolWhoseThreadsStartToPayGetsThemAtALaterTrial) {
  ThreadTrial trial;
  Walk walk{10, 5};
  walk.RunTo(trial, 4, 30000);
  EXPECT_FALSE(trial.Pays());
  // From here the threads get the walk twice as far.
  walk.many = 20;
  walk.RunTo(trial, 4, 150000);
  EXPECT_TRUE(trial.Pays());
  EXPECT_EQ(walk.Ask(trial, 4), 4);
}

TEST(ThreadTrialTest, OneCoreGivesOneThreadAndTheThreadsFollowTheCoresAllowed) {
  ThreadTrial trial;
  Walk walk;
  walk.RunTo(trial, 1, 60000);
  EXPECT_EQ(walk.ThreadedShare(), 0.0);
  // Once the threads pay, they follow the cores as the load leaves them.
  ThreadTrial paying;
  Walk fast{4, 10};
  fast.RunTo(paying, 8, 8000);
  ASSERT_TRUE(paying.Pays());
  EXPECT_EQ(fast.Ask(paying, 6), 6);
  EXPECT_EQ(fast.Ask(paying, 1), 1);
  EXPECT_EQ(fast.Ask(paying, 3), 3);
  // Cores taken away in the middle of a trial end it on one thread, and its
  // turns with threads count in the cost (here they got nothing done).
  ThreadTrial cut;
  Walk cutWalk{10, 0};
  while (cutWalk.Ask(cut, 8) == 1) {
  }
  EXPECT_EQ(cutWalk.Ask(cut, 1), 1);
  EXPECT_GT(cut.CostMs(), 0.0);
}

TEST(ThreadTrialTest, AClockThatGoesBackStartsTheRunAgain) {
  ThreadTrial trial;
  Walk walk{10, 30};
  walk.RunTo(trial, 8, 10000);
  ASSERT_TRUE(trial.Pays());
  ASSERT_GT(walk.Ask(trial, 8), 1);
  // Another run on the same trial: nothing of the last run's answer is
  // kept, and it starts on one thread.
  EXPECT_EQ(trial.Threads(8, 0, 0), 1);
  EXPECT_FALSE(trial.Pays());
  EXPECT_EQ(trial.CostMs(), 0.0);
}

}  // namespace
}  // namespace vestrado::test
