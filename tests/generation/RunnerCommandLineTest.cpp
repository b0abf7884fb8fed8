/*
 * Checks how the runner reads its command line into RunnerArguments and how a RunSummary becomes
 * one JSON line. ParseRunnerArguments returns false and fills the error text on any refusal; on
 * success it fills the arguments, leaving each option that was not given unset or empty.
 * RunSummaryJson writes its fields in a fixed order, with numbers that do not depend on the C
 * numeric locale.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/generation/RunnerCommandLine.h"

namespace vestrado {
namespace {

TEST(RunnerCommandLineTest, ReadsEveryOptionAndTheTwoPaths) {
  RunnerArguments a;
  std::string error;
  // Options may come before, between or after the two paths. The seed takes the largest 64-bit
  // unsigned value, and a repeated --then-unplaced keeps every value in order, here 5 then 6.
  ASSERT_TRUE(ParseRunnerArguments({"--seed", "18446744073709551615", "--power", "6", "--advanced", "--explain",
                                    "--time-limit", "2.5", "--ring-time-limit", "0.25", "--threads", "3",
                                    "--stop-after-evaluations", "5000000000", "--profile-from-evaluation", "7", "--then-unplaced", "5", "--then-unplaced", "6", "--resave", "copy.DAT", "data.DAT",
                                    "sol.R01"},
                                   a, error))
      << error;
  EXPECT_EQ(a.seed, 18446744073709551615ULL);
  EXPECT_EQ(a.power, 6);
  EXPECT_TRUE(a.advanced);
  EXPECT_TRUE(a.explain);
  EXPECT_EQ(a.timeLimitSeconds, 2.5);
  EXPECT_EQ(a.ringTimeLimitSeconds, 0.25);
  EXPECT_EQ(a.threads, 3);
  EXPECT_EQ(a.stopAfterEvaluations, 5000000000LL);
  EXPECT_EQ(a.profileFromEvaluation, 7);
  EXPECT_EQ(a.thenUnplacedPowers, (std::vector<int>{5, 6}));
  EXPECT_EQ(a.resavePath, "copy.DAT");
  EXPECT_EQ(a.dataPath, "data.DAT");
  EXPECT_EQ(a.solutionPath, "sol.R01");

  // The same arguments object is parsed again, so each option missing here must come back unset or
  // empty rather than keep the value from the first parse.
  ASSERT_TRUE(ParseRunnerArguments({"data.DAT", "--power", "1", "sol.R01"}, a, error));
  EXPECT_FALSE(a.seed.has_value());
  EXPECT_EQ(a.power, 1);
  EXPECT_FALSE(a.advanced);
  EXPECT_FALSE(a.explain);
  EXPECT_FALSE(a.timeLimitSeconds.has_value());
  EXPECT_FALSE(a.ringTimeLimitSeconds.has_value());
  EXPECT_FALSE(a.threads.has_value());
  EXPECT_FALSE(a.stopAfterEvaluations.has_value());
  EXPECT_FALSE(a.profileFromEvaluation.has_value());
  EXPECT_TRUE(a.thenUnplacedPowers.empty());
  EXPECT_TRUE(a.resavePath.empty());
}

TEST(RunnerCommandLineTest, RefusesBadCommandLines) {
  // Among the refusals: a missing or third path, an unknown option, an option at the end with no
  // value, zero or negative limits, time limits that are not finite or carry a suffix, power 0 or
  // 7, threads 0 or 65, and an empty --resave path.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"data.DAT"},
      {"a.DAT", "b.R01", "c"},
      {"--seed", "a.DAT", "b.R01"},
      {"--seed", "-1", "a.DAT", "b.R01"},
      {"--seed", "12x", "a.DAT", "b.R01"},
      {"--power", "0", "a.DAT", "b.R01"},
      {"--power", "7", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--power"},
      {"--fast", "a.DAT", "b.R01"},
      {"--resave", "", "a.DAT", "b.R01"},
      {"--time-limit", "0", "a.DAT", "b.R01"},
      {"--time-limit", "-3", "a.DAT", "b.R01"},
      {"--time-limit", "1s", "a.DAT", "b.R01"},
      {"--time-limit", "inf", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--time-limit"},
      {"--ring-time-limit", "0", "a.DAT", "b.R01"},
      {"--ring-time-limit", "nan", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--ring-time-limit"},
      {"--stop-after-evaluations", "0", "a.DAT", "b.R01"},
      {"--profile-from-evaluation", "0", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--profile-from-evaluation"},
      {"--stop-after-evaluations", "-5", "a.DAT", "b.R01"},
      {"--stop-after-evaluations", "1.5", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--stop-after-evaluations"},
      {"--threads", "0", "a.DAT", "b.R01"},
      {"--threads", "65", "a.DAT", "b.R01"},
      {"--threads", "two", "a.DAT", "b.R01"},
      {"--then-unplaced", "0", "a.DAT", "b.R01"},
      {"--then-unplaced", "7", "a.DAT", "b.R01"},
      {"a.DAT", "b.R01", "--then-unplaced"},
  };
  for (const auto& args : bad) {
    RunnerArguments a;
    std::string error;
    // Only the first argument is printed to tell the cases apart, and the empty command line needs
    // the guard.
    EXPECT_FALSE(ParseRunnerArguments(args, a, error)) << (args.empty() ? "" : args[0]);
    // A refusal must always explain itself, so the error text must not be empty.
    EXPECT_FALSE(error.empty());
  }
}

TEST(RunnerCommandLineTest, SummaryIsOneJsonObjectWithAPointWhateverTheLocale) {
  RunSummary s;
  s.sessions = 1000;
  s.placed = 990;
  s.unplaced = 10;
  s.warnings = 2;
  s.evaluations = 12345678901LL;
  s.seconds = 3.14159;
  // A locale with a decimal comma, where one is installed, must not change it.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before ? before : "C";
  // Where this locale is not installed, setlocale fails and the call simply runs under the saved
  // locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::string json = RunSummaryJson(s);
  // The locale is restored before any expectation, so a failure here cannot leave later tests with
  // a decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
  // Seconds print with three decimals (3.14159 becomes 3.142). The rate uses the unrounded time:
  // 12345678901 / 3.14159 gives 3929754965.
  EXPECT_EQ(json,
            "{\"sessions\":1000,\"placed\":990,\"unplaced\":10,\"warnings\":2,\"evaluations\":12345678901,"
            "\"seconds\":3.142,\"evaluations_per_second\":3929754965,\"stopped\":false,\"rings_given_up\":0,"
            "\"threads\":1,\"threaded_ms\":0,\"trial_cost_ms\":0,\"slots_ahead\":0}");
  // No time measured: no rate; a stopped run says so; a run of two steps
  // adds its first step's figures; a measured peak memory ends the line.
  s.seconds = -1;
  // A negative time prints as 0.000 with a rate of 0. The search checks the tail of the line, so
  // the first step's figures come after slots_ahead and peak_kb comes last.
  s.stopped = true;
  s.peakKilobytes = 15360;
  s.threads = 4;
  s.threadedMs = 2500;
  s.trialCostMs = 40;
  s.slotsAhead = 123;
  s.ringsGivenUp = 7;
  s.firstPlaced = 950;
  s.firstSeconds = 1.25;
  EXPECT_NE(RunSummaryJson(s).find("\"seconds\":0.000,\"evaluations_per_second\":0,\"stopped\":true,"
                                   "\"rings_given_up\":7,\"threads\":4,\"threaded_ms\":2500,\"trial_cost_ms\":40,"
                                   "\"slots_ahead\":123,\"first_placed\":950,\"first_seconds\":1.250,"
                                   "\"peak_kb\":15360}"),
            std::string::npos);
}

}  // namespace
}  // namespace vestrado
