// The search's default thread count follows the cores free for the run.
#include "core/generation/SearchThreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/TempFolder.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace vestrado::test {
namespace {

TEST(SearchThreadsTest, TheDefaultTakesTheCoresTheRunMayUseThatOtherTasksLeaveFree) {
  // Over one second: the share of the run's cores left idle, and the cores
  // the run itself kept busy.
  struct Case {
    const char* what;
    int allowed;
    double idle;  // of the allowed cores' time
    double own;   // cores
    double quota;
    int threads;
  };
  const Case cases[] = {
      {"an idle machine", 8, 7.0 / 8, 1, 0, 8},
      {"at most eight", 16, 15.0 / 16, 1, 0, 8},
      {"two busy tasks beside the run", 8, 5.0 / 8, 1, 0, 6},
      {"the run's eight threads, waiting half the time", 8, 4.0 / 8, 4, 0, 8},
      {"`taskset -c 6,7`, whatever the other cores do", 2, 1.0 / 2, 1, 0, 2},
      {"... beside one busy task on them", 2, 0, 1, 0, 1},
      {"... beside two", 2, 0, 2.0 / 3, 0, 1},
      {"... the run's two threads beside one busy task", 2, 0, 4.0 / 3, 0, 1},
      {"four cores beside two busy tasks", 4, 1.0 / 4, 1, 0, 2},
      {"`taskset -c 6`", 1, 0, 1, 0, 1},
      {"a quota of two and a half cores", 8, 7.0 / 8, 1, 2.5, 2},
      {"a quota under one core", 8, 7.0 / 8, 0.5, 0.5, 1},
  };
  for (const Case& c : cases) {
    const CoreSample before{c.allowed, c.quota, 1000, 5000, 2'000'000'000, 7'000'000'000};
    CoreSample after = before;
    const auto all = static_cast<std::uint64_t>(100 * c.allowed);
    after.allTicks += all;
    after.idleTicks += static_cast<std::uint64_t>(c.idle * static_cast<double>(all) + 0.5);
    after.ownNs += static_cast<std::int64_t>(c.own * 1e9);
    after.wallNs += 1'000'000'000;
    const std::optional<double> free = FreeCores(before, after);
    ASSERT_TRUE(free.has_value()) << c.what;
    EXPECT_EQ(FreeCoreThreads(*free), c.threads) << c.what << ": " << *free << " cores free";
  }
  // Readings that cannot tell: no time between them, other cores.
  const CoreSample at{2, 0, 100, 400, 10, 10};
  EXPECT_FALSE(FreeCores(at, at).has_value());
  CoreSample moved = at;
  moved.allowed = 4;
  moved.allTicks += 400;
  moved.wallNs += 1000;
  EXPECT_FALSE(FreeCores(at, moved).has_value());
}

TEST(SearchThreadsTest, ARunKeepsItsThreadsWhileTheReadingsOfItsCoresSwingALittle) {
  struct Case {
    const char* what;
    double free;
    int given;
    int threads;
  };
  const Case cases[] = {
      {"four idle cores read a little low", 3.6, 4, 4},
      {"... and lower still, half a core spare", 3.5, 4, 4},
      {"a core taken by another task", 3.2, 4, 3},
      {"a busy task beside the run on two cores", 1.33, 2, 1},
      {"more cores come free", 4.8, 4, 5},
      {"the first reading", 3.8, 1, 4},
      {"a reading a little low before any threads", 3.6, 1, 3},
      {"at most eight", 12.0, 8, 8},
      {"the cores a control group's quota allows", 0.4, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeptCoreThreads(c.free, c.given), c.threads) << c.what;
  }
}

TEST(SearchThreadsTest, AControlGroupsQuotaIsReadInBothFormsTheTightestLevelCounting) {
  TempFolder root;
  const auto write = [&](const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories((root.Path() / file).parent_path());
    root.Write(file.string(), text);
  };
  // The unified form: the group allows any, the one above 1.5 cores.
  write("school/run/cpu.max", "max 100000\n");
  write("school/cpu.max", "150000 100000\n");
  EXPECT_DOUBLE_EQ(QuotaCores("0::/school/run\n", root.Path().string()), 1.5);
  // Inside a container the group is the mount itself.
  write("cpu.max", "200000 100000\n");
  EXPECT_DOUBLE_EQ(QuotaCores("0::/\n", root.Path().string()), 2.0);
  // The old form, the cpu controller mounted with cpuacct; other controllers' lines are passed over.
  write("cpu,cpuacct/docker/x/cpu.cfs_quota_us", "-1\n");
  write("cpu,cpuacct/docker/x/cpu.cfs_period_us", "100000\n");
  write("cpu,cpuacct/docker/cpu.cfs_quota_us", "300000\n");
  write("cpu,cpuacct/docker/cpu.cfs_period_us", "100000\n");
  write("pids/docker/x/cpu.cfs_quota_us", "50000\n");
  write("pids/docker/x/cpu.cfs_period_us", "100000\n");
  EXPECT_DOUBLE_EQ(QuotaCores("8:pids:/docker/x\n4:cpu,cpuacct:/docker/x\n", root.Path().string()), 3.0);
  // No quota anywhere, or files that say nothing.
  TempFolder empty;
  EXPECT_EQ(QuotaCores("0::/a\n4:cpu,cpuacct:/a\n", empty.Path().string()), 0.0);
  empty.Write("cpu.max", "max 100000\n");
  EXPECT_EQ(QuotaCores("0::/\n", empty.Path().string()), 0.0);
  EXPECT_EQ(QuotaCores("garbage\n", root.Path().string()), 0.0);
}

TEST(SearchThreadsTest, ASettingIsTakenAsItIsAndTheDefaultHonoursTheAffinity) {
  SearchThreadChoice choice;
  EXPECT_EQ(choice.Threads(3, 0, 0), 3);
  EXPECT_EQ(choice.Threads(3, 400, 0), 3);
  EXPECT_EQ(choice.Threads(1, 1000, 0), 1);
  EXPECT_EQ(choice.Threads(1, 1500, 0), 1);
  EXPECT_EQ(choice.Most(), 3);
  // The time from a call to the next went by on the threads of the first.
  EXPECT_EQ(choice.ThreadedMs(), 1000);
#if defined(__linux__)
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
  const std::optional<CoreSample> whole = ReadCoreSample();
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->allowed, CPU_COUNT(&saved));
  EXPECT_GT(whole->allTicks, whole->idleTicks);
  // Bound to one core, the run's cores are that one, and two readings a
  // little apart find at most it free.
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  const std::optional<CoreSample> first = ReadCoreSample();
  std::optional<CoreSample> second;
  std::optional<double> free;
  for (int k = 0; k < 100 && !free; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    second = ReadCoreSample();
    if (first && second) free = FreeCores(*first, *second);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof(saved), &saved), 0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->allowed, 1);
  ASSERT_TRUE(free.has_value());
  EXPECT_LE(*free, 1.0);
  EXPECT_EQ(FreeCoreThreads(*free), 1);
#endif
}

}  // namespace
}  // namespace vestrado::test
