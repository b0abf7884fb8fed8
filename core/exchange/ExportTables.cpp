// The two export routes.
#include <set>

#include "core/base/Paths.h"
#include "core/exchange/ExchangeFolders.h"
#include "core/exchange/ExchangeStage.h"
#include "core/exchange/ExportSolution.h"
#include "core/exchange/ForeignTables.h"
#include "core/exchange/StagedRows.h"
#include "core/tables/CopyFileBytes.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado {
namespace {

const char SolutionTable[] = "Soluc.dbf";

// The working tables closed while an export runs, opened again after it.
class ClosedWorkingTables {
 public:
  explicit ClosedWorkingTables(DataModule& dm) {
    for (dbf::Table* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula, &dm.TablaAsig}) {
      if (!t->Active()) continue;
      t->Close();
      closed_.push_back(t);
    }
  }
  ~ClosedWorkingTables() { ReopenTables(closed_); }
  ClosedWorkingTables(const ClosedWorkingTables&) = delete;
  ClosedWorkingTables& operator=(const ClosedWorkingTables&) = delete;

 private:
  std::vector<dbf::Table*> closed_;
};

// The solution rows into the working solution table, from which both
// routes copy it out whole.
bool FillWorkingSolution(DataModule& dm, const Model& model, const UserInterface& ui, std::string& error) {
  dbf::Table& soluc = dm.TablaSoluc;
  soluc.Close();
  soluc.SetDatabase(&dm.Database);
  soluc.SetTableName(SolutionTable);
  const TableSchema& schema = SolucSchema();
  std::string reason;
  bool ok = (dm.Database.TableExists(SolutionTable) || dm.Database.CreateTable(SolutionTable, schema.fields,
                                                                             schema.indexes)) &&
            soluc.Open();
  if (!ok) reason = soluc.LastError().empty() ? dm.Database.LastError() : soluc.LastError();
  ok = ok && WriteSolutionRows(model, soluc, reason);
  soluc.Close();
  if (!ok) error = TableWriteText(ui, SolutionTable, reason);
  return ok;
}

bool CopyInto(const std::filesystem::path& source, const std::filesystem::path& folder, const std::string& name,
              const UserInterface& ui, std::string& error) {
  std::string reason;
  if (CopyFileBytes(ResolveFileNoCase(folder, name), source, &reason)) return true;
  error = TableWriteText(ui, name, reason);
  return false;
}

bool ExportOlderGeneration(DataModule& dm, const UserInterface& ui, std::string& error) {
  const ProgramFolders& folders = dm.Folders();
  std::string reason;
  if (!EnsureFolder(folders.Export(), reason)) {
    error = TableWriteText(ui, folders.Export().string(), reason);
    return false;
  }
  // Our tables have no index file and say so in their headers; an index
  // file left in the folder by an earlier export would describe other rows.
  for (const char* table : {"nomasg", "prof", "grup", "aula", "asig", "soluc"}) {
    const auto file = FindExchangeFile(folders.program, std::string(table) + ".dbf");
    if (file && !CopyInto(*file, folders.Export(), file->filename().string(), ui, error)) return false;
    if (const auto stale = FindExchangeFile(folders.Export(), std::string(table) + ".mdx")) {
      std::error_code ec;
      if (!std::filesystem::remove(*stale, ec)) {
        error = TableWriteText(ui, stale->filename().string(), ec.message());
        return false;
      }
    }
  }
  return true;
}

// A foreign table of the scratch folder taken into the stage, emptied
// unless kept, with the fields it must have.
bool StageForeign(ExchangeStage& stage, const std::filesystem::path& file, bool keepRows,
                  const std::vector<std::string>& fields, const UserInterface& ui, std::string& error) {
  const std::string name = file.filename().string();
  std::string reason;
  if (!stage.CopyIn(file, name, reason) || (!keepRows && !stage.Db().EmptyTable(name))) {
    error = TableWriteText(ui, name, reason.empty() ? stage.Db().LastError() : reason);
    return false;
  }
  ForeignTable checked;
  if (!ReadForeignTable(stage.Db(), name, fields, checked, ui, error)) return false;
  stage.ReplaceAtCommit(name, file);
  return true;
}

struct NewerTable {
  const char* file;
  const char* working;
  std::vector<std::pair<const char*, const char*>> fields;  // foreign field, working field
};

