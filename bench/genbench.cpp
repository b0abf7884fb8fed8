// The headless generation runner: reads a data file through the program's
// reader, runs "PonerTodas" as a user who asks for the checks and goes on
// past the warnings, writes the solution file and its free-text companion
// through the program's writer, and prints one JSON object as its last line
// (with the peak memory of the process). Its messages go to standard error
// in UTF-8. With --explain it then lists, for every ring left out, the
// candidate slots the search tries for it with the code each gets.
// --time-limit, SIGINT and SIGTERM stop the run as Parar does; the solution
// reached so far is written all the same and the JSON line says "stopped".
// --ring-time-limit gives up the ring being placed after so many seconds and
// goes on with the next, as the window's time limit per ring does.
// --then-unplaced N then places the sessions left out in a run of their own
// at power N, as "Poner > Sesiones no colocadas" after "Poner > Todas las
// sesiones" does (given again, once more at the next power); the time limit
// holds for all the runs together, the limit per ring for each, and the JSON
// line adds what the first run placed.
// --stop-after-evaluations N stops the run as Parar does once N evaluations
// are counted: at one thread, a fixed stretch of a long run whose
// instructions two builds can be compared on.
// --profile-from-evaluation N starts callgrind's count (run it with
// --instr-atstart=no) once N evaluations are counted, so that a later
// stretch of a long run is counted on its own; without valgrind's headers
// at build time it only says on standard error when N is reached.
//   genbench [--seed N] [--power N] [--advanced] [--explain] [--time-limit SECONDS]
//            [--ring-time-limit SECONDS] [--stop-after-evaluations N] [--profile-from-evaluation N]
//            [--threads N]
//            [--then-unplaced N]... [--resave COPY.DAT] DATA.DAT SOLUTION.R01
// Exit status: 0 done, 1 a file could not be read or written, 2 bad command
// line, 3 the checks before generating found errors.

#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VESTRADO_START_PROFILE() CALLGRIND_START_INSTRUMENTATION
#else
#define VESTRADO_START_PROFILE() ((void)0)
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/CodePage.h"
#include "core/base/Paths.h"
#include "core/base/ProgramHome.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/generation/Clock.h"
#include "core/generation/HeadlessRun.h"
#include "core/generation/RingExplanation.h"
#include "core/generation/SessionText.h"
#include "core/generation/RunnerCommandLine.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/ChecksBeforeGenerating.h"
#include "core/model/ChecksSink.h"
#include "core/texts/LanguageFile.h"

namespace {

using namespace vestrado;

// Answers Yes to the question whether to run the checks, No to every other
// question (not to inspect the warnings, not to save: the runner writes the
// solution itself), and prints every message in the program's own words.
class RunnerInterface final : public UserInterface {
 public:
  Answer Message(const std::string& text, Caption, Buttons buttons) override {
    std::fprintf(stderr, "genbench: %s\n", Cp1252ToUtf8(text).c_str());
    if (buttons == Buttons::Ok) return Answer::Ok;
    return text == ChecksQuestion(*this) ? Answer::Yes : Answer::No;
  }
  void SetStatusText(int, const std::string&) override {}
  void SetBusy(bool) override {}
  void PumpMessages() override {}
  void Beep() override {}
};

// The errors table: the findings are kept and printed; the two heading rows
// ("ERRORES:", "ADVERTENCIAS") are not findings.
class PrintingErrors final : public ErrorSink {
 public:
  explicit PrintingErrors(const UserInterface& ui) : ui_(ui) {}
  void ClearErrorTable() override { rows.clear(); }
  void AddErrorRow(const std::string& text, std::string_view table, int line, int) override {
    if (text == ui_.LangText("SErrores", "ERRORES:") || text == ui_.LangText("SADVERTENCIAS", "ADVERTENCIAS")) {
      return;
    }
    rows.push_back(text);
    std::fprintf(stderr, "genbench: %s %d: %s\n", Cp1252ToUtf8(table).c_str(), line, Cp1252ToUtf8(text).c_str());
  }
  std::vector<std::string> rows;

