// Starting a run: Generar, the start of a new solution and the preparation
// of a run on the solution in memory.

#include <cstring>

#include "core/base/SafeFormat.h"
#include "core/files/SolutionCommands.h"
#include "core/files/SolutionNames.h"
#include "core/generation/RunModes.h"
#include "core/model/Apila.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Numerar.h"
#include "core/model/Regenerate.h"
#include "core/model/SolutionInvariants.h"

namespace vestrado {

namespace {

const char kNoOccupancy[] = "No se puede generar: %s no tiene ocupaci\xF3n de la semana.";

// Every teacher, group and room needs its occupancy over the week before a
// run: one without it would read as free and take clashing sessions.
bool OccupanciesCoverTheWeek(const Model& model, UserInterface& ui) {
  const std::string missing = EntityWithoutOccupancy(model);
  if (missing.empty()) return true;
  ui.Message(SafeFormat(ui.LangText("SSinOcupacion", kNoOccupancy), kNoOccupancy, {missing}), Caption::Attention,
             Buttons::Ok);
  return false;
}

}  // namespace

void StartOrContinueRun(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services) {
  host.ShowButtons(RunButtons::Running);
  const bool continuing = run.StartPressed(model.LastSession);
  StartOrContinueAfterPress(model, run, host, services, continuing);
}

void StartOrContinueAfterPress(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services,
                               bool continuing) {
  run.Cache.Clear();  // the data may have been edited while the run waited
  // A full run lays the whole timetable anew: every text it covers is its doing.
  if (!continuing) {
    run.FreeTextsCoveredAtStart =
        run.Mode == GeneratorMode::PlaceAll ? std::vector<int>{} : CoveredFreeTextIndices(model);
  }
  if (!continuing && !OccupanciesCoverTheWeek(model, host.Ui())) {
    run.RunState = RunContinue;
    host.ShowButtons(RunButtons::Waiting);
    host.CloseWindow();
    return;
  }
  if (run.Mode == GeneratorMode::PlaceAll) {
    if (continuing) {
      RunPlaceAll(model, run, host);
    } else {
      StartPlaceAll(model, run, host, services);
    }
    return;
  }
  if (!continuing && !PrepareRegeneration(model, run, host, services)) {
    host.CloseWindow();
    return;
  }
  if (!continuing) {
    run.StartSlotsBefore.clear();
    for (int i = 0; i <= model.LastSession; ++i) run.StartSlotsBefore.push_back(model.SessionAt(i)->startSlot);
  }
  switch (run.Mode) {
    case GeneratorMode::PlaceUnplaced: RunPlaceUnplaced(model, run, host); break;
    case GeneratorMode::PlaceEdited: RunPlaceEdited(model, run, host, model.CurrentSession); break;
    case GeneratorMode::PlaceDisplaced: RunPlaceDisplaced(model, run, host); break;
    case GeneratorMode::MoveBreaking: RunMoveBreaking(model, run, host); break;
    case GeneratorMode::MoveMarked: RunMoveMarked(model, run, host); break;
    case GeneratorMode::MoveEdited: RunMoveEdited(model, run, host, model.CurrentSession); break;
    case GeneratorMode::PlaceAll: break;
  }
}

void StartPlaceAll(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services) {
  UserInterface& ui = host.Ui();
  if (SolutionNeedsSaving(model)) {
    const Answer answer = ui.Ask(SolutionSaveQuestion(model, ui), Caption::Warning, Buttons::YesNoCancel);
    if (answer == Answer::Yes) host.SaveSolution();
    // A save that was cancelled (no name chosen for a new solution) or
    // failed leaves the solution modified: the run must not replace it.
    if (answer == Answer::Cancel || (answer == Answer::Yes && model.SolutionModified)) {
      run.RunState = RunContinue;
      host.ShowButtons(RunButtons::Waiting);
      return;
    }
  }
  run.RegenerationRun = false;
  run.ReviewPassActive = false;
  model.SolutionPath = NewSolutionPath(model.DataPath);
  model.SolutionExists = true;
  host.UpdateCaption();
  if (model.HalfHourMode) {
    run.Settings.ContigMax = 2;
    run.Settings.ContigMin = 0;
  }
  model.AssignmentKeysStale = true;
  if (!AsignaClav(model, ui)) {
    // Nothing was started: the window waits again, and a later Generar
    // starts afresh instead of continuing a run that never began.
    run.RunState = RunContinue;
    host.ShowButtons(RunButtons::Waiting);
    return;
  }
  model.AssignmentKeysStale = false;
  ErrorSink* errors = services.errors;
  DataValidation* validation = services.validation;
  if (errors == nullptr || validation == nullptr) {
    host.CloseWindow();
    return;
  }
  const GenerationChecks checks{*errors, *validation, run.FullGeneration};
  if (!Numerar(model, ui, checks)) {
    host.CloseWindow();
    host.ShowDataErrors();
    return;
  }
  if (!Apila(model, ui)) {
    host.CloseWindow();
    return;
  }
  model.SessionsUpToDate = true;
  run.RunIndex = model.LastSession;
  RunPlaceAll(model, run, host);
  model.AssignmentKeysStale = true;
}

bool PrepareRegeneration(Model& model, GeneratorRun& run, GenerationHost& host, const RunServices& services) {
  UserInterface& ui = host.Ui();
  run.RegenerationRun = true;
  if (!model.SolutionExists) {
    ui.Notify(ui.LangText("SNoHaySoluc", "No hay soluci\xF3n en memoria."), Caption::Attention);
    return false;
  }
  if (model.AssignmentCount < 1) {
    ui.Notify(ui.LangText("SNoHayAsig", "No hay asignaturas para colocar."), Caption::Attention);
    return false;
  }
  if (run.Mode == GeneratorMode::PlaceUnplaced || run.Mode == GeneratorMode::PlaceAll) {
    bool freeTexts = false;
    for (const FreeText& t : model.FreeTexts) freeTexts = freeTexts || t.slot != -1;
    if (freeTexts) {
      const Answer answer =
          ui.Ask(ui.LangText("SHayTextosLibres", "Esta soluci\xF3n contiene textos libres. \xBF" "Conservarlos?"),
                 Caption::Warning, Buttons::YesNoCancel);
      if (answer == Answer::Cancel) return false;
      if (answer == Answer::No) {
        for (FreeText& t : model.FreeTexts) {
          std::memset(&t, 0, sizeof t);
          t.slot = -1;
        }
      }
    }
  }
  bool ok = false;
  const bool autoReorganise = model.AutoReorganise;
  model.AutoReorganise = false;
  if (services.regenerate) {
    ok = services.regenerate(model, ui);
  } else if (services.errors != nullptr && services.validation != nullptr) {
    ok = Regenerate(model, ui, GenerationChecks{*services.errors, *services.validation, false});
  }
  model.AutoReorganise = autoReorganise;
  return ok;
}

}  // namespace vestrado
