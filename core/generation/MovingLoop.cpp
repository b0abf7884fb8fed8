// The moving modes: placed sessions that break a condition, marked
// sessions, the edited session. A fixed ring is never moved.

#include <vector>

#include "core/generation/ConditionChecks.h"
#include "core/generation/RingPlacement.h"
#include "core/generation/RunModes.h"
#include "core/generation/StackWalk.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

// Breaking selects sessions whose placement fails a check in force, and Marked selects sessions
// flagged SessionMarked.
enum class MovingKind { Breaking, Marked };

// A placed session that breaks one of the conditions in force; one on a
// preferred cell is never taken.
bool BreaksCondition(const Model& model, GeneratorRun& run, int index) {
  const Session& s = *model.SessionAt(index);
  if (!s.Placed()) return false;
  const GenerationSettings& settings = run.Settings;
  const int start = RingStartSlot(model, index);
  // A result of 2 ends the test before the other checks run, and a result of 0 counts as breaking
  // below.
  if (PreferenceCheck(model, settings, &run.Cache, index, start, settings.PreferMax) == 2) return false;
  // The checks run in order and stop at the first one that fails, so any false one marks the
  // session. The last argument is 1 only when TeacherMinSessions is set.
  const bool meetsAll =
      WeightingCheck(model, settings, index, start, settings.PondMax) &&
      AlternationState(model, s, s.startSlot, settings.AlterMin, settings.AdvancedGeneration) >= settings.AlterMin &&
      ContiguityCheck(model, settings, index, start, ContiguityNoGap) &&
      PreferenceCheck(model, settings, &run.Cache, index, start, settings.PreferMax) != 0 &&
      TeacherDayLoadCheck(model, run, -1, index, start, settings.TeacherMinSessions ? 1 : 0);
  return !meetsAll;
}

bool Selected(const Model& model, GeneratorRun& run, MovingKind kind, int index) {
  // Fixed rings are excluded first, for both kinds.
  if (RingIsFixed(model, index)) return false;
  if (kind == MovingKind::Marked) return (model.SessionAt(index)->flags & SessionMarked) != 0;
  return BreaksCondition(model, run, index);
}

// Walks RunIndex downward from wherever it stands. RunIndexSaved holds the start of the current
// ring, and LastRing holds the ring shown when the walk halts.
void MovingLoop(Model& model, GeneratorRun& run, GenerationHost& host, MovingKind kind) {
  run.PlacingMode = false;
  run.RunState = RunContinue;
  while (run.RunIndex >= 0) {
    while (run.RunIndex >= 0 && model.SessionAt(run.RunIndex)->assignment < 0) --run.RunIndex;
    if (run.RunIndex < 0) break;
    run.RunIndexSaved = run.RunIndex;
    if (!Selected(model, run, kind, run.RunIndex)) {
      // An unselected session steps down by one index rather than a whole ring, so each member of
      // its ring is tested on its own.
      --run.RunIndex;
      continue;
    }
    run.LastRing = run.RunIndex;
    ShowRingProgress(model, run, host, run.RunIndex);
    MoveRing(model, run, host, run.RunIndex);
    if (run.RunState == RunStop) {
      ShowRingFailure(model, run, host, run.LastRing);
      // The index is left below the failed ring, so a continued run resumes with the next ring.
      run.RunIndex = run.RunIndexSaved = IndexBelowRing(model, run.LastRing);
      return;
    }
    // A ring given up at its time limit is passed over, and the walk goes on.
    if (run.RunState == RunSkipRing && run.RunIndex > 0) {
      run.RunIndex = run.RunIndexSaved = IndexBelowRing(model, run.RunIndex);
      run.RunState = RunContinue;
      continue;
    }
    if (run.RunState == RunStoppedAfterChoice) {
      // Returns without FinishRun and without updating RunIndexSaved.
      run.RunIndex = IndexBelowRing(model, run.LastRing);
      return;
    }
    run.RunIndex = IndexBelowRing(model, run.RunIndex);
  }
  // Reached only when the walk has gone below index 0.
  FinishRun(model, run, host);
}

}  // namespace