 private:
  const UserInterface& ui_;
};

// The language file the program would read: the user's own in the program
// folder, else the shipped one.
std::filesystem::path LanguagePath() {
  const std::filesystem::path folder = ResolveProgramFolder(CurrentProgramHomeEnvironment());
  const std::string name = std::string(DefaultLanguageName) + std::string(LanguageExtension);
  if (!folder.empty()) {
    if (const auto own = FindFileNoCase(folder, name)) return *own;
  }
  return std::filesystem::path(VESTRADO_SHIPPED_DIR) / name;
}

// The validation of the working tables belongs to the data window; a run
// from a data file has no tables to validate.
class NoTableValidation final : public DataValidation {
 public:
  void CheckSubjectNames() override {}
  void CheckAssignments() override {}
  void CheckTeacherPools() override {}
  void CheckEntities(EntityKind) override {}
};

// Set by SIGINT or SIGTERM, read by the host at every poll. A signal handler
// can reach nothing else, so this one flag is the process's own.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestStop(int) { stopRequested.store(true, std::memory_order_relaxed); }

// The first SIGINT or SIGTERM stops the run; a second one ends the process
// as usual.
void StopOnSignals() {
  struct sigaction action{};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Peak resident memory of the process in kilobytes.
long PeakMemoryKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// For every ring left out: its description and each candidate slot with the
// code its evaluation gets under the loosest conditions of the search.
void Explain(Model& model, GeneratorRun& run, GenerationHost& host) {
  const std::vector<int> rings = UnplacedRings(model);
  std::fprintf(stderr, "genbench: %zu rings left out\n", rings.size());
  for (int ring : rings) {
    const std::vector<SlotExplanation> slots = ExplainRing(model, run, host, ring);
    std::fprintf(stderr, "genbench: ring %d [%s]: %zu candidate slots\n", ring,
                 Cp1252ToUtf8(SessionText(model, ring)).c_str(), slots.size());
    const int perDay = model.SlotsPerDay() > 0 ? model.SlotsPerDay() : 1;
    for (const SlotExplanation& s : slots) {
      std::fprintf(stderr, "genbench:   slot %d (day %d, half-hour %d): code %d, %s\n", s.slot, s.slot / perDay + 1,
                   s.slot % perDay + 1, s.code, ExplanationCodeText(s.code).c_str());
    }
  }
}

// The sessions of the model (fillers left out), placed and not.
RunSummary CountSessions(const Model& model) {
  RunSummary counts;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment < 0) continue;
    ++counts.sessions;
    if (s.Placed()) ++counts.placed;
  }
  counts.unplaced = counts.sessions - counts.placed;
  return counts;
}

// Adds the figures of a finished step to those of the steps before it.
void AddStep(RunSummary& summary, const GeneratorRun& run, const HeadlessHost& host) {
  summary.evaluations += run.Counters.evaluations;
  summary.seconds += static_cast<double>(run.TotalClock.ElapsedMilliseconds()) / 1000.0;
  summary.stopped = summary.stopped || host.StoppedRun();
  summary.ringsGivenUp += host.RingsGivenUp();
  summary.threads = std::max(summary.threads, run.ThreadChoice.Most());
  summary.threadedMs += run.ThreadChoice.ThreadedMs();
  summary.trialCostMs += std::llround(run.ThreadChoice.TrialCostMs());
  summary.slotsAhead += run.Counters.slotsAhead;
}

// A run of "Sesiones no colocadas" with the host it reports to.
struct Step {
  Step(UserInterface& ui, const Clock& clock, const GenerationSettings& settings, const HeadlessHostOptions& options)
      : host(ui, settings, options), run(clock, settings) {}
  HeadlessHost host;
  GeneratorRun run;
};

