/*
 * Reads the headless runner's argument list into RunnerArguments and writes the run's one-line
 * JSON summary. ParseRunnerArguments walks the words once, taking the next word as the value of
 * each option that needs one, and keeps every word that is not an option as a path. RunSummaryJson
 * builds the object by string concatenation and writes seconds through Seconds, so the decimal
 * mark is a point whatever the locale.
 */
#include "core/generation/RunnerCommandLine.h"

#include <charconv>
#include <cmath>

namespace vestrado {

namespace {

// std::to_chars ignores the locale. Negative, zero, infinite or NaN input is written as 0.000, and
// 1.23456 is written as "1.235".
std::string Seconds(double seconds) {
  char text[64];
  const double value = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return std::string(text, result.ptr);
}

// The whole text must be one number. "12x", "" and a value too large for T all give false.
// from_chars accepts no leading '+' or whitespace.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Options may come in any order. A repeated option overwrites the earlier value, but
// --then-unplaced appends, so "--then-unplaced 2 --then-unplaced 4" gives {2, 4}.
bool ParseRunnerArguments(const std::vector<std::string>& args, RunnerArguments& out, std::string& error) {
  out = RunnerArguments{};
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takesValue = a == "--seed" || a == "--power" || a == "--resave" || a == "--time-limit" ||
                            a == "--ring-time-limit" || a == "--threads" || a == "--then-unplaced" ||
                            a == "--stop-after-evaluations" || a == "--profile-from-evaluation";
    // This check comes before any value is read, so an option at the very end is reported rather
    // than read past the last word.
    if (takesValue && i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    if (a == "--seed") {
      std::uint64_t seed = 0;
      // The value is always the next word, even one that starts with '-'.
      if (!ParseNumber(args[++i], seed)) {
        error = "--seed needs a whole number, not '" + args[i] + "'";
        return false;
      }
      out.seed = seed;
    } else if (a == "--power" || a == "--threads" || a == "--then-unplaced") {
      // --threads accepts 1 to 64. --power and --then-unplaced accept 1 to 6.
      const int high = a == "--threads" ? 64 : 6;
      int value = 0;
      if (!ParseNumber(args[++i], value) || value < 1 || value > high) {
        error = a + " needs a number from 1 to " + std::to_string(high) + ", not '" + args[i] + "'";
        return false;
      }
      if (a == "--then-unplaced") {
        out.thenUnplacedPowers.push_back(value);
      } else {
        (a == "--power" ? out.power : out.threads) = value;
      }
    } else if (a == "--time-limit" || a == "--ring-time-limit") {
      double seconds = 0;
      // from_chars accepts "inf" and "nan" for a double, so finiteness is tested here as well.
      if (!ParseNumber(args[++i], seconds) || !std::isfinite(seconds) || seconds <= 0) {
        error = a + " needs a number of seconds above 0, not '" + args[i] + "'";
        return false;
      }
      (a == "--time-limit" ? out.timeLimitSeconds : out.ringTimeLimitSeconds) = seconds;
    } else if (a == "--stop-after-evaluations" || a == "--profile-from-evaluation") {
      std::int64_t count = 0;
      if (!ParseNumber(args[++i], count) || count <= 0) {
        error = a + " needs a whole number above 0, not '" + args[i] + "'";
        return false;
      }
      (a == "--stop-after-evaluations" ? out.stopAfterEvaluations : out.profileFromEvaluation) = count;
    } else if (a == "--resave") {
      out.resavePath = args[++i];
      if (out.resavePath.empty()) {
        error = "--resave needs a path";
        return false;
      }
    } else if (a == "--advanced") {
      out.advanced = true;
    } else if (a == "--explain") {
      out.explain = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else {
      paths.push_back(a);
    }
  }
  // The first path kept is the data file and the second is the solution file.
  if (paths.size() != 2 || paths[0].empty() || paths[1].empty()) {
    error = "expected a data file and a solution file";
    return false;
  }
  out.dataPath = paths[0];
  out.solutionPath = paths[1];
  error.clear();
  return true;
}

std::string RunnerUsage() {
  return "usage: genbench [--seed N] [--power N] [--advanced] [--explain] [--time-limit SECONDS] "
         "[--ring-time-limit SECONDS] [--stop-after-evaluations N] [--profile-from-evaluation N] [--threads N] "
         "[--then-unplaced N]... "
         "[--resave COPY.DAT] DATA.DAT SOLUTION.R01";
}

std::string RunSummaryJson(const RunSummary& s) {
  // The clamp guards the division for the rate. For example, 1000 evaluations over 0.4 seconds
  // gives 2500, and zero measured time gives 0.
  const double value = std::isfinite(s.seconds) && s.seconds > 0 ? s.seconds : 0.0;
  const std::string secondsText = Seconds(value);
  const long long rate = value > 0 ? std::llround(static_cast<double>(s.evaluations) / value) : 0;
  std::string json = "{\"sessions\":" + std::to_string(s.sessions) + ",\"placed\":" + std::to_string(s.placed) +
                     ",\"unplaced\":" + std::to_string(s.unplaced) + ",\"warnings\":" + std::to_string(s.warnings) +
                     ",\"evaluations\":" + std::to_string(s.evaluations) + ",\"seconds\":" + secondsText +
                     ",\"evaluations_per_second\":" + std::to_string(rate) +
                     ",\"stopped\":" + (s.stopped ? "true" : "false") +
                     ",\"rings_given_up\":" + std::to_string(s.ringsGivenUp) + ",\"threads\":" + std::to_string(s.threads) +
                     ",\"threaded_ms\":" + std::to_string(s.threadedMs) +
                     ",\"trial_cost_ms\":" + std::to_string(s.trialCostMs) +
                     ",\"slots_ahead\":" + std::to_string(s.slotsAhead);
  // firstPlaced stays at -1 for a run of one step, which leaves both first-step fields out.
  if (s.firstPlaced >= 0) {
    json += ",\"first_placed\":" + std::to_string(s.firstPlaced) + ",\"first_seconds\":" + Seconds(s.firstSeconds);
  }
  // A peak of 0 means memory was not measured, so the field is left out.
  if (s.peakKilobytes > 0) json += ",\"peak_kb\":" + std::to_string(s.peakKilobytes);
  return json + "}";
}

}  // namespace vestrado
