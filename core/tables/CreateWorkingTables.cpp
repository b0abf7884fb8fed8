#include "core/tables/CreateWorkingTables.h"

#include <system_error>
#include <vector>

#include "core/base/Paths.h"
#include "core/tables/CopyFileBytes.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado {
namespace {

const char* const kExchangeTables[] = {"nomasg", "prof", "grup", "aula", "asig"};

bool CreateFromSchema(dbf::Database& db, const TableSchema& schema, std::string& error) {
  if (db.CreateTable(schema.creationName, schema.fields, schema.indexes)) return true;
  error = db.LastError();
  return false;
}

// Copies a table file and its index file (where there is one) between folders.
bool CopyTableFiles(const std::filesystem::path& from, const std::string& fromBase, const std::filesystem::path& to,
                    const std::string& toBase, std::string& error) {
  for (const char* ext : {".dbf", ".mdx"}) {
    const auto source = FindFileNoCase(from, fromBase + ext);
    if (!source) {
      if (std::string(ext) == ".dbf") {
        error = "table " + fromBase + ".dbf is missing in " + from.string();
        return false;
      }
      continue;
    }
    if (!CopyFileBytes(to / (toBase + ext), *source, &error)) return false;
  }
  return true;
}

// An empty twin of a base table with the base's layout and indexes, made by
// copying the base into the scratch folder, renaming it there and copying it back.
bool MakeTwin(dbf::Database& db, const ProgramFolders& folders, const TableSchema& base, const std::string& twin,
              std::string& error) {
  const std::string baseName = BaseNameOf(base.creationName);
  for (const char* ext : {".dbf", ".mdx"}) {
    if (!DeleteFilesNoCase(folders.program, twin + ext, error)) return false;
    if (!DeleteFilesNoCase(folders.Scratch(), twin + ext, error)) return false;
    if (!DeleteFilesNoCase(folders.Scratch(), baseName + ext, error)) return false;
  }
  if (!CopyTableFiles(folders.program, baseName, folders.Scratch(), baseName, error)) return false;
  dbf::Database scratch(folders.Scratch().string(), folders.Scratch());
  if (!scratch.RenameTable(baseName, twin)) {
    error = scratch.LastError();
    return false;
  }
  if (!CopyTableFiles(folders.Scratch(), twin, folders.program, twin, error)) return false;
  for (const dbf::IndexDef& index : base.indexes) db.DefineIndex(twin, index);
  return true;
}

// Gives the Import folder the exchange tables it lacks; a file there is never replaced.
bool PrepareImportFolder(const ProgramFolders& folders, std::string& error) {
  if (!EnsureFolder(folders.Import(), error)) return false;
  for (const char* ext : {".dbf", ".mdx"}) {
    std::error_code ec;
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(folders.program, ec)) {
      const std::string name = entry.path().filename().string();
      for (const char* table : kExchangeTables) {
        if (SameNameNoCase(name, std::string(table) + ext) && entry.is_regular_file()) sources.push_back(entry.path());
      }
    }
    if (ec) {
      error = "no se puede leer la carpeta " + folders.program.string();
      return false;
    }
    for (const auto& source : sources) {
      const std::string name = source.filename().string();
      if (FindFileNoCase(folders.Import(), name)) continue;
      if (!CopyFileBytes(folders.Import() / name, source, &error)) return false;
    }
  }
  // The older exchange format keeps TIPOCON where the working layout has NCONFLEX;
  // any other "Asig" (a copy of the working table, or one that cannot be read)
  // is made anew, empty, in the exchange layout.
  dbf::Database import(folders.Import().string(), folders.Import());
  bool keep = false;
  if (auto data = import.Acquire("Asig")) keep = data->FieldIndex("TIPOCON") >= 0;
  if (keep) return true;
  if (!import.DeleteTable("Asig")) {
    error = import.LastError();
    return false;
  }
  return CreateFromSchema(import, ImportAsigSchema(), error);
}

}  // namespace

bool DeleteFilesNoCase(const std::filesystem::path& folder, const std::string& name, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  std::vector<std::filesystem::path> doomed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (SameNameNoCase(entry.path().filename().string(), name)) doomed.push_back(entry.path());
  }
  if (ec) {
    error = "no se puede leer la carpeta " + folder.string();
    return false;
  }
  for (const auto& path : doomed) {
    if (!std::filesystem::remove(path, ec) || ec) {
      error = "no se puede borrar " + path.string();
      return false;
    }
  }
  return true;
}

bool CreateWorkingTables(dbf::Database& database, const ProgramFolders& folders, std::string& error) {
  if (!EnsureFolder(folders.Scratch(), error)) return false;
  for (const CreationStep& step : CreationSteps()) {
    for (const std::string& file : step.deletedFiles) {
      if (!DeleteFilesNoCase(folders.program, file, error)) return false;
    }
    if (!step.creates) continue;
    if (!CreateFromSchema(database, step.schema, error)) return false;
    if (!step.twin.empty() && !MakeTwin(database, folders, step.schema, step.twin, error)) return false;
  }
  // The export of timetables for the older generation of Escolmat writes
  // there; the folder is where the README and the help say it is from the start.
  if (!EnsureFolder(folders.Export(), error)) return false;
  return PrepareImportFolder(folders, error);
}

}  // namespace vestrado