void PrintStep(const char* step, int power, int placed, double seconds, bool stopped) {
  std::fprintf(stderr, "genbench: %s at power %d placed %d sessions in %.1f s%s\n", step, power, placed, seconds,
               stopped ? " (stopped)" : "");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunnerArguments arguments;
  std::string error;
  if (!ParseRunnerArguments(args, arguments, error)) {
    std::fprintf(stderr, "genbench: %s\n%s\n", error.c_str(), RunnerUsage().c_str());
    return 2;
  }

  Model model;
  if (!AllocateModel(model)) {
    std::fprintf(stderr, "genbench: the model could not be allocated\n");
    return 1;
  }
  RunnerInterface ui;
  LanguageFile language;
  if (language.Open(LanguagePath())) ui.SetTextSource(&language);
  model.DataPath = arguments.dataPath;
  if (!ReadDataFile(model, ui, arguments.dataPath)) {
    std::fprintf(stderr, "genbench: %s could not be read\n", arguments.dataPath.c_str());
    return 1;
  }
  if (!arguments.resavePath.empty() && !WriteDataFile(model, ui, arguments.resavePath)) {
    std::fprintf(stderr, "genbench: %s could not be written\n", arguments.resavePath.c_str());
    return 1;
  }

  GenerationSettings settings;  // the condition tree as a first window shows it
  settings.Seed = arguments.seed.value_or(1);
  settings.SearchPower = arguments.power.value_or(2);
  settings.SearchThreads = arguments.threads.value_or(0);
  settings.AdvancedGeneration = arguments.advanced;
  settings.MaxSessionMinutes = 0;

  PrintingErrors errors(ui);
  NoTableValidation validation;
  RunServices services;
  services.errors = &errors;
  services.validation = &validation;

  HeadlessHostOptions hostOptions;
  hostOptions.stopRequest = &stopRequested;
  std::int64_t runLimitMs = 0;
  if (arguments.timeLimitSeconds) {
    runLimitMs = std::max<std::int64_t>(1, std::llround(*arguments.timeLimitSeconds * 1000.0));
    hostOptions.stopAfterMilliseconds = runLimitMs;
  }
  if (arguments.ringTimeLimitSeconds) {
    hostOptions.ringLimitMilliseconds = std::max<std::int64_t>(1, std::llround(*arguments.ringTimeLimitSeconds * 1000.0));
  }
  if (arguments.stopAfterEvaluations) hostOptions.stopAfterEvaluations = *arguments.stopAfterEvaluations;
  if (arguments.profileFromEvaluation) {
    hostOptions.markAtEvaluations = *arguments.profileFromEvaluation;
    hostOptions.markReached = [count = *arguments.profileFromEvaluation] {
      std::fprintf(stderr, "genbench: %lld evaluations counted; the profile starts here\n",
                   static_cast<long long>(count));
      VESTRADO_START_PROFILE();
    };
  }
  StopOnSignals();
  SteadyClock clock;
  RunSummary summary;
  HeadlessHost host(ui, settings, hostOptions);
  GeneratorRun run(clock, settings);
  RunHeadless(model, run, host, services, GeneratorMode::PlaceAll);
  if (host.DataErrorRequests() > 0) {
    std::fprintf(stderr, "genbench: the checks before generating found errors\n");
    return 3;
  }
  AddStep(summary, run, host);
  GeneratorRun* lastRun = &run;
  HeadlessHost* lastHost = &host;

  // Each later step starts as the window's does: a run of its own, with the
  // settings the window still shows but the power.
  std::vector<std::unique_ptr<Step>> steps;
  if (!arguments.thenUnplacedPowers.empty()) {
    summary.firstPlaced = CountSessions(model).placed;
    summary.firstSeconds = summary.seconds;
    PrintStep("Poner todas", settings.SearchPower, summary.firstPlaced, summary.firstSeconds, summary.stopped);
  }
  for (int power : arguments.thenUnplacedPowers) {
    const std::int64_t spentMs = std::llround(summary.seconds * 1000.0);
    if (summary.stopped || (runLimitMs > 0 && spentMs >= runLimitMs)) break;
    GenerationSettings unplaced = settings;
    unplaced.SearchPower = power;
    HeadlessHostOptions options = hostOptions;
    if (runLimitMs > 0) options.stopAfterMilliseconds = runLimitMs - spentMs;
    steps.push_back(std::make_unique<Step>(ui, clock, unplaced, options));
    Step& step = *steps.back();
    const int placedBefore = CountSessions(model).placed;
    const double secondsBefore = summary.seconds;
    RunHeadless(model, step.run, step.host, services, GeneratorMode::PlaceUnplaced);
    if (step.host.DataErrorRequests() > 0) {
      std::fprintf(stderr, "genbench: the checks before placing the unplaced sessions found errors\n");
      return 3;
    }
    AddStep(summary, step.run, step.host);
    PrintStep("Sesiones no colocadas", power, CountSessions(model).placed - placedBefore,
              summary.seconds - secondsBefore, step.host.StoppedRun());
    lastRun = &step.run;
    lastHost = &step.host;
  }

  const RunSummary counts = CountSessions(model);
  summary.sessions = counts.sessions;
  summary.placed = counts.placed;
  summary.unplaced = counts.unplaced;
  summary.warnings = static_cast<int>(errors.rows.size());
  if (summary.stopped) std::fprintf(stderr, "genbench: the run was stopped; the solution reached so far is written\n");

  if (!WriteSolutionFile(model, ui, arguments.solutionPath)) {
    std::fprintf(stderr, "genbench: %s could not be written\n", arguments.solutionPath.c_str());
    return 1;
  }
  // After the solution is written: the explanation chooses rooms and
  // teachers on the way, as an evaluation does.
  if (arguments.explain) Explain(model, *lastRun, *lastHost);
  summary.peakKilobytes = PeakMemoryKilobytes();
  std::printf("%s\n", RunSummaryJson(summary).c_str());
  return 0;
}