bool RingIsFixed(const Model& model, int ring) {
  std::vector<int> members;
  // When no ring can be collected, the session's own flag decides; otherwise any fixed member
  // fixes the whole ring.
  if (!CollectRing(model, ring, members)) {
    const Session* s = model.SessionAt(ring);
    return s != nullptr && (s->flags & SessionFixed) != 0;
  }
  for (int m : members) {
    if ((model.SessionAt(m)->flags & SessionFixed) != 0) return true;
  }
  return false;
}

void MoveRing(Model& model, GeneratorRun& run, GenerationHost& host, int session) {
  if (RingIsFixed(model, session)) return;
  Session& s = *model.SessionAt(session);
  const int unit = SessionUnit(model);
  // The ring's start slot: for example, startSlot 14, unit 2, offset 1 and part 2 give 14 - 2 * 3
  // = 8. An unplaced session gives -1.
  const int oldStart = s.Placed() ? s.startSlot - unit * (s.offset + s.part) : -1;
  std::vector<int> members;
  CollectRing(model, session, members);
  struct Saved {
    int room;
    int teacher;
  };
  // Room and teacher choices are saved in members order, so they can be put back if no new place
  // is found.
  std::vector<Saved> saved;
  for (int m : members) {
    const Session& member = *model.SessionAt(m);
    saved.push_back({member.chosenRoom, member.chosenTeacher});
  }
  // The ring is removed first, so GenerateRing sees its old cells as free; oldStart is passed on.
  RemoveRing(model, session);
  GenerateRing(model, run, host, session, oldStart);
  // On success the new choices stay.
  if (model.SessionAt(session)->Placed()) return;
  for (std::size_t k = 0; k < members.size(); ++k) {
    Session& member = *model.SessionAt(members[k]);
    member.chosenRoom = saved[k].room;
    member.chosenTeacher = saved[k].teacher;
  }
  // The old choices and cells come back; a ring that was unplaced stays unplaced.
  if (oldStart >= 0) PlaceRing(model, session, oldStart);
}

void RunMoveBreaking(Model& model, GeneratorRun& run, GenerationHost& host) {
  MovingLoop(model, run, host, MovingKind::Breaking);
}

void RunMoveMarked(Model& model, GeneratorRun& run, GenerationHost& host) {
  MovingLoop(model, run, host, MovingKind::Marked);
}

void RunMoveEdited(Model& model, GeneratorRun& run, GenerationHost& host, int session) {
  UserInterface& ui = host.Ui();
  run.PlacingMode = false;
  // Every refusal notifies the user, stops the run and shows the waiting buttons.
  auto refuse = [&](const char* key, const char* text) {
    ui.Notify(ui.LangText(key, text), Caption::Attention);
    run.StopPressed();
    host.ShowButtons(RunButtons::Waiting);
  };
  if (session < 0 || model.SessionAt(session) == nullptr || session > model.LastSession) {
    refuse("SNoSesEdit", "No hay sesi\xF3n editada");
    return;
  }
  if (!model.SessionAt(session)->Placed()) {
    refuse("SSesEditnoColoc", "La sesi\xF3n editada no est\xE1 colocada");
    return;
  }
  ShowRingProgress(model, run, host, session);
  if (RingIsFixed(model, session)) {
    // A fixed ring stays where it is: the run halts as on a ring that found
    // no other place.
    run.RunState = RunStop;
  } else {
    MoveRing(model, run, host, session);
  }
  if (run.RunState == RunStop) {
    ShowRingFailure(model, run, host, session);
    // UserStopped makes RunHeadless stop instead of continuing after this halt.
    run.UserStopped = true;
  } else {
    FinishRun(model, run, host);
  }
}

}  // namespace vestrado
