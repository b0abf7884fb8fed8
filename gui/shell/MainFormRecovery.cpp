// The start after a run that did not end in order (a crash, a power cut):
// the leftovers of an interrupted save go, and the autosave copy that is
// newer than its school's file is offered back.
#include "core/base/UserInterface.h"
#include "core/files/BackupRecovery.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionNames.h"
#include "core/base/Paths.h"
#include "core/model/Model.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

void TMainForm::RecoverAfterCrash() {
  const auto removed = services_.RemoveInterruptedSaves(model_.DataFolder);
  if (!removed.empty()) {
    ui_.SetStatusText(0, ui_.LangText("STemporalesBorrados",
                                      "Se han borrado los archivos temporales que dej\xF3 una escritura interrumpida."));
  }
  const std::vector<BackupOffer> offers = services_.PendingBackups();
  services_.RemoveStaleBackups();
  // One data set at a time: the first copy accepted is loaded; the copies
  // after it are offered at the next start.
  for (const BackupOffer& offer : offers) {
    if (ui_.Ask(BackupOfferQuestion(ui_, offer), Caption::Warning, Buttons::YesNo) != Answer::Yes) {
      services_.DeclineBackup(offer);
      continue;
    }
    RecoverBackup(offer);
    return;
  }
}

void TMainForm::RecoverBackup(const BackupOffer& offer) {
  WorkGuard command(work_);
  // Read under the school's name: its configuration applies, and a save
  // writes the school's file.
  model_.DataPath = offer.schoolData;
  DataFileReadResult result;
  if (!ReadDataFile(model_, ui_, offer.backupData, &result)) {
    model_.DataPath.clear();
    return;
  }
  ShowDataRead(result);
  model_.DataModified = !offer.dataAsSchool;
  services_.AdoptBackup(offer);
  if (offer.backupSolution.empty()) return;
  SolutionReadResult solution;
  if (!ReadSolutionFile(model_, ui_, offer.backupSolution, &solution, services_.SolutionHooks())) return;
  services_.SolutionFileRead(solution);
  // Saved under the school's solution; one that was never named stays ".R##".
  const bool named = CheckSolutionName(offer.schoolSolution, BaseNameOf(offer.schoolData)) == SolutionNameCheck::Ok;
  model_.SolutionPath = named ? offer.schoolSolution : NewSolutionPath(offer.schoolData);
  model_.SolutionModified = true;
  UpdateCaption();
  NewSolutionFrame();
}

}  // namespace vestrado
