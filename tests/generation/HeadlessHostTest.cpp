/*
 * Tests HeadlessHost, the host a headless run uses. Its Poll reports the run state and applies the
 * options it was given: a ring time limit in minutes or milliseconds, checked only every
 * clockEvery polls; a whole-run time limit; a stop after a count of evaluations; a mark callback;
 * and an outside stop request. Each limit stops the run like Parar, or skips the ring being
 * placed. SearchPoll must agree with Poll at every poll. Other tests cover settings handed back,
 * the combination chooser, incidents and recorded window requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/generation/HeadlessHost.h"
#include "tests/support/FakeUserInterface.h"

namespace vestrado {
namespace {

class HeadlessHostTest : public ::testing::Test {
 protected:
  HeadlessHostTest() : run(clock, GenerationSettings{}) {}
  test::FakeUserInterface ui;
  FakeClock clock;
  GeneratorRun run;
};

// With no time limit set, 100000 polls read the clock zero times even at clockEvery 1, yet each
// poll still counts in Counters.polls.
TEST_F(HeadlessHostTest, PollWithoutLimitsNeverReadsTheClock) {
  HeadlessHost host(ui, GenerationSettings{}, {.clockEvery = 1});
  run.OpenWindow(0);
  const int readsBefore = clock.Reads();
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(host.Poll(run), RunContinue);
  EXPECT_EQ(clock.Reads(), readsBefore);
  EXPECT_EQ(run.Counters.polls, 100000);
  run.RunState = RunSkipRing;  // set by someone else: reported as it is
  EXPECT_EQ(host.Poll(run), RunSkipRing);
}

TEST_F(HeadlessHostTest, TimeLimitIsAppliedEveryFewPolls) {
  HeadlessHost host(ui, GenerationSettings{}, {.clockEvery = 100});
  run.Settings.MaxSessionMinutes = 1;
  run.OpenWindow(0);
  run.RingClock.Start();
  clock.Advance(61000);
  const int readsBefore = clock.Reads();
  // The clock is past the 1-minute limit from the start, but with clockEvery 100 it is read only
  // at the hundredth poll, so 99 polls return RunContinue first.
  int polls = 0;
  while (host.Poll(run) == RunContinue) ASSERT_LT(++polls, 1000);
  EXPECT_EQ(polls + 1, 100);  // the hundredth poll reads the clock
  EXPECT_EQ(run.RunState, RunSkipRing);
  // At most two clock reads for the whole loop.
  EXPECT_LE(clock.Reads() - readsBefore, 2);
}

// A limit per ring in milliseconds, as the runner sets one, gives up the
// ring being placed as the limit in minutes does, and only that ring.
TEST_F(HeadlessHostTest, RingLimitInMillisecondsGivesUpTheRingBeingPlaced) {
  HeadlessHost host(ui, GenerationSettings{}, {.clockEvery = 1, .ringLimitMilliseconds = 250});
  run.OpenWindow(0);
  // The ring clock has not started, so the ring limit does not apply yet.
  clock.Advance(5000);  // no ring being placed yet
  EXPECT_EQ(host.Poll(run), RunContinue);
  run.RingClock.Start();
  clock.Advance(250);
  EXPECT_EQ(host.Poll(run), RunContinue);
  clock.Advance(1);
  // 250 ms is allowed; 251 ms exceeds the limit.
  EXPECT_EQ(host.Poll(run), RunSkipRing);
  // A second poll still in RunSkipRing reports it again, but does not count another ring given up.
  EXPECT_EQ(host.Poll(run), RunSkipRing);
  EXPECT_EQ(host.RingsGivenUp(), 1);
  // Giving up a ring is not a stop: neither the host nor UserStopped records one.
  EXPECT_FALSE(host.StoppedRun());
  EXPECT_FALSE(run.UserStopped);
  // The next ring has its own time.
  run.RunState = RunContinue;
  // Restarting the ring clock gives the next ring a fresh 250 ms, and 200 ms stays within it.
  run.RingClock.Start();
  clock.Advance(200);
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_EQ(host.RingsGivenUp(), 1);
}

TEST_F(HeadlessHostTest, WholeRunLimitStopsLikeParar) {
  HeadlessHost host(ui, GenerationSettings{}, {.clockEvery = 1, .stopAfterMilliseconds = 5000});
  run.OpenWindow(0);
  clock.Advance(4999);
  EXPECT_EQ(host.Poll(run), RunContinue);
  // The whole-run limit counts from OpenWindow: 4999 ms continues, while reaching 5000 ms stops.
  clock.Advance(1);
  EXPECT_EQ(host.Poll(run), RunStop);
  EXPECT_TRUE(run.UserStopped);
  EXPECT_TRUE(host.StoppedRun());
}

TEST_F(HeadlessHostTest, EvaluationLimitStopsLikePararAtTheCount) {
  HeadlessHost host(ui, GenerationSettings{}, {.stopAfterEvaluations = 3});
  run.OpenWindow(0);
  run.Counters.evaluations = 2;
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_FALSE(host.StoppedRun());
  // The limit acts when Counters.evaluations reaches 3, not only once it passes it.
  run.Counters.evaluations = 3;
  EXPECT_EQ(host.Poll(run), RunStop);
  EXPECT_TRUE(run.UserStopped);
  EXPECT_TRUE(host.StoppedRun());
}

TEST_F(HeadlessHostTest, MarkIsReachedOnceAtTheCountAndTheRunGoesOn) {
  int marks = 0;
  HeadlessHost host(ui, GenerationSettings{}, {.markAtEvaluations = 3, .markReached = [&marks] { ++marks; }});
  run.OpenWindow(0);
  run.Counters.evaluations = 2;
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_EQ(marks, 0);
  // Evaluations jump from 2 past the mark at 3 to 4; the mark still fires, and only once across
  // the following polls.
  run.Counters.evaluations = 4;
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(host.StoppedRun());
}

TEST_F(HeadlessHostTest, StopRequestStopsLikePararAtTheNextPoll) {
  std::atomic<bool> request{false};
  HeadlessHost host(ui, GenerationSettings{}, {.stopRequest = &request});
  run.OpenWindow(0);
  EXPECT_EQ(host.Poll(run), RunContinue);
  EXPECT_FALSE(host.StoppedRun());
  // The flag is read at each poll, so the first poll after it is set returns RunStop.
  request = true;
  EXPECT_EQ(host.Poll(run), RunStop);
  EXPECT_TRUE(run.UserStopped);
  EXPECT_TRUE(host.StoppedRun());
}

// The search's poll spares the host's call where the host can only count:
// every limit, mark and request must still take effect at the same poll as
// through the host's own poll, and the counts must be the same.
TEST_F(HeadlessHostTest, SearchPollActsAtTheSamePollsAsThePoll) {
  // Both sides get the same options; a zero count or a -1 poll leaves that option off.
  struct Case {
    const char* what;
    std::int64_t stopAfterEvaluations = 0;
    std::int64_t markAtEvaluations = 0;
    int raiseRequestAt = -1;  // the poll before which the stop request is raised
    int ringMinutesFrom = -1;  // the poll from which a time limit per ring is set
  };
  const Case cases[] = {
      {"no limit"},
      {"count limit", 37},
      {"mark", 0, 20},
      {"mark and later count limit", 45, 20},
      {"count limit before the mark", 15, 30},
      {"stop request", 0, 0, 23},
      {"stop request past the mark", 0, 10, 31},
      {"time limit per ring set during the ring", 0, 0, -1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Side {
      FakeClock clock;
      GeneratorRun run{clock, GenerationSettings{}};
      std::atomic<bool> request{false};
      int marks = 0;
      std::vector<int> states;
    };
    // Side 0 is driven through Poll and side 1 through SearchPoll, each with its own clock, run,
    // flag and mark count, so nothing is shared between them.
    Side sides[2];
    std::vector<std::unique_ptr<HeadlessHost>> hosts;
    for (Side& side : sides) {
      // clockEvery 4 puts the time checks on some polls only, so the states match only if
      // SearchPoll checks time at the same polls.
      hosts.push_back(std::make_unique<HeadlessHost>(
          ui, GenerationSettings{},
          HeadlessHostOptions{.clockEvery = 4,
                              .stopAfterEvaluations = c.stopAfterEvaluations,
                              .markAtEvaluations = c.markAtEvaluations,
                              .markReached = [&side] { ++side.marks; },
                              .stopRequest = &side.request}));
      side.run.OpenWindow(0);
      side.run.RingClock.Start();
    }
    for (int poll = 0; poll < 60; ++poll) {
      for (int s = 0; s < 2; ++s) {
        Side& side = sides[s];
        if (poll == c.raiseRequestAt) side.request = true;
        // The clock gains 2000 ms per poll, so the ring clock reaches 60000 ms at poll 29 and
        // exceeds the 1-minute limit from poll 30, at 62000 ms.
        if (poll == c.ringMinutesFrom) side.run.Settings.MaxSessionMinutes = 1;
        side.clock.Advance(2000);  // past the minute by poll 30
        side.run.Counters.evaluations = poll;
        // TopDepth varies from poll to poll, so the DeepestDepth each side records can be
        // compared.
        side.run.TopDepth = poll % 7;
        side.states.push_back(s == 0 ? hosts[0]->Poll(side.run) : hosts[1]->SearchPoll(side.run));
      }
    }
    EXPECT_EQ(sides[1].states, sides[0].states);
    EXPECT_EQ(sides[1].marks, sides[0].marks);
    EXPECT_EQ(sides[1].run.Counters.polls, sides[0].run.Counters.polls);
    EXPECT_EQ(sides[1].run.DeepestDepth, sides[0].run.DeepestDepth);
    EXPECT_EQ(hosts[1]->StoppedRun(), hosts[0]->StoppedRun());
    EXPECT_EQ(hosts[1]->RingsGivenUp(), hosts[0]->RingsGivenUp());
    // Each case acts at some poll, except the one without limits.
    const bool acted = sides[0].marks > 0 || sides[0].states.back() != RunContinue;
    EXPECT_EQ(acted, std::string(c.what) != "no limit");
  }
}

// ReadOptions copies the host's settings over the run's, including values changed later through
// Settings(), and undoes the SearchPower of 1 a review pass leaves.
TEST_F(HeadlessHostTest, ReadOptionsHandsOutTheWindowsSettings) {
  GenerationSettings shown;
  shown.SearchPower = 4;
  shown.Weights.HUECOS = 10;
  HeadlessHost host(ui, shown);
  run.Settings.SearchPower = 1;  // as the review pass leaves it
  run.Settings.AlterMax = 0;
  host.Settings().AlterMax = 2;
  host.ReadOptions(run.Settings);
  EXPECT_EQ(run.Settings.SearchPower, 4);
  EXPECT_EQ(run.Settings.AlterMax, 2);
  EXPECT_EQ(run.Settings.Weights.HUECOS, 10);
}

TEST_F(HeadlessHostTest, ChooserNeverAnswersAnUnfilledEntry) {
  const Model none;
  HeadlessHost best(ui, GenerationSettings{});
  // The default chooser answers 0, the first entry, when there is at least one, and -1 when there
  // are none.
  EXPECT_EQ(best.ChooseCombination(none, 3), 0);
  EXPECT_EQ(best.ChooseCombination(none, 0), -1);
  HeadlessHost third(ui, GenerationSettings{}, {.chooserAnswer = 2});
  EXPECT_EQ(third.ChooseCombination(none, 3), 2);
  // Answer 2 is returned only when there are more than 2 entries; with exactly 2 the chooser gives
  // -1.
  EXPECT_EQ(third.ChooseCombination(none, 2), -1);
  HeadlessHost stop(ui, GenerationSettings{}, {.chooserAnswer = -2});
  // -2 is passed through as it is, and ChooserCalls counts this one call on that host.
  EXPECT_EQ(stop.ChooseCombination(none, 3), -2);
  EXPECT_EQ(stop.ChooserCalls(), 1);
}

TEST_F(HeadlessHostTest, IncidentsAreKeptOncePerAssignment) {
  HeadlessHost host(ui, GenerationSettings{});
  host.RecordIncident(MakeIncident(4, "MAT  1A   P001"));
  // A second incident for assignment 4 is dropped, so two remain: the first one for 4, and the one
  // for 2.
  host.RecordIncident(MakeIncident(4, "MAT  1B   P002"));
  host.RecordIncident(MakeIncident(2, "LEN  1A   P003"));
  ASSERT_EQ(host.Incidents().size(), 2u);
  EXPECT_EQ(host.Incidents()[0].TEXTO,
            "Compruebe en la soluci\xF3n si el profesor de la asignatura MAT  1A   P001 es correcto.");
  host.ClearIncidents();
  EXPECT_TRUE(host.Incidents().empty());
}

TEST_F(HeadlessHostTest, RecordsLabelsButtonsAndRequests) {
  HeadlessHost host(ui, GenerationSettings{});
  int saved = 0;
  // SaveSolution runs the callback set here and also counts a save request.
  host.SetSaveSolution([&saved] { ++saved; });
  host.SetLabel(GenerationLabel::Depth, "3");
  host.ShowButtons(RunButtons::Running);
  host.SaveSolution();
  host.CloseWindow();
  // Ui() gives back the interface passed in, so the beep lands on the fake's counter.
  host.Ui().Beep();
  EXPECT_EQ(host.Label(GenerationLabel::Depth), "3");
  // A label never set reads as empty.
  EXPECT_EQ(host.Label(GenerationLabel::Banner), "");
  EXPECT_EQ(host.Buttons(), RunButtons::Running);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(host.SaveRequests(), 1);
  EXPECT_EQ(host.CloseRequests(), 1);
  EXPECT_EQ(ui.beeps, 1);
}

}  // namespace
}  // namespace vestrado
