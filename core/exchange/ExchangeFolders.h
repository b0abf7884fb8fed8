#pragma once
// Where each exchange route finds the other products' tables, which of them
// are there, and which of those name no code page, so that the user can be
// shown the real folder and asked how to read unmarked texts.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/tables/ProgramFolders.h"

namespace vestrado {

enum class ImportRoute;
enum class ExportRoute;

// The folder a route reads or writes the other product's tables in.
std::filesystem::path ImportFolderOf(ImportRoute route, const ProgramFolders& folders);
std::filesystem::path ExportFolderOf(ExportRoute route, const ProgramFolders& folders);

// The files of the route's tables that are present in its folder (as found,
// without regard to letter case): for an import the tables it reads first
// (any of them is enough to import), for an export the tables it rewrites.
std::vector<std::filesystem::path> ImportTablesPresent(ImportRoute route, const ProgramFolders& folders);
std::vector<std::filesystem::path> ExportTablesPresent(ExportRoute route, const ProgramFolders& folders);

// The names of the files among these whose header names no code page.
std::vector<std::string> UnmarkedTables(const std::vector<std::filesystem::path>& files);

// The line that names the folder, for the explanations.
// The explanation of a language file without its lines that name the
// exchange folder as it was on the other system ("del directorio C:QTEMP",
// "del directorio IMPORT"): the folder line names the real one.
std::string WithoutOldFolderLine(const std::string& text);

std::string FolderLine(const UserInterface& ui, const std::filesystem::path& folder);
// The question added to an explanation when some tables name no code page:
// Yes reads and writes them as Windows-1252, No as MS-DOS 850.
std::string UnmarkedQuestion(const UserInterface& ui, const std::vector<std::string>& tables);
// The code page of the answer to that question (Yes 1252, No 850).
int CodePageOfAnswer(Answer answer);
// True when one of the tables holds a live row, or cannot be read.
bool AnyRows(const std::vector<std::filesystem::path>& files);
// The refusal of an import whose folder holds none of its tables with rows.
std::string NoTablesText(const UserInterface& ui, const std::filesystem::path& folder);

}  // namespace vestrado
