// The progress display and the end of a run.

#include <string>

#include "core/base/SafeFormat.h"
#include "core/files/SolutionCommands.h"
#include "core/generation/PoolTeachers.h"
#include "core/generation/RunModes.h"
#include "core/generation/SessionText.h"
#include "core/model/SolutionInvariants.h"

namespace vestrado {

int UnplacedSessionCount(const Model& model, int from) {
  int count = 0;
  for (int i = from < 0 ? 0 : from; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment >= 0 && !s.Placed()) ++count;
  }
  return count;
}

namespace {

// The sessions of the stack that are taught, from..to: the filler sessions
// that pad connections are no sessions to the user.
int TaughtSessionCount(const Model& model, int from, int to) {
  int count = 0;
  for (int i = from < 0 ? 0 : from; i <= to && i <= model.LastSession; ++i) {
    if (model.SessionAt(i)->assignment >= 0) ++count;
  }
  return count;
}

}  // namespace

void ShowRingProgress(const Model& model, GeneratorRun& run, GenerationHost& host, int index) {
  UserInterface& ui = host.Ui();
  host.SetLabel(GenerationLabel::TotalSessions, std::to_string(TaughtSessionCount(model, 0, model.LastSession)));
  host.SetLabel(GenerationLabel::CurrentSession, std::to_string(TaughtSessionCount(model, 0, index)));
  host.SetLabel(GenerationLabel::Combinations, "0");
  // A full run has yet to place every session below the ring and those above it it left out.
  const int unplaced = run.Mode == GeneratorMode::PlaceAll
                           ? TaughtSessionCount(model, 0, index - 1) + UnplacedSessionCount(model, index + 1)
                           : UnplacedSessionCount(model);
  host.SetLabel(GenerationLabel::UnplacedSessions, std::to_string(unplaced));
  std::string banner;
  if (run.ReviewPassActive) {
    banner = ui.LangText("SRepasando1", "*\n * *   R E P A S A N D O   1  * *\n");
  } else if (run.RegenerationRun) {
    banner = ui.LangText("SRegenerando", "*\n * *   R E G E N E R A N D O   * *\n");
  } else {
    banner = ui.LangText("Sgenerando", "*\n * *     G E N E R A N D O     * *\n");
  }
  banner += "* ";
  banner += SessionText(model, index);
  banner += "  *\n*";
  host.SetLabel(GenerationLabel::Banner, banner);
}

bool ReportSolutionFaults(const Model& model, UserInterface& ui) {
  const SolutionFaults faults = FindSolutionFaults(model, 5);
  if (faults.Sound()) return true;
  const std::string text = ui.LangText("SSolucionNoValida",
                                       "La soluci\xF3n generada no es v\xE1lida: hay sesiones que coinciden en un "
                                       "mismo grupo, profesor o aula, o que no ocupan su sitio.");
  ui.Message(text + "\n" + faults.text, Caption::Attention, Buttons::Ok);
  return false;
}

void FinishRun(Model& model, GeneratorRun& run, GenerationHost& host) {
  UserInterface& ui = host.Ui();
  ui.Beep();
  // The end shows what the run leaves: every taught session counted, no
  // current one, and the search memory still held (none once it has unwound).
  host.SetLabel(GenerationLabel::TotalSessions, std::to_string(TaughtSessionCount(model, 0, model.LastSession)));
  host.SetLabel(GenerationLabel::CurrentSession, "0");
  host.SetLabel(GenerationLabel::Memory, std::to_string(static_cast<long long>(run.SearchMemory) * 100));
  int unplaced = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    Session& s = *model.SessionAt(i);
    if (s.assignment < 0 || s.Placed()) continue;
    ++unplaced;
    if (s.room == AnyIndex) s.chosenRoom = NoneIndex;
    // The pool teacher of a session that stays unplaced is given back.
    if (s.teacher == AnyIndex) DropPoolTeacher(model, i);
  }
  host.SetLabel(GenerationLabel::UnplacedSessions, std::to_string(unplaced));
  host.SetLabel(GenerationLabel::Banner, " \n* * *   F I N   * * * ");
  run.StopTime = 0;
  ++run.Counters.runsFinished;
  ReportSolutionFaults(model, ui);
  if (run.Mode == GeneratorMode::PlaceAll || run.Mode == GeneratorMode::PlaceUnplaced) {
    static const char kModified[] = "Soluci\xF3n actual (%s) han sido modificada. \xBFSalvar?";
    const std::string text =
        SafeFormat(ui.LangText("SSolucActModif", kModified), kModified, {SolutionExtension(model)});
    if (ui.Ask(text, Caption::Warning, Buttons::YesNo) == Answer::Yes) host.SaveSolution();
  }
  model.SolutionExists = true;
  model.SolutionModified = true;
  host.CloseWindow();
}

}  // namespace vestrado
