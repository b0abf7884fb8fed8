#pragma once
// The state of one generation run: the run control that the window's
// buttons, its timer and the searches write and the mode loops read, the
// mode, the per-run caches, the search's own working state, the random
// generator, the two stopwatches and the counters of the work done. One
// object per run; nothing of it is global.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/generation/Clock.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/GenerationSettings.h"
#include "core/generation/SearchThreads.h"
#include "core/generation/Random.h"
#include "core/generation/SearchTreeRings.h"
#include "core/generation/TeacherScoreMemory.h"
#include "core/model/RingMembers.h"

namespace vestrado {

// Values of GeneratorRun::RunState.
enum RunControl : int {
  RunContinue = 0,            // go on
  RunStop = 1,                // stop: Parar, a ring that could not be placed, Parar in the chooser
  RunSkipRing = 2,            // give up the current ring and go on: Saltar, the time limit, out of memory
  RunStoppedAfterChoice = 3,  // a stop was pending when the chosen combination was applied
};

// RunIndex of a search that a stop aborted.
constexpr int AbortedSearchIndex = -111;

enum class GeneratorMode {
  PlaceAll,        // "PonerTodas"
  PlaceUnplaced,   // "PonerNoColocadas"
  PlaceEdited,     // "PonerEditada"
  PlaceDisplaced,  // "PonerDesplazadas"
  MoveBreaking,    // "MoverNoCondic"
  MoveMarked,      // "MoverMarcadas"
  MoveEdited,      // "MoverEditada"
};

std::optional<GeneratorMode> GeneratorModeFromWord(std::string_view word);
std::string_view GeneratorModeWord(GeneratorMode mode);
// The modes whose word begins "Poner"; the others move placed rings.
bool IsPlacingMode(GeneratorMode mode);

// One node of the displacement search's tree: a ring to place, where it
// stood before the search took it off, where the search put it, and the
// rings it displaced in turn.
struct SearchNodeArray;
struct SearchNode {
  std::int32_t ring = -1;          // any member index; -1 unused
  std::int32_t oldStartSlot = -1;  // -1: it was not placed
  std::int32_t newStartSlot = -1;  // -1: not (yet) placed
  std::unique_ptr<SearchNodeArray> child;
  SearchNodeArray* parent = nullptr;
};
// The rings of a node array as the displacement that made it loaded them.
using NodeRings = std::array<RingMembers, 10>;
struct SearchNodeArray {
  static constexpr int Size = 10;
  std::array<SearchNode, Size> nodes;
  // Node i's ring as it was taken off, where bit i of loaded is set: putting
  // it back and placing it read it from here (the ring links do not change
  // while a search runs). Room lent by the run (see GeneratorRun::NodeRingRoom).
  NodeRings* rings = nullptr;
  std::uint32_t loaded = 0;
  const RingMembers* LoadedRing(int i) const {
    return (loaded >> i & 1U) != 0 ? &(*rings)[static_cast<std::size_t>(i)] : nullptr;
  }
};
static_assert(std::tuple_size_v<NodeRings> == SearchNodeArray::Size);

// What one tick of the window's one-second timer did.
struct TimerOutcome {
  bool skippedRing = false;  // the ring's time limit passed: RunState is RunSkipRing
  bool continueRun = false;  // a halted run is due to go on: the caller restarts it as Generar does
};

struct RunCounters {
  std::int64_t polls = 0;        // host polls (one per evaluated slot)
  std::int64_t evaluations = 0;  // slot evaluations
  std::int64_t slotsAhead = 0;   // slots whose outcome worker threads had worked out
  std::int64_t slotsAlongside = 0;  // of them, slots of the later rings of a child search
  std::int64_t secondRingFails = 0;  // child searches left out as certain to fail at their second ring
  std::int64_t thirdRingFails = 0;   // ... and at their third ring
  std::int64_t failedChildren = 0;  // child searches certain to place nothing, played without displacing
  int ringsTried = 0;            // rings handed to the placement of one ring
  int ringsPlaced = 0;
  int ringsFailed = 0;
  int combinationsScored = 0;
  int runsFinished = 0;  // runs that reached their end
};

class SlotsAhead;
class EvaluationMemo;
struct LookAheadScratch;

class GeneratorRun {
 public:
  GeneratorRun(const Clock& clock, const GenerationSettings& settings);
  ~GeneratorRun();
  GeneratorRun(const GeneratorRun&) = delete;
  GeneratorRun& operator=(const GeneratorRun&) = delete;

  // The settings in force; read again from the host before every ring.
  GenerationSettings Settings;

  // Run control.
  int RunState = RunContinue;
  int RunIndex = 0;
  int RunIndexSaved = 0;
  int LastRing = -1;
  bool UserStopped = false;
  // Total-clock milliseconds of the halt that a failure caused; 0 = none.
  std::int64_t StopTime = 0;
  bool PlacingMode = true;
  bool RegenerationRun = false;
  bool ReviewPassActive = false;
  int SearchMemory = 0;  // in units of 100 bytes
  // The most SearchMemory held and the deepest search (TopDepth + 1) seen at
  // the polls of this run.
  int PeakSearchMemory = 0;
  int DeepestDepth = 0;
  // The start slot of every session when a run on the timetable in memory
  // began (after its regeneration), for the end of a moving run to count
  // the sessions it moved.
  std::vector<int> StartSlotsBefore;

