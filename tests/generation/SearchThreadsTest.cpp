// The search's default thread count follows the cores free for the run.
#include "core/generation/SearchThreads.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vestrado::test {
namespace {

TEST(SearchThreadsTest, TheDefaultTakesTheCoresThatOtherTasksLeaveFree) {
  struct Case {
    CoreLoad load;
    int own;
    int threads;
  };
  const Case cases[] = {
      {{8, 8, 1}, 1, 8},    // an idle machine: every core, up to the cap
      {{16, 16, 1}, 1, 8},  // ... at most eight
      {{8, 8, 9}, 1, 1},    // eight busy tasks besides the run
      {{8, 8, 12}, 4, 1},   // the run's own four threads are not others
      {{8, 8, 6}, 4, 6},    // two others on an otherwise idle machine
      {{8, 8, 5}, 1, 4},
      {{1, 8, 1}, 1, 1},    // `taskset -c 0`
      {{2, 8, 1}, 1, 2},    // `taskset -c 0,1` on an idle machine
      {{2, 8, 9}, 1, 1},    // ... beside eight busy tasks: their share of two cores
      {{2, 8, 4}, 1, 1},    // ... beside three: one of the two is theirs
      {{4, 8, 0}, 2, 4},    // a reading taken while the run's threads slept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FreeCoreThreads(c.load, c.own), c.threads)
        << c.load.allowed << " of " << c.load.online << " cores, " << c.load.running << " running, " << c.own
        << " own";
  }
}

TEST(SearchThreadsTest, ASettingIsTakenAsItIsAndTheDefaultHonoursTheAffinity) {
  SearchThreadChoice choice;
  EXPECT_EQ(choice.Threads(3, 0, 1, 0), 3);
  EXPECT_EQ(choice.Threads(3, 400, 1, 0), 3);
  EXPECT_EQ(choice.Threads(1, 1000, 1, 0), 1);
  EXPECT_EQ(choice.Threads(1, 1500, 1, 0), 1);
  EXPECT_EQ(choice.Most(), 3);
  // The time from a call to the next went by on the threads of the first.
  EXPECT_EQ(choice.ThreadedMs(), 1000);
#if defined(__linux__)
  // Bound to one core, the default runs the search on one thread.
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const std::optional<CoreLoad> load = ReadCoreLoad();
  SearchThreadChoice bound;
  const int threads = bound.Threads(0, 0, 1, 0);
  ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
  ASSERT_TRUE(load.has_value());
  EXPECT_EQ(load->allowed, 1);
  EXPECT_GE(load->online, 1);
  EXPECT_EQ(threads, 1);
#endif
}

}  // namespace
}  // namespace vestrado::test
