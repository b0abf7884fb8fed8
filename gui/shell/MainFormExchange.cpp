// The exchange commands of the main window: the imports from the other
// school-management products and the exports of the solution to them. The
// tables are the core's work; the window asks, closes and opens its frames,
// and shows the progress and the outcome.
#include <QAction>

#include "core/base/UserInterface.h"
#include "core/exchange/ExchangeFolders.h"
#include "core/exchange/ExportSolution.h"
#include "core/exchange/ImportFrame.h"
#include "core/files/DataFileCommands.h"
#include "core/model/Model.h"
#include "gui/shell/MainForm.h"

namespace vestrado {

void TMainForm::MImportardatosEscolmatClick() { RunImport(ImportRoute::NewerGeneration); }
void TMainForm::MImportarDatosTavorin0Click() { RunImport(ImportRoute::GroupOrganiser); }
void TMainForm::MImportarDatosEscolmatX10Click() { RunImport(ImportRoute::OlderGeneration); }
void TMainForm::Exportar2Click() { RunExport(ExportRoute::NewerGeneration); }
void TMainForm::ExportarClick() { RunExport(ExportRoute::OlderGeneration); }

bool TMainForm::Explain(const std::string& explanation, const std::vector<std::filesystem::path>& tables,
                        int& codePage) {
  const std::vector<std::string> unmarked = UnmarkedTables(tables);
  if (unmarked.empty()) {
    codePage = CodePageOfAnswer(Answer::Yes);
    return ui_.Message(explanation, Caption::Information, Buttons::OkCancel) != Answer::Cancel;
  }
  // Tables that do not say their code page: the user says it, Windows-1252 by default.
  const Answer answer =
      ui_.Message(explanation + "\n\n" + UnmarkedQuestion(ui_, unmarked), Caption::Information, Buttons::YesNoCancel);
  codePage = CodePageOfAnswer(answer);
  return answer != Answer::Cancel;
}

void TMainForm::RunImport(ImportRoute route) {
  DataModule* dm = services_.Data();
  if (!modelReady_ || dm == nullptr) return;
  WorkGuard command(work_);
  if (model_.DataModified) {
    const Answer answer = ui_.Ask(DataSaveQuestion(ui_, dataFileBaseName_), Caption::Warning, Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return;
    // A failed save stops the import, so that the data are not thrown away unsaved.
    if (answer == Answer::Yes && !services_.WriteDataFile(model_)) return;
  }
  if (!CloseFramesQuietly()) return;
  int codePage = 0;
  if (!Explain(ImportExplanation(ui_, route, dm->Folders()), ImportTablesPresent(route, dm->Folders()), codePage)) {
    return;
  }

  ui_.SetStatusText(0, ImportingText(ui_));
  std::string message;
  bool imported = false;
  {
    BusyCursor busy(ui_);
    imported = ImportTables(route, *dm, model_, ui_, message, codePage);
  }
  if (!imported) {
    // The data set, its name and the working tables are as they were (or
    // the message names the tables that could not be put back).
    ui_.SetStatusText(0, "");
    ui_.Message(message, Caption::Attention, Buttons::Ok);
    return;
  }
  EmptyModelForImport(model_);
  // A data set of its own: the views show its whole day.
  services_.ShowEveryHourInCellLayouts(model_.HoursPerDay);
  UpdateCaption();
  ui_.SetStatusText(0, "");
  // The data frame builds the model from the imported tables.
  ShowDataFrame(1);
  SetItemEnabled(QStringLiteral("MSoluciones"), false);
  SetItemEnabled(QStringLiteral("MExportar"), false);
}

void TMainForm::RunExport(ExportRoute route) {
  DataModule* dm = services_.Data();
  // The items are enabled only while a solution frame shows a solution.
  if (!modelReady_ || dm == nullptr || !model_.SolutionExists) return;
  WorkGuard command(work_);
  int codePage = 0;
  if (!Explain(ExportExplanation(ui_, route, dm->Folders()), ExportTablesPresent(route, dm->Folders()), codePage)) {
    return;
  }
  // Names the other product's tables cannot hold are shown before anything is written.
  const std::vector<std::string> changes = ExportNameChanges(route, *dm, ui_, codePage);
  if (!changes.empty() &&
      ui_.Ask(ExportNameChangesQuestion(ui_, changes), Caption::Warning, Buttons::YesNo) != Answer::Yes) {
    return;
  }
  std::string error;
  bool exported = false;
  {
    BusyCursor busy(ui_);
    exported = ExportTables(route, *dm, model_, ui_, error, codePage);
  }
  if (!exported) {
    ui_.Message(ExportFailedText(ui_, error), Caption::Attention, Buttons::Ok);
    return;
  }
  ui_.Message(ProcessFinishedText(ui_), Caption::Information, Buttons::Ok);
}

}  // namespace vestrado
