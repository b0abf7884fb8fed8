// The two export routes.
#include <fstream>
#include <set>

#include "core/base/CodePage.h"
#include "core/base/FileFailure.h"
#include "core/base/Paths.h"
#include "core/base/SafeFormat.h"
#include "core/dbf/DbfFormat.h"
#include "core/exchange/ExchangeFolders.h"
#include "core/exchange/ExchangeStage.h"
#include "core/exchange/ExportSolution.h"
#include "core/exchange/ForeignTables.h"
#include "core/exchange/StagedRows.h"
#include "core/tables/CopyFileBytes.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado {
namespace {

// The name under which the working solution table is opened, and created when the database lacks
// it.
const char SolutionTable[] = "Soluc.dbf";

// The working tables closed while an export runs, opened again after it.
class ClosedWorkingTables {
 public:
  // Only the tables that are open are closed and remembered, so the destructor reopens just those,
  // and a table that was already closed stays closed.
  explicit ClosedWorkingTables(DataModule& dm) {
    for (dbf::Table* t : {&dm.TablaNomAsg, &dm.TablaProf, &dm.TablaGrup, &dm.TablaAula, &dm.TablaAsig}) {
      if (!t->Active()) continue;
      t->Close();
      closed_.push_back(t);
    }
  }
  // Runs on every way out of the enclosing function, including the early failure returns of the
  // export.
  ~ClosedWorkingTables() { ReopenTables(closed_); }
  // Copying is deleted so that the same tables cannot be reopened twice by two destructors.
  ClosedWorkingTables(const ClosedWorkingTables&) = delete;
  ClosedWorkingTables& operator=(const ClosedWorkingTables&) = delete;

