#pragma once
// The steps that the three imports share, apart from the window's own
// (questions, frames, caption, status bar): the route's tables built and
// put in place of the working tables, the model emptied as for a new,
// unnamed data set, and the working tables read into it.

#include <string>

#include "core/base/UserInterface.h"
#include "core/exchange/ImportRoutes.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

// The explanation shown before an import starts, with the folder it reads.
std::string ImportExplanation(const UserInterface& ui, ImportRoute route, const ProgramFolders& folders);
// The status text while an import runs.
std::string ImportingText(const UserInterface& ui);
// The message of a refused import: what was wrong, and that nothing changed.
std::string ImportRefusedText(const UserInterface& ui, const std::string& reason);

// Reads and checks the route's foreign tables and, only when all of them are
// sound, puts the new tables in place of the working ones (and writes the
// group organiser's connection numbers); texts of tables that name no code
// page are taken in unmarkedCodePage. False, with the message to show, when
// anything was refused or the folder holds none of the route's tables: the
// tables are then as they were, or the message names those left changed.
bool ImportTables(ImportRoute route, DataModule& dm, const Model& model, const UserInterface& ui,
                  std::string& message, int unmarkedCodePage = 1252);

// The model emptied for the imported data: an unnamed data set ("anonimo" in
// DataFolder), no solution, no half-hour mode, marked modified. The days,
// hours, breaks and teacher limits stay.
void EmptyModelForImport(Model& model);

// Reads the working subject-name, teacher, group and room tables and the
// assignments into the model with the checks off, then builds the
// assignment keys. The data window's import mode does the same; this
// stands in for it while the window does not.
bool ReadWorkingTablesIntoModel(DataModule& dm, Model& model, UserInterface& ui, std::string& error);

}  // namespace vestrado
