#include "core/generation/RingPlacement.h"

#include <vector>

#include "core/generation/FlexRetry.h"
#include "core/generation/PoolTeachers.h"
#include "core/generation/RingRelations.h"
#include "core/generation/RingSearches.h"
#include "core/generation/RunModes.h"
#include "core/generation/SessionText.h"
#include "core/generation/StackWalk.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

std::vector<int> Members(const Model& model, int ring) {
  std::vector<int> members;
  CollectRing(model, ring, members);
  return members;
}

bool NeedsPoolTeacher(const Model& model, int ring) {
  for (int m : Members(model, ring)) {
    const Session& s = *model.SessionAt(m);
    if (s.assignment >= 0 && s.teacher == AnyIndex && s.chosenTeacher == NoneIndex && s.teacher2 >= AnyIndex) {
      return true;
    }
  }
  return false;
}

// The lowest session of a placed ring equivalent to the ring; -1 when none.
int PlacedEquivalentRing(const Model& model, int ring) {
  for (int j = 0; j <= model.LastSession; ++j) {
    if (model.SessionAt(j)->Placed() && EquivalentRings(model, ring, j)) return j;
  }
  return -1;
}

// Whether the ring at s continues the batch of rings that the pool choice
// for the head's assignment covers.
bool ContinuesBatch(const Model& model, int s, int head, int headAssignment) {
  const Session& at = *model.SessionAt(s);
  if (at.NCONFLEX != static_cast<std::int16_t>(NoneIndex)) return EquivalentRings(model, s, head);
  if (s <= 0) return false;
  for (int m : Members(model, s)) {
    const Session& member = *model.SessionAt(m);
    if (member.assignment >= 0 && member.assignment == headAssignment) return true;
  }
  return false;
}

struct RingAttempt {
  Model& model;
  GeneratorRun& run;
  GenerationHost& host;
  int excludedSlot;

  int Finish(int result) {
    run.RingClock.Stop();
    if (result == 1) {
      ++run.Counters.ringsPlaced;
    } else {
      ++run.Counters.ringsFailed;
    }
    return result;
  }

  // The search was cut short: Parar, Saltar or the ring's time limit.
  bool Interrupted() const { return run.RunState != RunContinue; }

  // A ring that finally found no place halts the run and lets go of the
  // pool teachers chosen for it. A ring given up by Saltar or by its time
  // limit keeps that state, so that the run goes on with the next ring, and
  // a stop keeps its own.
  int Fail(int ring) {
    GiveRingPoolUsesBack(model, ring);
    if (!Interrupted()) run.RunState = RunStop;
    return Finish(0);
  }

  // Pool path: the ring and the rings of its assignment below it are
  // searched with one pool choice after another. 0 with retry set when the
  // caller is to try another arrangement of the flexible connection.
  int PoolAttempts(int s, bool& retry) {
    const int head = s;
    const int headAssignment = model.SessionAt(head)->assignment;
    bool failed = false;
    int bestAttempt = 0;
    int bestCount = 0;
    int attempt = 0;
    for (;;) {
      PoolAttemptList list;
      list.fill(PoolAttemptEntry{});
      while (!AssignPoolTeachers(model, s, attempt)) {
        if (!failed && attempt == 0) return Finish(0);
        failed = true;
        attempt = bestAttempt;
      }
      int placed = 0;
      for (;;) {
        ShowRingProgress(model, run, host, s);
        const int result = SearchRing(model, run, host, s, excludedSlot);
        if (result == 0 && Interrupted()) {
          for (int e = 0; e < placed; ++e) {
            if (list[static_cast<std::size_t>(e)].ring >= 0) RemoveRing(model, list[static_cast<std::size_t>(e)].ring);
          }
          return Fail(s);
        }
        if (result == 0 && !failed) {
          if (placed > bestCount) {
            bestCount = placed;
            bestAttempt = attempt;
          }
          GiveRingPoolUsesBack(model, s);
          for (int e = 0; e < placed; ++e) {
            if (list[static_cast<std::size_t>(e)].ring >= 0) RemoveRing(model, list[static_cast<std::size_t>(e)].ring);
          }
          s = head;
          ++attempt;
          break;
        }
        if (result == 0) {
          if (RetryFlexArrangements(model, run, s)) {
            retry = true;
            return 0;
          }
          run.RunIndex = s;
          return Fail(s);
        }
        list[static_cast<std::size_t>(placed)] = PoolAttemptEntry{s, RingStartSlot(model, s)};
        ++placed;
        s = IndexBelowRing(model, s);
        // The list bounds the batch: the rings below are left to the mode
        // loop, which hands them over one by one.
        if (s >= 0 && placed < PoolAttemptCapacity && ContinuesBatch(model, s, head, headAssignment)) continue;
        run.RunIndex = ResumeIndexAbove(model, s);
        return Finish(1);
      }
    }
  }
};

}  // namespace

int GenerateRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int excludedSlot) {
  run.IncidentLogged = false;
  run.RingClock.Start();
  ++run.Counters.ringsTried;
  host.ReadOptions(run.Settings);
  ApplyOptionRules(run.Settings, run.ReviewPassActive, model.HalfHourMode);

  for (int m : Members(model, ring)) {
    Session& s = *model.SessionAt(m);
    if (s.assignment < 0) continue;
    s.chosenRoom = NoneIndex;
    if (run.PlacingMode) DropPoolTeacher(model, m);
  }

  RingAttempt attempt{model, run, host, excludedSlot};
  if (!run.PlacingMode) {
    const int result = SearchRing(model, run, host, ring, excludedSlot);
    if (result == 0 && !attempt.Interrupted()) run.RunState = RunStop;
    return attempt.Finish(result);
  }

  model.FlexArrangementCounters.fill(0);
  run.FlexArrangementCounters.fill(0);
  for (;;) {
    host.ShowButtons(RunButtons::Running);
    if (!NeedsPoolTeacher(model, ring)) {
      const int result = SearchRing(model, run, host, ring, excludedSlot);
      if (result == 1) return attempt.Finish(1);
      if (!attempt.Interrupted() && RetryFlexArrangements(model, run, ring)) continue;
      return attempt.Fail(ring);
    }
    const int j = PlacedEquivalentRing(model, ring);
    if (j >= 0) {
      for (int m : Members(model, j)) {
        const Session& placed = *model.SessionAt(m);
        if (placed.assignment >= 0 && placed.teacher == AnyIndex && IsEntityIndex(placed.chosenTeacher)) {
          ShareChosenTeacher(model, placed.assignment, placed.chosenTeacher);
        }
      }
      const int result = SearchRing(model, run, host, ring, excludedSlot);
      if (result == 1) return attempt.Finish(1);
      if (!attempt.Interrupted() && RetryFlexArrangements(model, run, ring)) continue;
      return attempt.Fail(ring);
    }
    bool retry = false;
    const int result = attempt.PoolAttempts(ring, retry);
    if (!retry) return result;
  }
}

void ShowRingFailure(const Model& model, GeneratorRun& run, GenerationHost& host, int session) {
  if (session < 0 || run.ReviewPassActive) return;
  if (run.UserStopped) {
    // Parar is no failure of the ring: say that the run stopped, and wait
    // for the user (no automatic continuation).
    std::string text = host.Ui().LangText("SGenParada", "*\n* * *   P A R A D O   * * *\n* ");
    text += SessionText(model, session);
    text += " *\n*";
    host.SetLabel(GenerationLabel::Banner, text);
    host.ShowButtons(RunButtons::Waiting);
    return;
  }
  run.RecordStopTime();
  std::string text = run.PlacingMode ? host.Ui().LangText("SNoPuedoColoc", "*\n* NO PUEDO COLOCAR *\n* ")
                                     : host.Ui().LangText("SNoPuedoMover", "*\n* NO PUEDO MOVER *\n* ");
  text += " ";
  text += SessionText(model, session);
  text += " *\n*";
  host.SetLabel(GenerationLabel::Banner, text);
  host.ShowButtons(RunButtons::Waiting);
}

}  // namespace vestrado