 private:
  std::vector<dbf::Table*> closed_;
};

// The solution rows into the working solution table, from which both
// routes copy it out whole.
bool FillWorkingSolution(DataModule& dm, const Model& model, const UserInterface& ui, std::string& error) {
  dbf::Table& soluc = dm.TablaSoluc;
  // The table is closed before its database and name are set, so that the open below uses them.
  soluc.Close();
  soluc.SetDatabase(&dm.Database);
  soluc.SetTableName(SolutionTable);
  const TableSchema& schema = SolucSchema();
  std::string reason;
  // The table is created from SolucSchema only when it does not exist yet. Short-circuiting means
  // Open is not tried after a failed create.
  bool ok = (dm.Database.TableExists(SolutionTable) || dm.Database.CreateTable(SolutionTable, schema.fields,
                                                                             schema.indexes)) &&
            soluc.Open();
  // The table's own error is preferred, and the database's error is used when the table reported
  // none (for instance, when the create failed).
  if (!ok) reason = soluc.LastError().empty() ? dm.Database.LastError() : soluc.LastError();
  // WriteSolutionRows runs only on an open table, and any failure reason it gives lands in the
  // same reason.
  ok = ok && WriteSolutionRows(model, soluc, reason);
  // Closed whether the write succeeded or not, before either route copies the file out of the
  // program folder.
  soluc.Close();
  if (!ok) error = TableWriteText(ui, SolutionTable, reason);
  return ok;
}

// Copies source into folder under name, with the destination given by ResolveFileNoCase. On
// failure, the message names that name.
bool CopyInto(const std::filesystem::path& source, const std::filesystem::path& folder, const std::string& name,
              const UserInterface& ui, std::string& error) {
  std::string reason;
  if (CopyFileBytes(ResolveFileNoCase(folder, name), source, &reason)) return true;
  error = TableWriteText(ui, name, reason);
  return false;
}

// Makes the Export folder if needed. A table missing from the program folder is skipped, but its
// stale index file is still removed. The first failure stops the export, and files copied before
// it stay in place.
bool ExportOlderGeneration(DataModule& dm, const UserInterface& ui, std::string& error) {
  const ProgramFolders& folders = dm.Folders();
  std::string reason;
  if (!EnsureFolder(folders.Export(), reason)) {
    error = AsSentence(reason);
    return false;
  }
  // Our tables have no index file and say so in their headers; an index
  // file left in the folder by an earlier export would describe other rows.
  for (const char* table : {"nomasg", "prof", "grup", "aula", "asig", "soluc"}) {
    const auto file = FindExchangeFile(folders.program, std::string(table) + ".dbf");
    if (file && !CopyInto(*file, folders.Export(), file->filename().string(), ui, error)) return false;
    if (const auto stale = FindExchangeFile(folders.Export(), std::string(table) + ".mdx")) {
      std::error_code ec;
      // The index file was just found, so a false return here means removal failed, and ec carries
      // the system reason.
      if (!std::filesystem::remove(*stale, ec)) {
        error = TableWriteText(ui, stale->filename().string(), SystemReasonText(ui, ec.value()));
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
  // The file is copied into the stage, emptied unless keepRows, and then read back with the fields
  // it must have. A table lacking one of them is thus refused before any row is added. The scratch
  // file is replaced only when the stage commits.
  const std::string name = file.filename().string();
  std::string reason;
  if (!stage.CopyIn(file, name, reason) || (!keepRows && !stage.Db().EmptyTable(name))) {
    // The copy's own reason is used when it gave one, otherwise the stage database's error from
    // EmptyTable.
    error = TableWriteText(ui, name, reason.empty() ? stage.Db().LastError() : reason);
    return false;
  }
  ForeignTable checked;
  if (!ReadForeignTable(stage.Db(), name, fields, checked, ui, error)) return false;
  stage.ReplaceAtCommit(name, file);
  return true;
}

// A table of the other product: its file in the scratch folder, the working table it is filled
// from, and the field pairs that map one onto the other.
struct NewerTable {
  const char* file;
  const char* working;
  std::vector<std::pair<const char*, const char*>> fields;  // foreign field, working field
};

// The same four files and field pairs that ImportCommon reads in the opposite direction. The
// teacher table is recognised by its working name PROF.
const std::vector<NewerTable>& NewerTables() {
  static const std::vector<NewerTable> tables{
      {"AsigNomt.DBF", "NOMASG", {{"NOMBRE", "NOMBRE"}, {"COD", "ABREV"}, {"CODLARGO", "ABREV8"}}},
      {"GRUPOST.DBF",
       "GRUP",
       {{"ABREV", "ABREV"}, {"TURNO", "TURNO"}, {"NIVEL", "NIVEL"}, {"CURSO", "CURSO"}, {"GRUPO", "GRUPO"}}},
      {"proft.DBF", "PROF", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"DEPART", "DEPART"}}},
      {"AULAT.DBF", "AULA", {{"ABREV", "ABREV"}, {"NOMBRE", "NOMBRE"}, {"EDIFICIO", "EDIFICIO"}}},
  };
  return tables;
}

// The code page a foreign table's texts are written in: the one its header
// names, else the one the user chose for the tables that name none.
int ForeignCodePage(const std::filesystem::path& file, int unmarkedCodePage) {
  // Reads the header up to and including the code-page byte. A file that cannot be opened or is
  // shorter than that counts as unmarked, and so does a mark that CodePageOfMark maps to 0.
  std::ifstream in(file, std::ios::binary);
  char head[dbf::kCodePageByte + 1] = {};
  if (!in.read(head, sizeof head)) return unmarkedCodePage;
  const int named = dbf::CodePageOfMark(static_cast<std::uint8_t>(head[dbf::kCodePageByte]));
  return named != 0 ? named : unmarkedCodePage;
}

// Only foreign tables already present in the scratch folder are refilled, from the working tables.
// Each is staged and checked first, and nothing in the scratch folder is replaced until Commit. A
// failure before Commit therefore leaves the scratch tables as they were.
bool ExportNewerGeneration(DataModule& dm, const UserInterface& ui, int unmarkedCodePage, std::string& error) {
  const std::filesystem::path scratch = dm.Folders().Scratch();
  std::string reason;
  if (!EnsureFolder(scratch, reason)) {
    error = AsSentence(reason);
    return false;
  }
  ExchangeStage stage(scratch);
  if (!stage.Ready()) {
    error = FolderUnusableText(ui, scratch.string(), stage.SetUpError());
    return false;
  }
  // Rows go back into a foreign table in the code page of its texts.
  stage.SetUnmarkedCodePage(unmarkedCodePage);
  for (const NewerTable& t : NewerTables()) {
    const auto file = FindExchangeFile(scratch, t.file);
    if (!file) continue;
    std::vector<std::string> foreignFields, workingFields;
    for (const auto& [foreign, working] : t.fields) {
      foreignFields.push_back(foreign);
      workingFields.push_back(working);
    }
    // The teachers already known to the other product keep their rows.
    const bool teachers = std::string(t.working) == "PROF";
    // The working table is read before the foreign one is staged, so a working table without the
    // mapped fields stops the export first.
    ForeignTable working;
    if (!ReadForeignTable(dm.Database, t.working, workingFields, working, ui, error) ||
        !StageForeign(stage, *file, teachers, foreignFields, ui, error)) {
      return false;
    }
    const std::string staged = file->filename().string();
    std::set<std::string> known;
    // The teacher abbreviations kept in the staged table are collected so that only new teachers
    // are appended.
    if (teachers) {
      ForeignTable present;
      if (!ReadForeignTable(stage.Db(), staged, {"ABREV"}, present, ui, error)) return false;
      for (std::size_t r = 0; r < present.RowCount(); ++r) known.insert(present.Text(r, "ABREV"));
    }
    StagedRows rows(stage.Db(), staged);
    // The loop stops at the first row StagedRows could not write, and the check below turns that
    // into the message.
    for (std::size_t r = 0; r < working.RowCount() && rows.Ok(); ++r) {
      // insert fails both for a teacher the foreign table already has and for a second working row
      // with the same abbreviation. For example, foreign P1 and working P1, P2, P2 add just one
      // P2. The comparison is exact, so letter case counts.
      if (teachers && !known.insert(working.Text(r, "ABREV")).second) continue;
      rows.Add([&](StagedRows& w) {
        // Each foreign field receives the text of its paired working field.
        for (const auto& [foreign, field] : t.fields) w.Text(foreign, working.Text(r, field));
      });
    }
    if (!rows.Ok()) {
      error = TableWriteText(ui, staged, rows.Error());
      return false;
    }
  }
  // This is the solution table FillWorkingSolution just wrote in the program folder. When that
  // file is absent, the scratch folder's solution table is left untouched.
  if (const auto soluc = FindExchangeFile(dm.Folders().program, "SOLUC.DBF")) {
    if (!stage.CopyIn(*soluc, "SOLUC.DBF", reason)) {
      error = TableWriteText(ui, "SOLUC.DBF", reason);
      return false;
    }
    // The target is resolved in the scratch folder even when no solution table exists there yet.
    stage.ReplaceAtCommit("SOLUC.DBF", ResolveFileNoCase(scratch, "SOLUC.DBF"));
  }
  std::string left;
  if (stage.Commit(reason, &left)) return true;
  // When Commit names a table in left, the message names it with reason. Otherwise reason itself
  // fills the table slot and no Motivo line follows.
  error = TableWriteText(ui, left.empty() ? reason : left, left.empty() ? "" : reason);
  return false;
}

// A localised text chosen by route, with a built-in fallback. ExportExplanation replaces the
// folder line it carries with the real folder.
std::string RouteExplanation(const UserInterface& ui, ExportRoute route) {
  if (route == ExportRoute::OlderGeneration) {
    return ui.LangText("SExportar",
                       "En el directorio EXPORT (hijo del directorio del programa)\n"
                       "Se salvar\xE1n los siguientes archivos DBase:\n"
                       "NomAsg - Nombres de asignaturas\n"
                       "Prof   - Profesores\n"
                       "Grup   - Grupos\n"
                       "Aula   - Aulas\n"
                       "Asig   - Asignaturas\n"
                       "Soluc  - Soluci\xF3n");
  }
  return ui.LangText("SExportar2",
                     "En el directorio C:\\QTemp \n"
                     "Se salvar\xE1n los siguientes archivos DBase:\n"
                     "Asignomt - Nombres de asignaturas\n"
                     "Proft   - Profesores\n"
                     "Grupt   - Grupos\n"
                     "Aulat   - Aulas\n"
                     "Soluc  - Soluci\xF3n");
}

}  // namespace

std::string ExportExplanation(const UserInterface& ui, ExportRoute route, const ProgramFolders& folders) {
  // The fixed folder line is stripped, a line break ensured, and the folder this route actually
  // writes in appended.
  std::string text = WithoutOldFolderLine(RouteExplanation(ui, route));
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + FolderLine(ui, ExportFolderOf(route, folders));
}

std::string ProcessFinishedText(const UserInterface& ui) { return ui.LangText("SProcesoFin", "Proceso terminado"); }

std::string ExportFailedText(const UserInterface& ui, const std::string& reason) {
  return ui.LangText("SExportNoHecha", "No se ha terminado la exportaci\xF3n.") + "\n" + reason;
}

// Lists only texts of tables already in the scratch folder whose code page is a convertible one
// other than 1252. With the default unmarkedCodePage, unmarked tables are therefore skipped. The
// working tables are closed while this reads them and reopened on return.
std::vector<std::string> ExportNameChanges(ExportRoute route, DataModule& dm, const UserInterface& ui,
                                           int unmarkedCodePage) {
  std::vector<std::string> changes;
  // The older generation receives our own tables as they are.
  if (route == ExportRoute::OlderGeneration) return changes;
  ClosedWorkingTables closed(dm);
  const std::filesystem::path scratch = dm.Folders().Scratch();
  std::set<std::string> seen;
  for (const NewerTable& t : NewerTables()) {
    const auto file = FindExchangeFile(scratch, t.file);
    if (!file) continue;
    const int codePage = ForeignCodePage(*file, unmarkedCodePage);
    if (codePage == 1252 || !IsConvertibleCodePage(codePage)) continue;
    std::vector<std::string> fields;
    for (const auto& pair : t.fields) fields.push_back(pair.second);
    ForeignTable working;
    std::string error;
    // A table that cannot be read is refused by the export itself, with its reason.
    if (!ReadForeignTable(dm.Database, t.working, fields, working, ui, error)) continue;
    for (std::size_t r = 0; r < working.RowCount(); ++r) {
      for (const std::string& field : fields) {
        const std::string& text = working.Text(r, field);
        // A text survives when converting it into the code page and back gives it unchanged. Any
        // letter the code page lacks comes back different.
        const std::string written = CodePageToCp1252(Cp1252ToCodePage(text, codePage), codePage);
        // seen holds the original texts, so a name found in several tables or fields is listed
        // once, in the order first met.
        if (written != text && seen.insert(text).second) changes.push_back(text + " \xBB " + written);
      }
    }
  }
  return changes;
}

std::string ExportNameChangesQuestion(const UserInterface& ui, const std::vector<std::string>& changes) {
  // For example, 20 changes give 15 lines followed by the localised "and 5 more" line.
  constexpr std::size_t Shown = 15;  // a message box holds no more
  std::string list;
  for (std::size_t i = 0; i < changes.size() && i < Shown; ++i) list += changes[i] + "\n";
  if (changes.size() > Shown) {
    static constexpr char more[] = "... y %d m\xE1s\n";
    list += SafeFormat(ui.LangText("SYMas", more), more, {static_cast<long long>(changes.size() - Shown)});
  }
  return ui.LangText("SNombresCambian",
                     "Estos nombres cambiar\xE1n en el otro programa: la p\xE1gina de c\xF3" "digos de sus tablas "
                     "no tiene algunas de sus letras.") +
         "\n\n" + list + "\n" + ui.LangText("SContinuarExport", "\xBF" "Exportar de todos modos?");
}

// The working tables stay closed for the whole export and reopen when closed is destroyed, on
// failure too. The solution table is written first because both routes copy it from the program
// folder.
bool ExportTables(ExportRoute route, DataModule& dm, const Model& model, const UserInterface& ui,
                  std::string& error, int unmarkedCodePage) {
  ClosedWorkingTables closed(dm);
  if (!FillWorkingSolution(dm, model, ui, error)) return false;
  return route == ExportRoute::OlderGeneration ? ExportOlderGeneration(dm, ui, error)
                                               : ExportNewerGeneration(dm, ui, unmarkedCodePage, error);
}

}  // namespace vestrado
