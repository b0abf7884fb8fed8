/*
 * Finds, per exchange route, the folder of the other product's tables, which expected tables are
 * there, and which of them name no code page. It also builds the texts about the folder, the
 * code-page question and an empty import. Lookups are case-insensitive and keep the order of each
 * route's list.
 */
#include "core/exchange/ExchangeFolders.h"

#include <cctype>
#include <fstream>

#include "core/base/CodePage.h"
#include "core/base/SafeFormat.h"
#include "core/dbf/Database.h"
#include "core/dbf/DbfFormat.h"
#include "core/dbf/TableData.h"
#include "core/exchange/ExchangeStage.h"
#include "core/exchange/ExportSolution.h"
#include "core/exchange/ImportRoutes.h"

namespace vestrado {
namespace {

constexpr int WindowsCodePage = 1252;
constexpr int DosCodePage = 850;

std::vector<const char*> ImportTableNames(ImportRoute route) {
  switch (route) {
    // The group organiser's last three names must stay after its first four, because
    // ImportTablesPresent cuts the list to four.
    case ImportRoute::OlderGeneration: return {"nomasg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "ASIG.DBF"};
    case ImportRoute::NewerGeneration: return {"AsigNomt.DBF", "GRUPOST.DBF", "proft.DBF", "AULAT.DBF", "ASIGT.DBF"};
    case ImportRoute::GroupOrganiser:
      return {"AsigNomt.DBF", "GRUPOST.DBF", "proft.DBF", "AULAT.DBF", "TIPGRUP.DBF", "CONEX.DBF", "ASIGCURT.DBF"};
  }
  return {};
}

std::vector<std::filesystem::path> Present(const std::filesystem::path& folder, const std::vector<const char*>& names) {
  std::vector<std::filesystem::path> files;
  for (const char* name : names) {
    if (auto file = FindExchangeFile(folder, name)) files.push_back(std::move(*file));
  }
  return files;
}

}  // namespace

std::filesystem::path ImportFolderOf(ImportRoute route, const ProgramFolders& folders) {
  // Only the older route uses the import and export folders; every other route shares the scratch
  // folder.
  return route == ImportRoute::OlderGeneration ? folders.Import() : folders.Scratch();
}

std::filesystem::path ExportFolderOf(ExportRoute route, const ProgramFolders& folders) {
  return route == ExportRoute::OlderGeneration ? folders.Export() : folders.Scratch();
}

std::vector<std::filesystem::path> ImportTablesPresent(ImportRoute route, const ProgramFolders& folders) {
  std::vector<const char*> names = ImportTableNames(route);
  // The group organiser's connections and hours are read only with its group types.
  if (route == ImportRoute::GroupOrganiser && !FindExchangeFile(folders.Scratch(), "TIPGRUP.DBF")) names.resize(4);
  return Present(ImportFolderOf(route, folders), names);
}

std::vector<std::filesystem::path> ExportTablesPresent(ExportRoute route, const ProgramFolders& folders) {
  if (route == ExportRoute::OlderGeneration) return {};  // copies of our own tables
  return Present(folders.Scratch(), {"AsigNomt.DBF", "GRUPOST.DBF", "proft.DBF", "AULAT.DBF"});
}

std::vector<std::string> UnmarkedTables(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    // Only the header up to the code-page byte is read. A mark that CodePageOfMark maps to 0 names
    // no code page.
    char head[dbf::kCodePageByte + 1] = {};
    if (!in.read(head, sizeof head)) continue;  // the reading of the table will say what is wrong
    if (dbf::CodePageOfMark(static_cast<std::uint8_t>(head[dbf::kCodePageByte])) == 0) {
      names.push_back(file.filename().string());
    }
  }
  return names;
}

namespace {

// The older texts name the folder of the older route as the word "IMPORT"
// in capitals.
bool NamesImportFolder(const std::string& line) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  // Case-sensitive, and a letter on either side rejects a hit, so "IMPORTAR" does not count but
  // "C:\IMPORT\" does. Each search restarts one past the last hit.
  for (std::size_t at = line.find("IMPORT"); at != std::string::npos; at = line.find("IMPORT", at + 1)) {
    const std::size_t end = at + 6;
    if ((at == 0 || !letter(line[at - 1])) && (end == line.size() || !letter(line[end]))) return true;
  }
  return false;
}

}  // namespace

std::string WithoutOldFolderLine(const std::string& text) {
  std::string kept;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(start, end - start);
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A line is dropped if it holds QTEMP in any case or names IMPORT. Kept lines keep their
    // newline except the last, so lines a, QTEMP, b give a and b joined by one newline.
    if (upper.find("QTEMP") == std::string::npos && !NamesImportFolder(line)) kept += line + (last ? "" : "\n");
    start = end + 1;
  }
  return kept;
}

std::string FolderLine(const UserInterface& ui, const std::filesystem::path& folder) {
  const char* fallback = "Carpeta: %s";
  // The path is turned from UTF-8 into Windows-1252 to match the language texts, whose accented
  // letters are Windows-1252 bytes.
  return SafeFormat(ui.LangText("SCarpetaIntercambio", fallback), fallback, {Utf8ToCp1252(folder.string())});
}

std::string UnmarkedQuestion(const UserInterface& ui, const std::vector<std::string>& tables) {
  std::string list;
  for (const std::string& t : tables) list += (list.empty() ? "" : ", ") + Utf8ToCp1252(t);
  const char* fallback =
      "Las tablas %s no indican su p\xE1gina de c\xF3" "digos.\n"
      "\xBFSus textos est\xE1n en Windows-1252 (S\xED) o en MS-DOS 850 (No)?";
  return SafeFormat(ui.LangText("STablasSinPagina", fallback), fallback, {list});
}

// Any answer other than No, Yes included, gives 1252.
int CodePageOfAnswer(Answer answer) { return answer == Answer::No ? DosCodePage : WindowsCodePage; }

bool AnyRows(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    std::string error;
    const auto data = dbf::TableData::Load(file, error);
    // A table that cannot be read counts: its reading will say what is wrong.
    if (!data || data->LiveCount() > 0) return true;
  }
  // Reached for an empty list too.
  return false;
}

std::string NoTablesText(const UserInterface& ui, const std::filesystem::path& folder) {
  const char* fallback = "La carpeta %s no contiene ninguna tabla con datos para importar; no se ha cambiado nada.";
  return SafeFormat(ui.LangText("SSinTablas", fallback), fallback, {Utf8ToCp1252(folder.string())});
}

}  // namespace vestrado
