// The progress display and the end of a run.

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/SafeFormat.h"
#include "core/files/SolutionCommands.h"
#include "core/generation/ConditionChecks.h"
#include "core/generation/PoolTeachers.h"
#include "core/generation/RunModes.h"
#include "core/generation/SessionText.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"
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

// The taught sessions that stand elsewhere than when the run began: the
// sessions it moved, those it displaced included.
int MovedSessionCount(const Model& model, const GeneratorRun& run) {
  int moved = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    const auto k = static_cast<std::size_t>(i);
    if (s.assignment >= 0 && k < run.StartSlotsBefore.size() && run.StartSlotsBefore[k] != s.startSlot) ++moved;
  }
  return moved;
}

// How many placed sessions still stand on a prohibited ('x') or blocked
// ('z') cell.
int ProhibitionsLeft(const Model& model, GeneratorRun& run) {
  GenerationSettings prohibitions = run.Settings;
  prohibitions.Prohib = true;
  prohibitions.AdvancedGeneration = false;
  int breaking = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment < 0 || !s.Placed()) continue;
    if (PreferenceRefusesAlways(model, prohibitions, &run.Cache, i, RingStartSlot(model, i), 0)) ++breaking;
  }
  return breaking;
}

// The end of a moving run, said in the banner and to the user, since the
// window closes after it: how many sessions moved; after "Mover sesiones que
// no cumplen las condiciones" also how many still stand on a prohibited cell,
// and that the sessions of a teacher with gaps are taken whatever the tree
// says of contiguity.
void ReportMoves(const Model& model, GeneratorRun& run, GenerationHost& host, int moved) {
  UserInterface& ui = host.Ui();
  static const char kMoved[] = "Sesiones movidas: %d";
  std::string text = SafeFormat(ui.LangText("SSesMovidas", kMoved), kMoved, {static_cast<long long>(moved)});
  if (run.Mode == GeneratorMode::MoveBreaking) {
    static const char kLeft[] = "Sesiones que siguen en una celda prohibida: %d";
    text += "\n";
    text += SafeFormat(ui.LangText("SQuedanProhib", kLeft), kLeft, {static_cast<long long>(ProhibitionsLeft(model, run))});
    text += "\n\n";
    text += ui.LangText("SMoverHuecos",
                        "Se mueven tambi\xE9n las sesiones de los profesores con huecos en su horario, "
                        "se pida o no la contig\xFCidad.");
  }
  host.SetLabel(GenerationLabel::Banner, " \n* * *   F I N   * * * \n" + text);
  ui.Message(text, Caption::Attention, Buttons::Ok);
}

// The free texts that the run put classes on, which the run did not find
// covered: they stay in the solution underneath, where the timetables no
// longer show them, so the user is told which.
void ReportCoveredFreeTexts(const Model& model, const GeneratorRun& run, UserInterface& ui) {
  std::vector<int> covered;
  for (const int i : CoveredFreeTextIndices(model)) {
    const auto& before = run.FreeTextsCoveredAtStart;
    if (std::find(before.begin(), before.end(), i) == before.end()) covered.push_back(i);
  }
  if (covered.empty()) return;
  static const char kHead[] =
      "La generaci\xF3n ha puesto clases sobre %d textos libres, que se conservan debajo y vuelven a verse al "
      "quitar la clase:";
  static const char kLine[] = "prof: %s grupo: %s aula: %s. d\xED" "a: %d hora: %s: %s";
  constexpr std::size_t kShown = 20;
  std::string text =
      SafeFormat(ui.LangText("STextosTapados", kHead), kHead, {static_cast<long long>(covered.size())});
  const int perDay = model.SlotsPerDay() > 0 ? model.SlotsPerDay() : 1;
  for (std::size_t n = 0; n < covered.size() && n < kShown; ++n) {
    const FreeText& t = *model.FreeTextAt(covered[n]);
    text += "\n - " + SafeFormat(ui.LangText("STextoTapado", kLine), kLine,
                              {std::string(FieldText(t.teacher)), std::string(FieldText(t.group)),
                               std::string(FieldText(t.room)), static_cast<long long>(t.slot / perDay + 1),
                               ReadableHourText(t.slot % perDay + 2), std::string(FieldText(t.lines[0]))});
  }
  if (covered.size() > kShown) text += "\n ...";
  ui.Message(text, Caption::Attention, Buttons::Ok);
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

std::string HaltNotice(const GeneratorRun& run, UserInterface& ui) {
  const int seconds = run.SecondsBeforeContinuing();
  if (seconds < 0) return {};
  static const char kWait[] = "La generaci\xF3n sigue sola dentro de %d s; pulse Generar para seguir ya.";
  std::string text = SafeFormat(ui.LangText("SPausaGen", kWait), kWait, {static_cast<long long>(seconds)});
  if (!run.PlacingMode) return text;
  // The window counts the sessions not placed beside it ("Sin colocar"):
  // one figure, not a second of another reckoning.
  return text + "\n" + ui.LangText("SPausaSubaPotencia", "Si quedan muchas sesiones sin colocar, suba la Potencia.");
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
  // Nothing is left to stop or skip while the end's messages are read.
  host.ShowButtons(RunButtons::Ended);
  // The run's time ends here: the questions of the end are no generating.
  run.GenerationClock.Stop();
  run.RingClock.Stop();
  // The end shows what the run leaves: every taught session counted, no
  // current one, the most memory the search held and the deepest it went
  // (what is held at the end, none once it has unwound, or the depth-1 review
  // pass, would say nothing of the run).
  host.SetLabel(GenerationLabel::TotalSessions, std::to_string(TaughtSessionCount(model, 0, model.LastSession)));
  host.SetLabel(GenerationLabel::CurrentSession, "0");
  host.SetLabel(GenerationLabel::Memory, std::to_string(static_cast<long long>(run.PeakSearchMemory) * 100));
  if (run.DeepestDepth > 0) host.SetLabel(GenerationLabel::Depth, std::to_string(run.DeepestDepth));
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
  ReportCoveredFreeTexts(model, run, ui);
  // A moving run that moved something asks to save as a placing run does.
  const bool moving = !IsPlacingMode(run.Mode);
  const int moved = moving ? MovedSessionCount(model, run) : 0;
  if (moving) ReportMoves(model, run, host, moved);
  // What the run placed is a solution not yet saved; the save at the
  // question below makes it the file's, and no later question asks again.
  model.SolutionExists = true;
  model.SolutionModified = true;
  if (run.Mode == GeneratorMode::PlaceAll || run.Mode == GeneratorMode::PlaceUnplaced || moved > 0) {
    if (ui.Ask(SolutionSaveQuestion(model, ui), Caption::Warning, Buttons::YesNo) == Answer::Yes) {
      host.SaveSolution();
    } else {
      run.SolutionDeclined = true;
    }
  }
  host.CloseWindow();
}

}  // namespace vestrado
