// The saved states of the main window: saving the current data and
// solution as the next numbered state, and the dialog of the earlier states
// with their recovery. The files and their numbering are the core's; the
// window asks the questions, closes and opens the frames and keeps its
// caption.
#include <QAction>
#include <QDialog>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFileCommands.h"
#include "core/files/SavedStates.h"
#include "core/files/SolutionCommands.h"
#include "core/model/Model.h"
#include "gui/shell/FormEstados.h"
#include "gui/shell/MainForm.h"
#include "gui/shell/NativePaths.h"
#include "gui/shell/ShellRules.h"

namespace vestrado {

int TMainForm::RunModal(QDialog& dialog) { return modalRunner_ ? modalRunner_(dialog) : dialog.exec(); }

void TMainForm::MSalvarestadoactualClick() { SaveState(model_); }

void TMainForm::SaveState(Model& timetable) {
  if (!modelReady_ || !timetable.DataLoaded) return;
  WorkGuard command(work_);
  StateWriters writers;
  writers.data = [this](Model& m, const std::string& path) { return services_.WriteDataFileAt(m, path); };
  writers.solution = [this](Model& m, const std::string& path) { return services_.WriteSolutionFileAt(m, path); };
  SaveCurrentState(timetable, ui_, writers);
}

void TMainForm::MRecuperarEstadosAnterioresClick() {
  if (!modelReady_) return;
  WorkGuard command(work_);
  TFormEstados dialog(this, model_.DataPath, ui_, [this](int number) { RecoverState(number); });
  services_.TranslateForm(&dialog);
  RunModal(dialog);
}

void TMainForm::RecoverState(int number) {
  if (!modelReady_) return;
  WorkGuard command(work_);
  // A state that went meanwhile changes nothing: no question, no frame closed.
  if (!FindStateFile(model_.DataPath, 'Q', number)) return;
  if (model_.DataModified) {
    const std::string question = DataSaveQuestion(ui_, AnsiPath(PathBaseName(model_.DataPath)));
    const Answer answer = ui_.Ask(question, Caption::Warning, Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return;
    // Data that the user wanted saved and that could not be are not replaced.
    if (answer == Answer::Yes && !services_.WriteDataFile(model_)) return;
  }
  if (SolutionNeedsSaving(model_)) {
    const std::string question = SolutionSaveQuestion(model_, ui_);
    if (ui_.Ask(question, Caption::Warning, Buttons::YesNo) == Answer::Yes) {
      if (!services_.WriteSolutionFile(model_)) return;
    }
    // Answered: closing the solution frames does not ask again.
    model_.SolutionModified = false;
  }
  if (!CloseFramesQuietly()) return;

  DataFileReadResult dataRead;
  if (!ReadStateData(model_, ui_, number, &dataRead)) {
    UpdateCaption();
    return;
  }
  services_.DataFileRead(model_, fonts_, dataRead);
  // What is in memory now differs from the data file of this name.
  model_.DataModified = true;
  Action(QStringLiteral("MReorganizarAutomat"))->setChecked(model_.AutoReorganise);
  ShowDataFontInBoxes();
  UpdateCaption();
  ShowDataFrame(0);
  ApplyDataFont();
  SetItemEnabled(QStringLiteral("MSoluciones"), false);
  SetItemEnabled(QStringLiteral("MExportar"), false);

  SolutionReadResult solutionRead;
  if (ReadStateSolution(model_, ui_, number, &solutionRead, services_.SolutionHooks()) != StateSolutionRead::Read) {
    return;
  }
  services_.SolutionFileRead(solutionRead);
  UpdateCaption();
  NewSolutionFrame();
}

}  // namespace vestrado
