/*
 * Maps mode words to GeneratorMode and drives GeneratorRun's run control. BeginRun resets the
 * per-run state and seeds the random generator. OpenWindow puts the control at rest and starts the
 * total clock. StartPressed and StopPressed follow the buttons, and RecordStopTime marks a halt.
 * TimerTick, once a second, applies the ring time limit and continues a halt after its mode's
 * delay.
 */
#include "core/generation/GeneratorRun.h"

#include <algorithm>

namespace vestrado {

namespace {

struct ModeWord {
  GeneratorMode mode;
  std::string_view word;
};

// Both lookups scan this table: a mode missing here gets an empty word and counts as a moving
// mode.
constexpr ModeWord kModeWords[] = {
    {GeneratorMode::PlaceAll, "PonerTodas"},         {GeneratorMode::PlaceUnplaced, "PonerNoColocadas"},
    {GeneratorMode::PlaceEdited, "PonerEditada"},    {GeneratorMode::PlaceDisplaced, "PonerDesplazadas"},
    {GeneratorMode::MoveBreaking, "MoverNoCondic"},  {GeneratorMode::MoveMarked, "MoverMarcadas"},
    {GeneratorMode::MoveEdited, "MoverEditada"},
};

}  // namespace

std::optional<GeneratorMode> GeneratorModeFromWord(std::string_view word) {
  for (const auto& m : kModeWords) {
    if (m.word == word) return m.mode;
  }
  return std::nullopt;
}

std::string_view GeneratorModeWord(GeneratorMode mode) {
  for (const auto& m : kModeWords) {
    if (m.mode == mode) return m.word;
  }
  return {};
}

// The split between placing and moving comes only from the "Poner" prefix of the table's words.
bool IsPlacingMode(GeneratorMode mode) { return GeneratorModeWord(mode).starts_with("Poner"); }

GeneratorRun::GeneratorRun(const Clock& clock, const GenerationSettings& settings)
    : Settings(settings), TotalClock(clock), RingClock(clock), GenerationClock(clock) {}

GeneratorRun::~GeneratorRun() = default;

void GeneratorRun::BeginRun(GeneratorMode mode, int teacherCount) {
  // A negative teacher count gives empty caches. Every entry starts at -1, not yet computed.
  const auto teachers = static_cast<std::size_t>(std::max(teacherCount, 0));
  TeacherClassHoursCache.assign(teachers, -1);
  TeacherBlockedDaysCache.assign(teachers, -1);
  Cache.Clear();
  ScoreMemory.Clear();
  Random.SeedRandom(Settings.Seed ? *Settings.Seed : WallClockSeed());
  Mode = mode;
  LastRing = -1;
  FullGeneration = mode == GeneratorMode::PlaceAll;
  PlacingMode = IsPlacingMode(mode);
  IncidentLogged = false;
  Counters = RunCounters{};
  ThreadChoice.Restart();
  PeakSearchMemory = 0;
  DeepestDepth = 0;
}

void GeneratorRun::OpenWindow(int lastSession) {
  RunState = RunContinue;
  SearchMemory = 0;
  ReviewPassActive = false;
  // Both indices start at lastSession, the top of the stack.
  RunIndex = RunIndexSaved = lastSession;
  TotalClock.Start();
}

bool GeneratorRun::StartPressed(int lastSession) {
  // The generation clock starts at the first Generar only, so a window left waiting beforehand
  // adds no time.
  if (!GenerationClock.Running()) GenerationClock.Start();
  StopTime = 0;
  UserStopped = false;
  // A halted run resumes from RunIndexSaved; with no halt (RunContinue), the loop starts over at
  // lastSession.
  RunIndex = RunIndexSaved;
  if (RunState == RunContinue) RunIndex = lastSession;
  return RunState > RunContinue;
}

void GeneratorRun::StopPressed() {
  StopTime = 0;
  UserStopped = true;
  RunState = RunStop;
  // Stopping the ring clock keeps CheckRingTimeLimit from skipping a ring while the run is
  // stopped.
  RingClock.Stop();
}

void GeneratorRun::RecordStopTime() {
  // 0 means "no halt", so a halt in the first millisecond still counts.
  StopTime = std::max<std::int64_t>(TotalClock.ElapsedMilliseconds(), 1);
}

// For example, 2 minutes gives 120999 ms, so the ring is skipped once its clock passes 120999.
bool GeneratorRun::CheckRingTimeLimit() {
  if (Settings.MaxSessionMinutes <= 0) return false;
  // The limit counts whole seconds: a ring runs out of time once a whole
  // second past its minutes has gone by.
  return CheckRingTimeLimit(static_cast<std::int64_t>(Settings.MaxSessionMinutes) * 60000 + 999);
}

bool GeneratorRun::CheckRingTimeLimit(std::int64_t milliseconds) {
  // Only a ring being placed can run out of time: a stopped ring clock keeps
  // the time of a ring that is done, and a waiting window skips nothing.
  if (milliseconds <= 0 || !RingClock.Running() || RingClock.ElapsedMilliseconds() <= milliseconds) return false;
  RunState = RunSkipRing;
  return true;
}

bool GeneratorRun::CheckAutoContinue() {
  const std::int64_t delay = PlacingMode ? PlacingContinueDelay : MovingContinueDelay;
  // Only a halt the user did not cause, with StopTime set, continues on its own. For example, a
  // placing halt at 5000 goes on after 15000.
  if (UserStopped || StopTime == 0 || TotalClock.ElapsedMilliseconds() - StopTime <= delay) return false;
  StopTime = 0;
  RunState = RunStop;
  return true;
}

int GeneratorRun::SecondsBeforeContinuing() const {
  if (UserStopped || StopTime == 0) return -1;
  const std::int64_t delay = PlacingMode ? PlacingContinueDelay : MovingContinueDelay;
  const std::int64_t left = delay - (TotalClock.ElapsedMilliseconds() - StopTime);
  // Rounds up: 1500 ms left shows 2 seconds, and an overdue halt shows 0.
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

TimerOutcome GeneratorRun::TimerTick() {
  TimerOutcome outcome;
  // The time limit is checked first, so a continuation on the same tick leaves RunState at
  // RunStop.
  outcome.skippedRing = CheckRingTimeLimit();
  outcome.continueRun = CheckAutoContinue();
  return outcome;
}

}  // namespace vestrado
