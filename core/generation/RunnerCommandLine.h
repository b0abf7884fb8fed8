#pragma once
// The command line and the summary line of the headless generation runner:
//   genbench [--seed N] [--power N] [--advanced] [--explain] [--time-limit SECONDS]
//            [--ring-time-limit SECONDS] [--stop-after-evaluations N] [--profile-from-evaluation N]
//            [--threads N]
//            [--then-unplaced N]... [--resave COPY.DAT] DATA.DAT SOLUTION.R01
// The runner prints the summary as one JSON object on its last line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vestrado {

struct RunnerArguments {
  std::optional<std::uint64_t> seed;
  std::optional<int> power;  // search depth bound 1..6
  bool advanced = false;
  bool explain = false;      // list the candidate slots of every ring left out, with their codes
  // Stop the run as Parar does after this many seconds (more than 0) and
  // write what it reached; none: no limit.
  std::optional<double> timeLimitSeconds;
  // Give up the ring being placed after this many seconds (more than 0) and
  // go on with the next, as the time limit per ring does; none: no limit.
  std::optional<double> ringTimeLimitSeconds;
  // Stop the run as Parar does once it has counted this many evaluations
  // (more than 0): at one thread two builds that search alike stop at the
  // same place, so their instruction counts compare exactly. None: no limit.
  std::optional<std::int64_t> stopAfterEvaluations;
  // Start the profiler's count (callgrind started with --instr-atstart=no)
  // at the poll that finds this many evaluations counted (more than 0), so a
  // later stretch of a long run can be counted on its own. None: from the start.
  std::optional<std::int64_t> profileFromEvaluation;
  // The search's threads; none: as many as the machine runs at once. Any
  // number gives the same solution.
  std::optional<int> threads;
  // After "Poner todas", a run for each power here (1..6, in order) that
  // places the sessions still unplaced ("Poner > Sesiones no colocadas");
  // empty: none.
  std::vector<int> thenUnplacedPowers;
  std::string resavePath;    // write the data file read to this path too; empty: no
  std::string dataPath;
  std::string solutionPath;
};

// args without the program name. False with a one-line reason on a bad
// command line (unknown option, missing or malformed value, power outside
// 1..6 (also --then-unplaced's), a time limit that is not a number of seconds above 0, an evaluation limit that
// is not a whole number above 0, not exactly two paths).
bool ParseRunnerArguments(const std::vector<std::string>& args, RunnerArguments& out, std::string& error);

std::string RunnerUsage();

struct RunSummary {
  int sessions = 0;
  int placed = 0;
  int unplaced = 0;
  int warnings = 0;  // rows that the checks before generating wrote
  std::int64_t evaluations = 0;
  double seconds = 0.0;
  long peakKilobytes = 0;  // peak resident memory; 0 = not measured (left out of the line)
  bool stopped = false;    // the run was stopped (time limit or a signal) before it ended
  int ringsGivenUp = 0;    // rings given up at the time limit per ring
  int threads = 1;              // the most threads the search used
  std::int64_t threadedMs = 0;  // the milliseconds the search ran on more than one thread
  std::int64_t trialCostMs = 0;  // what the default's threads cost beyond one thread's pace, as its trials measured
  std::int64_t slotsAhead = 0;  // slots whose outcome worker threads had worked out
  // Of a run in steps, what the first step ("Poner todas") had placed when
  // it ended, and its seconds; -1: a run of one step.
  int firstPlaced = -1;
  double firstSeconds = 0.0;
};

// {"sessions":N,"placed":N,"unplaced":N,"warnings":N,"evaluations":N,"seconds":S,
// "evaluations_per_second":R,"stopped":B,"rings_given_up":G,"threads":T,"threaded_ms":M,"trial_cost_ms":C,
// "slots_ahead":A,["first_placed":F,"first_seconds":S1,]
// "peak_kb":K} with S and S1 to
// three decimals, R a whole
// number (0 when no time was measured) and a point whatever the locale;
// the first step's figures only for a run in steps, peak_kb only when
// measured.
std::string RunSummaryJson(const RunSummary& summary);

}  // namespace vestrado