bool ExportNewerGeneration(DataModule& dm, const UserInterface& ui, int unmarkedCodePage, std::string& error) {
  const std::filesystem::path scratch = dm.Folders().Scratch();
  std::string reason;
  if (!EnsureFolder(scratch, reason)) {
    error = TableWriteText(ui, scratch.string(), reason);
    return false;
  }
  ExchangeStage stage(scratch);
  if (!stage.Ready()) {
    error = TableWriteText(ui, scratch.string(), stage.SetUpError());
    return false;
  }
  // Rows go back into a foreign table in the code page of its texts.
  stage.SetUnmarkedCodePage(unmarkedCodePage);
  const std::vector<NewerTable> tables{
      {"AsigNomt.DBF", "NOMASG", {{"NOMBRE", "NOMBRE"}, {"COD", "ABREV"}, {"CODLARGO", "ABREV8"}}},
      {"GRUPOST.DBF",
       "GRUP",
       {{"ABREV", "ABREV"}, {"TURNO", "TURNO"}, {"NIVEL", "NIVEL"}, {"CURSO", "CURSO"}, {"GRUPO", "GRUPO"}}},
      {"proft.DBF", "PROF", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}}},
      {"AULAT.DBF", "AULA", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}}},
  };
  for (const NewerTable& t : tables) {
    const auto file = FindExchangeFile(scratch, t.file);
    if (!file) continue;
    std::vector<std::string> foreignFields, workingFields;
    for (const auto& [foreign, working] : t.fields) {
      foreignFields.push_back(foreign);
      workingFields.push_back(working);
    }
    // The teachers already known to the other product keep their rows.
    const bool teachers = std::string(t.working) == "PROF";
    ForeignTable working;
    if (!ReadForeignTable(dm.Database, t.working, workingFields, working, ui, error) ||
        !StageForeign(stage, *file, teachers, foreignFields, ui, error)) {
      return false;
    }
    const std::string staged = file->filename().string();
    std::set<std::string> known;
    if (teachers) {
      ForeignTable present;
      if (!ReadForeignTable(stage.Db(), staged, {"ABREV"}, present, ui, error)) return false;
      for (std::size_t r = 0; r < present.RowCount(); ++r) known.insert(present.Text(r, "ABREV"));
    }
    StagedRows rows(stage.Db(), staged);
    for (std::size_t r = 0; r < working.RowCount() && rows.Ok(); ++r) {
      if (teachers && !known.insert(working.Text(r, "ABREV")).second) continue;
      rows.Add([&](StagedRows& w) {
        for (const auto& [foreign, field] : t.fields) w.Text(foreign, working.Text(r, field));
      });
    }
    if (!rows.Ok()) {
      error = TableWriteText(ui, staged, rows.Error());
      return false;
    }
  }
  if (const auto soluc = FindExchangeFile(dm.Folders().program, "SOLUC.DBF")) {
    if (!stage.CopyIn(*soluc, "SOLUC.DBF", reason)) {
      error = TableWriteText(ui, "SOLUC.DBF", reason);
      return false;
    }
    stage.ReplaceAtCommit("SOLUC.DBF", ResolveFileNoCase(scratch, "SOLUC.DBF"));
  }
  std::string left;
  if (stage.Commit(reason, &left)) return true;
  error = TableWriteText(ui, left.empty() ? reason : left, left.empty() ? "" : reason);
  return false;
}

std::string RouteExplanation(const UserInterface& ui, ExportRoute route) {
  if (route == ExportRoute::OlderGeneration) {
    return ui.LangText("SExportar",
                       "En el directorio EXPORT (hijo del directorio del programa)\n"
                       "Se grabar\xE1n los siguientes archivos DBase:\n"
                       "NomAsg - Nombres de asignaturas\n"
                       "Prof   - Profesores\n"
                       "Grup   - Grupos\n"
                       "Aula   - Aulas\n"
                       "Asig   - Asignaturas\n"
                       "Soluc  - Soluci\xF3n");
  }
  return ui.LangText("SExportar2",
                     "En el directorio C:\\QTemp \n"
                     "Se grabar\xE1n los siguientes archivos DBase:\n"
                     "Asignomt - Nombres de asignaturas\n"
                     "Proft   - Profesores\n"
                     "Grupt   - Grupos\n"
                     "Aulat   - Aulas\n"
                     "Soluc  - Soluci\xF3n");
}

}  // namespace

std::string ExportExplanation(const UserInterface& ui, ExportRoute route, const ProgramFolders& folders) {
  return RouteExplanation(ui, route) + "\n" + FolderLine(ui, ExportFolderOf(route, folders));
}

std::string ProcessFinishedText(const UserInterface& ui) { return ui.LangText("SProcesoFin", "Proceso terminado"); }

std::string ExportFailedText(const UserInterface& ui, const std::string& reason) {
  return ui.LangText("SExportNoHecha", "No se ha terminado la exportaci\xF3n.") + "\n" + reason;
}

bool ExportTables(ExportRoute route, DataModule& dm, const Model& model, const UserInterface& ui,
                  std::string& error, int unmarkedCodePage) {
  ClosedWorkingTables closed(dm);
  if (!FillWorkingSolution(dm, model, ui, error)) return false;
  return route == ExportRoute::OlderGeneration ? ExportOlderGeneration(dm, ui, error)
                                               : ExportNewerGeneration(dm, ui, unmarkedCodePage, error);
}

}  // namespace vestrado
