/*
 * Builds the texts shown around an import and runs the import's shared steps. ImportTables first
 * checks that the route's folder holds some of its tables. It then lets StageImport build the
 * replacements in an ExchangeStage over the scratch folder, releases the working tables, commits
 * the stage and reopens whatever it closed. EmptyModelForImport resets the model as for a new data
 * set. ReadWorkingTablesIntoModel loads whatever the working tables hold, so it reflects an import
 * only after ImportTables has succeeded.
 */
#include "core/exchange/ImportFrame.h"

#include "core/base/SafeFormat.h"
#include "core/exchange/ExchangeFolders.h"
#include "core/exchange/ExchangeStage.h"
#include "core/files/DataFilePaths.h"
#include "core/model/AssignmentKeys.h"
#include "core/tables/Transfer.h"
#include "core/tables/TransferChecks.h"

namespace vestrado {

namespace {

// Each route's text comes from the language table, with the built-in text as fallback.
std::string RouteExplanation(const UserInterface& ui, ImportRoute route) {
  switch (route) {
    case ImportRoute::OlderGeneration:
      return ui.LangText("SImportarX10",
                         "Se cargar\xE1n los datos existentes en los archivos DBase\n"
                         "del directorio IMPORT (hijo del directorio del programa)\n"
                         "Se usar\xE1n los siguientes archivos:\n"
                         "NomAsg - Nombres de asignaturas\n"
                         "Prof   - Profesores\n"
                         "Grup   - Grupos\n"
                         "Aula   - Aulas\n"
                         "Asig   - Asignaturas\n"
                         "La integridad de los datos es responsabilidad del usuario.");
    case ImportRoute::NewerGeneration:
      return ui.LangText("SImportar",
                         "Se cargar\xE1n los datos existentes en los archivos DBase\n"
                         "del directorio C:QTEMP\n"
                         "Se usar\xE1n los siguientes archivos:\n"
                         "Asignomt - Nombres de asignaturas\n"
                         "Proft   - Profesores\n"
                         "Grupost   - Grupos\n"
                         "Aulat   - Aulas\n"
                         "Asigt   - Asignaturas\n"
                         "La integridad de los datos es responsabilidad del usuario.");
    case ImportRoute::GroupOrganiser:
      return ui.LangText("SImportarTavorin",
                         "Se cargar\xE1n los datos existentes en los archivos DBase\n"
                         "del directorio C:QTEMP\n"
                         "Se usar\xE1n los siguientes archivos:\n"
                         "Asignomt - Nombres de asignaturas\n"
                         "Proft   - Profesores\n"
                         "Grupost   - Grupos\n"
                         "Aulat   - Aulas\n"
                         "Asigcurt   - Asignaturas en cada curso\n"
                         "Tipgrup   - Asignaturas de cada grupo\n"
                         "Conex   - Conexiones\n");
  }
  // Reached only with a value outside the three enumerators; the caller then gets just the folder
  // line.
  return {};
}

}  // namespace

std::string ImportExplanation(const UserInterface& ui, ImportRoute route, const ProgramFolders& folders) {
  // The route's text goes through WithoutOldFolderLine before the line from FolderLine is
  // appended; that line is built from the folder the route actually reads.
  std::string text = WithoutOldFolderLine(RouteExplanation(ui, route));
  // Makes the folder line start on its own line; an empty text gets no newline, so the result is
  // then just the folder line.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + FolderLine(ui, ImportFolderOf(route, folders));
}

std::string ImportingText(const UserInterface& ui) { return ui.LangText("SImportando", "Importando"); }

std::string ImportRefusedText(const UserInterface& ui, const std::string& reason) {
  return ui.LangText("SImportNoHecha", "No se han importado los datos; no se ha cambiado nada.") + "\n" + reason;
}

bool ImportTables(ImportRoute route, DataModule& dm, const Model& model, const UserInterface& ui,
                  std::string& message, int unmarkedCodePage) {
  // A folder holding none of the route's tables is refused before any stage is created, so nothing
  // is touched.
  if (!AnyRows(ImportTablesPresent(route, dm.Folders()))) {
    message = NoTablesText(ui, ImportFolderOf(route, dm.Folders()));
    return false;
  }
  // Staged tables are built in the scratch folder, and nothing outside the stage changes until
  // Commit.
  ExchangeStage stage(dm.Folders().Scratch());
  stage.SetUnmarkedCodePage(unmarkedCodePage);
  ImportJob job{dm, model, ui, stage, unmarkedCodePage, {}};
  // On refusal the route has already put its reason in job.error, and the working tables are
  // unchanged because nothing was committed.
  if (!StageImport(route, job)) {
    message = ImportRefusedText(ui, job.error);
    return false;
  }
  std::vector<dbf::Table*> closed;
  std::string error, left;
  // The working tables are closed before the stage replaces their files, and Commit runs only if
  // every one was released. left receives the tables that Commit could not restore.
  const bool ok = ReleaseWorkingTables(dm, stage.Targets(), closed, error) && stage.Commit(error, &left);
  // Reopened whether the release or the commit succeeded or not, so the data module has its tables
  // again in every case.
  ReopenTables(closed);
  if (ok) return true;
  // An empty left means the working tables are as they were, so the plain refusal text applies;
  // otherwise the message names the tables left changed.
  if (left.empty()) {
    message = ImportRefusedText(ui, error);
  } else {
    const char* fallback = "La importaci\xF3n ha fallado y no se han podido restaurar estas tablas: %s.";
    // The translated pattern and the fallback both go to SafeFormat with left as the only
    // argument, and the underlying error follows on its own line.
    message = SafeFormat(ui.LangText("SImportParcial", fallback), fallback, {left}) + "\n" + error;
  }
  return false;
}

void EmptyModelForImport(Model& m) {
  // The data and solution paths of a new, unnamed data set in DataFolder.
  const DataPaths paths = NewDataSetPaths(m.DataFolder);
  m.DataPath = paths.dataPath;
  m.SolutionPath = paths.solutionPath;
  m.ErrorsPresent = false;
  FreeGrids(m);
  ResetModel(m);
  ClearSessions(m, true);
  m.HalfHourMode = 0;
  // DataLoaded is set although the model is empty, because the imported tables are read into it
  // next.
  m.DataLoaded = true;
  m.EarlierWeek = {};
  m.SolutionExists = m.SolutionModified = m.SessionsUpToDate = false;
  m.DataModified = true;
}

bool ReadWorkingTablesIntoModel(DataModule& dm, Model& model, UserInterface& ui, std::string& error) {
  NoDataFrame frame;
  ValidationCommitChecks checks(model, dm.TablaErrores, ui);
  TransferContext ctx{dm, model, ui, frame, checks, {}};
  // The checks stay off for all five commits and are turned back on before AsignaClav, whatever
  // the commits return.
  model.ChecksEnabled = false;
  // Each commit runs even after an earlier one failed, because ok stands on the right of &&.
  // Names, teachers, groups and rooms come before the assignments, whose rows refer to them.
  bool ok = CommitSubjectNamesTable(ctx);
  ok = CommitTeachersTable(ctx) && ok;
  ok = CommitGroupsTable(ctx) && ok;
  ok = CommitRoomsTable(ctx) && ok;
  ok = CommitAssignmentsTable(ctx) && ok;
  model.ChecksEnabled = true;
  // The assignments' commit has built them; nothing is done twice.
  ok = AsignaClav(model, ui) && ok;
  // The reason is taken from the shared context, where the commits record it.
  if (!ok) error = ctx.error;
  return ok;
}

}  // namespace vestrado
