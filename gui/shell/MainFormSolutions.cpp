// The solution commands of the main window: new solution, open, save and
// save as, with their dialogs and questions. The naming rules, the reading
// and the writing are the core's; the window closes and opens the solution
// frames and keeps its caption.
#include "core/base/UserInterface.h"
#include "core/files/SolutionCommands.h"
#include "core/files/SolutionNames.h"
#include "core/model/Model.h"
#include "gui/common/Text.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/NativePaths.h"
#include "gui/shell/ShellRules.h"

namespace vestrado {

QString TMainForm::SolutionFilter() const {
  const std::string description = ui_.LangText("SArchiSoluc", "Archivos de soluciones de Vestrado");
  return FromAnsi(SolutionDialogFilter(description, AnsiPath(PathBaseName(model_.DataPath))));
}

bool TMainForm::CloseSolutionFrames() {
  model_.ChecksEnabled = false;
  const bool allClosed = CloseEverySolutionFrame();
  model_.ChecksEnabled = true;
  return allClosed;
}

void TMainForm::NuevaSolucClick() {
  // A solution is built from a data set.
  if (!modelReady_ || !model_.DataLoaded || !services_.NewSolutionsAvailable()) return;
  WorkGuard command(work_);
  if (!SaveModifiedSolution(model_, ui_, true)) return;
  if (!CloseSolutionFrames()) return;
  ClearSessions(model_, true);
  switch (services_.BuildNewSolution(model_)) {
    case ShellServices::NewSolutionBuild::Built:
      break;
    case ShellServices::NewSolutionBuild::OrderFailed:
      // The errors that stopped it are in the data frame's error pane.
      model_.SolutionExists = false;
      ShowDataFrame(0);
      return;
    case ShellServices::NewSolutionBuild::StackFailed:
    case ShellServices::NewSolutionBuild::Unavailable:
      model_.SolutionExists = false;
      return;
  }
  NameNewSolution(model_, ui_);
  UpdateCaption();
  NewSolutionFrame();
}

void TMainForm::MAbrirSolClick() {
  // A solution file is read against the data set in memory.
  if (!modelReady_ || !model_.DataLoaded) return;
  WorkGuard command(work_);
  if (!SaveModifiedSolution(model_, ui_, false)) return;
  if (!CloseSolutionFrames()) return;
  FileDialogRequest request = DialogIn(model_.DataFolder);
  request.windowsFilter = SolutionFilter();
  const QString chosen = dialogs_->OpenFileName(this, request);
  if (chosen.isEmpty()) return;
  SolutionReadResult result;
  const bool read = OpenSolution(model_, ui_, NativePath(chosen), &result, services_.SolutionHooks());
  if (read) services_.SolutionFileRead(result);
  UpdateCaption();
  if (read) NewSolutionFrame();
}

void TMainForm::MSalvarSolClick() {
  if (!modelReady_ || !model_.SolutionExists) return;
  WorkGuard command(work_);
  if (SaveSolution(model_, ui_) == SolutionSaveOutcome::NeedsName) MSalvarSolComoClick();
}

void TMainForm::MSalvarSolComoClick() {
  if (!modelReady_ || !model_.SolutionExists) return;
  WorkGuard command(work_);
  FileDialogRequest request = DialogIn(model_.DataFolder);
  request.windowsFilter = SolutionFilter();
  request.fileName = ShownPath(SolutionSaveProposal(PathBaseName(model_.DataPath), model_.SolutionPath));
  const QString chosen = dialogs_->SaveFileName(this, request);
  if (chosen.isEmpty()) return;
  if (SaveSolutionAs(model_, ui_, NativePath(chosen))) UpdateCaption();
}

}  // namespace vestrado
