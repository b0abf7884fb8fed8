#pragma once
// The start-up re-creation of the working tables: every working table of the
// program folder is deleted and created again empty, the four staging twins
// are made through the scratch folder, and the Import folder receives the
// copies of the exchange tables that it lacks.

#include <string>

#include "core/dbf/Database.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

// database is the working database on folders.program. Stops at the first
// failure and gives its reason; the tables must all be closed.
bool CreateWorkingTables(dbf::Database& database, const ProgramFolders& folders, std::string& error);

// Deletes every file of folder whose name equals name without regard to case.
bool DeleteFilesNoCase(const std::filesystem::path& folder, const std::string& name, std::string& error);

}  // namespace vestrado