  GeneratorMode Mode = GeneratorMode::PlaceAll;
  bool FullGeneration = true;  // the mode is PlaceAll
  bool IncidentLogged = false;
  std::array<int, 10> FlexArrangementCounters{};
  // The free texts that classes covered when the run began: the end says
  // which others the run covered.
  std::vector<int> FreeTextsCoveredAtStart;
  // The user answered No to saving the solution at the run's end.
  bool SolutionDeclined = false;

  // Per-teacher caches of the daily-minimum test, -1 = not yet computed:
  // the teacher's class half-hours and the days blocked for the minimum.
  std::vector<int> TeacherClassHoursCache;
  std::vector<int> TeacherBlockedDaysCache;
  // Grids the evaluation reads at every slot, built once per run.
  EvaluationCache Cache;
  // The answers of slot evaluations above the bottom depth, kept with the
  // days they read for one displacement search; made at the first search
  // (by the search, which knows it: the run only holds it).
  std::shared_ptr<EvaluationMemo> KeptEvaluations;
  // The look ahead's working space, kept from one displacement search to the
  // next: all it keeps is checked against the model before it is read again
  // (made by the search at its first search).
  std::shared_ptr<LookAheadScratch> KeptLookAhead;
  // Room for the rings of the search's node arrays (all of it, and what is
  // free), lent to an array while it lives and taken back when it is freed,
  // so that a child search allocates none.
  std::vector<std::unique_ptr<NodeRings>> NodeRingRoom;
  std::vector<NodeRings*> FreeNodeRings;
  // Node arrays freed by the search, taken again by its next child searches.
  std::vector<std::unique_ptr<SearchNodeArray>> FreeNodeArrays;
  // The advanced search's count of each teacher in the last combination scored.
  TeacherScoreMemory ScoreMemory;
  // Why the last slot evaluation refused its slot: a code of FindConflicts
  // (10 and above) or one of the Refused... codes of the condition tests.
  int LastRefusal = 0;

  // The search's own state.
  int TopDepth = 0;
  bool CycleFound = false;
  int MinSessionsLevel = 0;
  SearchNodeArray* SearchRoot = nullptr;
  // The rings of the nodes of the search's node arrays, counted as the
  // arrays get and lose them.
  SearchTreeRings TreeRings;

  RandomGenerator Random;
  // The worker threads of the deeper searches; made at the first search
  // that uses them (by the machinery that knows them: the run only holds them).
  std::shared_ptr<SlotsAhead> Ahead;
  // How many threads the search runs on, as the free cores are counted.
  SearchThreadChoice ThreadChoice;
  Stopwatch TotalClock;  // since the window opened; the base of the automatic continuation
  Stopwatch RingClock;   // of the ring being placed; the base of the time limit
  // Since the first Generar of the window: the time the generation took so
  // far, which the window shows as its total time (a window left waiting
  // before Generar has spent no time generating).
  Stopwatch GenerationClock;
  RunCounters Counters;

  // Start of a run (before the window opens): the mode, no last ring, the
  // teacher caches cleared for teacherCount teachers, the random generator
  // seeded from the settings' seed or, without one, from the wall clock.
  void BeginRun(GeneratorMode mode, int teacherCount);
  // The window has opened: run control at rest, the stack at its top.
  void OpenWindow(int lastSession);
  // Generar: clears a pending halt; the loop goes on from the saved index,
  // or from the top of the stack when no run was under way. True when a
  // halted run is continued (RunState was above RunContinue).
  // The generation clock starts with the first Generar.
  bool StartPressed(int lastSession);
  // A poll of the search: the peak figures take in the search's state.
  void NoteSearchFigures() {
    if (SearchMemory > PeakSearchMemory) PeakSearchMemory = SearchMemory;
    if (TopDepth + 1 > DeepestDepth) DeepestDepth = TopDepth + 1;
  }
  // Whole seconds before a halted run goes on by itself (rounded up); -1
  // when none is due (no halt, or one the user caused).
  int SecondsBeforeContinuing() const;
  // Parar: stop, and no automatic continuation.
  void StopPressed();
  // Saltar sesión: give up the current ring.
  void SkipPressed() { RunState = RunSkipRing; }
  // A ring could not be placed and the run halts: remember when, so that the
  // timer can continue the run.
  void RecordStopTime();
  // The window's one-second timer: applies the time limit of the ring being
  // placed and, after a halt that the user did not cause, the automatic
  // continuation (10 seconds after the halt in the placing modes, 1 second in
  // the moving modes).
  TimerOutcome TimerTick();
  // The two halves of the tick. The time limit: true (and RunState
  // RunSkipRing) when the ring being placed has run longer than the limit.
  bool CheckRingTimeLimit();
  // The same for a limit in milliseconds, as a run without a window sets one.
  bool CheckRingTimeLimit(std::int64_t milliseconds);
  // The continuation: true (and RunState RunStop, StopTime cleared) when a
  // halt not caused by the user is older than the delay of the mode.
  bool CheckAutoContinue();

  static constexpr std::int64_t PlacingContinueDelay = 10000;
  static constexpr std::int64_t MovingContinueDelay = 1000;
};

}  // namespace vestrado
