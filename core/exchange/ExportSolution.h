#pragma once
// The export of the solution in memory to the other product's tables: one
// row per session in the solution table Soluc.dbf, with the data tables
// beside it. The older generation receives copies of the working tables in
// the Export folder; the newer generation has its subject-name, group,
// teacher and room tables of the scratch folder refilled (its teachers only
// completed) and the solution table copied there. Nothing of the model
// changes.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

enum class ExportRoute { OlderGeneration, NewerGeneration };

// The explanation shown before an export, with the folder it writes in.
std::string ExportExplanation(const UserInterface& ui, ExportRoute route, const ProgramFolders& folders);
std::string ProcessFinishedText(const UserInterface& ui);
std::string ExportFailedText(const UserInterface& ui, const std::string& reason);

// The fields of the solution table for one session.
struct SolutionRow {
  std::string ASIG, PROF, CODGRUPO, TURNO, NIVEL, CURSO, GRUPO, AULA;
  int DIA = 0;
  double HORA = 0;
  double SESIONES = 0;
};
// The row of a session: the reassigned teacher, group and room before the
// planned ones, a chosen teacher or room for one still to be chosen; day
// and hour counted from 1 (hours .5 on the second half of an hour), both 0
// for an unplaced session; the length in hours. Indices outside their
// arrays give empty codes.
SolutionRow SolutionRowOf(const Model& model, const Session& session);

// Empties the table (open) and appends a row for every session from 0 to
// LastSession whose assignment index is not negative.
bool WriteSolutionRows(const Model& model, dbf::Table& soluc, std::string& error);

// The texts the export would change in the other product: those with
// letters that the code page of their foreign table lacks (written there as
// "?"), each as "text » as written", once. Empty for the older generation,
// which receives our own tables as they are.
std::vector<std::string> ExportNameChanges(ExportRoute route, DataModule& dm, const UserInterface& ui,
                                           int unmarkedCodePage = 1252);
// The question that lists them before anything is written.
std::string ExportNameChangesQuestion(const UserInterface& ui, const std::vector<std::string>& changes);

// The whole export of a route. The working subject-name, teacher, group,
// room and assignment tables are closed while it runs and opened again
// after it. Rows go into a foreign table in the code page its header names,
// or in unmarkedCodePage when it names none. No index file is written: every
// table written has its index flags cleared and the index file beside it
// removed. False, with the reason, when a table could not be read or
// written; the newer generation's tables are then as they were.
bool ExportTables(ExportRoute route, DataModule& dm, const Model& model, const UserInterface& ui,
                  std::string& error, int unmarkedCodePage = 1252);

}  // namespace vestrado
