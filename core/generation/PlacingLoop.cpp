// The placing modes: every unplaced ring, the displaced ones, the edited one.

#include "core/generation/RingPlacement.h"
#include "core/generation/RingRelations.h"
#include "core/generation/RunModes.h"
#include "core/generation/StackWalk.h"

namespace vestrado {

namespace {

enum class PlacingKind { All, Unplaced, Displaced };

// Scans a fixed 200 entries of DisplacedSessions for the assignment.
bool IsDisplaced(const Model& model, int assignment) {
  for (int i = 0; i < 200; ++i) {
    if (model.DisplacedSessions[static_cast<std::size_t>(i)] == assignment) return true;
  }
  return false;
}

bool SkipRing(const Model& model, const GeneratorRun& run, PlacingKind kind, int index) {
  const Session& s = *model.SessionAt(index);
  // Placed sessions are always skipped. Fixed ones are skipped except in the displaced mode, which
  // takes only sessions whose assignment is listed.
  if (s.Placed()) return true;
  if (kind != PlacingKind::Displaced && (s.flags & SessionFixed) != 0) return true;
  if (kind == PlacingKind::Displaced && !IsDisplaced(model, s.assignment)) return true;
  // Rings like one that just failed are not tried again while it stays unplaced.
  return run.LastRing >= 0 && EquivalentRings(model, run.LastRing, index) && !model.SessionAt(run.LastRing)->Placed();
}

// True when the loop went through the stack; false when the run halted.
bool PlacingLoop(Model& model, GeneratorRun& run, GenerationHost& host, PlacingKind kind) {
  // Placing mode is on here, while the moving loop turns it off.
  run.PlacingMode = true;
  run.RunState = RunContinue;
  while (run.RunIndex >= 0) {
    while (run.RunIndex >= 0 && model.SessionAt(run.RunIndex)->assignment < 0) --run.RunIndex;
    if (run.RunIndex < 0) break;
    run.RunIndexSaved = run.RunIndex;
    if (SkipRing(model, run, kind, run.RunIndex)) {
      // A skipped session steps below its whole ring, unlike the moving loop, which steps one
      // index.
      run.RunIndex = IndexBelowRing(model, run.RunIndex);
      continue;
    }
    run.LastRing = run.RunIndex;
    ShowRingProgress(model, run, host, run.RunIndex);
    GenerateRing(model, run, host, run.RunIndex, -1);
    // During the review pass, every outcome carries on below the saved index with the state reset.
    // Only UserStopped ends the pass; it is cleared, and the loop still returns true.
    if (run.ReviewPassActive) {
      if (run.UserStopped) {
        run.UserStopped = false;
        break;
      }
      run.RunIndex = IndexBelowRing(model, run.RunIndexSaved);
      run.RunState = RunContinue;
      continue;
    }
    if (run.RunState == RunStop) {
      ShowRingFailure(model, run, host, run.LastRing);
      // Returning false makes the callers skip the review pass and FinishRun; the index is left
      // below the failed ring so a continued run resumes there.
      run.RunIndex = IndexBelowRing(model, run.LastRing);
      return false;
    }
    if (run.RunState == RunSkipRing && run.RunIndex > 0) {
      run.RunIndex = IndexBelowRing(model, run.RunIndex);
      run.RunState = RunContinue;
      continue;
    }
    if (run.RunState == RunStoppedAfterChoice) {
      // A stop after the chooser also halts without finishing.
      run.RunIndex = IndexBelowRing(model, run.LastRing);
      return false;
    }
    run.RunIndex = IndexBelowRing(model, run.RunIndex);
  }
  // Also returned when the review pass ended on UserStopped.
  return true;
}

}  // namespace

void RunPlaceAll(Model& model, GeneratorRun& run, GenerationHost& host) {
  if (!PlacingLoop(model, run, host, PlacingKind::All)) return;
  // ReviewPass may place more rings before the single FinishRun.
  ReviewPass(model, run, host);
  FinishRun(model, run, host);
}

void RunPlaceUnplaced(Model& model, GeneratorRun& run, GenerationHost& host) {
  if (!PlacingLoop(model, run, host, PlacingKind::Unplaced)) return;
  // Inside the review pass, finishing is left to RunPlaceAll.
  if (!run.ReviewPassActive) FinishRun(model, run, host);
}

void RunPlaceDisplaced(Model& model, GeneratorRun& run, GenerationHost& host) {
  if (!PlacingLoop(model, run, host, PlacingKind::Displaced)) return;
  FinishRun(model, run, host);
}

void ReviewPass(Model& model, GeneratorRun& run, GenerationHost& host) {
  // Integer division: with LastSession 199 the limit is 19, so 20 unplaced sessions skip the
  // review.
  if (UnplacedSessionCount(model) > model.LastSession / 10) return;
  host.ShowButtons(RunButtons::ReviewPass);
  // The pass starts again from the top at SearchPower 1 and reuses RunPlaceUnplaced.
  run.RunIndex = model.LastSession;
  run.ReviewPassActive = true;
  run.Settings.SearchPower = 1;
  RunPlaceUnplaced(model, run, host);
  // Cleared afterwards, so a later RunPlaceUnplaced calls FinishRun again.
  run.ReviewPassActive = false;
}

void RunPlaceEdited(Model& model, GeneratorRun& run, GenerationHost& host, int session) {
  UserInterface& ui = host.Ui();
  run.PlacingMode = true;
  auto refuse = [&](const char* key, const char* text) {
    ui.Notify(ui.LangText(key, text), Caption::Attention);
    run.StopPressed();
    host.ShowButtons(RunButtons::Waiting);
  };
  if (session < 0 || session > model.LastSession || model.SessionAt(session) == nullptr) {
    refuse("SNoSesEdit", "No hay sesi\xF3n editada");
    return;
  }
  // A placed edited session stands for the first unplaced session of its assignment; it is refused
  // only when none exists.
  if (model.SessionAt(session)->Placed()) {
    const int assignment = model.SessionAt(session)->assignment;
    for (int j = 0; j <= model.LastSession; ++j) {
      const Session& other = *model.SessionAt(j);
      if (other.assignment == assignment && !other.Placed()) {
        session = j;
        break;
      }
    }
  }
  if (model.SessionAt(session)->Placed()) {
    refuse("SSesEditColoc", "La sesi\xF3n editada ya est\xE1 colocada");
    return;
  }
  ShowRingProgress(model, run, host, session);
  GenerateRing(model, run, host, session, -1);
  // UserStopped keeps RunHeadless from continuing after a failed edited ring.
  if (run.RunState == RunStop) {
    ShowRingFailure(model, run, host, session);
    run.UserStopped = true;
  } else {
    FinishRun(model, run, host);
  }
}

}  // namespace vestrado
