#pragma once
// The generation run: the seven mode words walk the session stack from its
// top down and hand one ring at a time to GenerateRing, placing the unplaced
// rings or moving placed ones; the start of a new solution, the preparation
// of a run on an existing solution, the review pass, the progress display
// and the end of a run. The host (the generation window, or a headless host)
// shows the labels and buttons and answers the questions.

#include <functional>
#include <string>
#include <utility>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/RunEngine.h"
#include "core/model/ChecksSink.h"
#include "core/model/Model.h"

namespace vestrado {

// What a run needs from outside the generator.
struct RunServices {
  // The errors table and the data validation of the checks before generating.
  ErrorSink* errors = nullptr;
  DataValidation* validation = nullptr;
  // Replaces the regeneration that a run on an existing solution starts
  // with (Regenerate with the checks above) when set; false when it failed.
  std::function<bool(Model&, UserInterface&)> regenerate;
};

// Generar pressed: a fresh start (RunState RunContinue) or the continuation
// of a halted run, in the run's mode. The edited-session modes take the
// model's CurrentSession.
void StartOrContinueRun(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services);
// The same once the window has applied run.StartPressed itself.
void StartOrContinueAfterPress(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services,
                               bool continuing);

// The generation window's engine: the run modes with their services.
class ModeRunEngine final : public RunEngine {
 public:
  explicit ModeRunEngine(RunServices services) : services_(std::move(services)) {}
  void Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) override {
    StartOrContinueAfterPress(model, run, host, services_, continuing);
  }
  RunServices& Services() { return services_; }

 private:
  RunServices services_;
};

// The first start of "PonerTodas": the solution's name, the keys, the
// checks, the difficulty order and the session stack, then RunPlaceAll.
void StartPlaceAll(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services);
// The preparation of a run on the solution in memory; false when refused.
bool PrepareRegeneration(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services);

void RunPlaceAll(Model& model, GeneratorRun& run, GenerationHost& host);
void RunPlaceUnplaced(Model& model, GeneratorRun& run, GenerationHost& host);
void RunPlaceDisplaced(Model& model, GeneratorRun& run, GenerationHost& host);
void RunPlaceEdited(Model& model, GeneratorRun& run, GenerationHost& host, int session);
void RunMoveBreaking(Model& model, GeneratorRun& run, GenerationHost& host);
void RunMoveMarked(Model& model, GeneratorRun& run, GenerationHost& host);
void RunMoveEdited(Model& model, GeneratorRun& run, GenerationHost& host, int session);

// After "PonerTodas": when at most a tenth of the sessions stayed unplaced,
// one more pass over the unplaced rings with depth 1.
void ReviewPass(Model& model, GeneratorRun& run, GenerationHost& host);
// The end of a run: unplaced sessions let go of their chosen rooms and pool
// teachers, the window shows the end, the user may save, the window closes.
void FinishRun(Model& model, GeneratorRun& run, GenerationHost& host);
// The invariant of a generated timetable, checked on the occupancies just
// written; a fault is told to the user as an error. False when there is one.
bool ReportSolutionFaults(const Model& model, UserInterface& ui);

// Moves the ring of a placed session elsewhere; when the search finds no
// other place the ring goes back where it was, with its rooms and teachers.
void MoveRing(Model& model, GeneratorRun& run, GenerationHost& host, int session);

// The progress labels and the banner for the ring at index.
void ShowRingProgress(const Model& model, GeneratorRun& run, GenerationHost& host, int index);

// True when some member of the ring is fixed: such a ring is never moved.
bool RingIsFixed(const Model& model, int ring);

// Unplaced sessions that are not fillers.
int UnplacedSessionCount(const Model& model, int from = 0);

// What a halt that goes on by itself is waiting for: the seconds before the
// run goes on, that Generar goes on at once and, in the placing modes, the
// advice to raise Potencia when many sessions stay unplaced (the window
// shows how many). Empty when no continuation is due.
std::string HaltNotice(const GeneratorRun& run, UserInterface& ui);

}  // namespace vestrado
