// The import of the older generation: the Import folder of the program.
#include <array>

#include "core/base/Paths.h"
#include "core/exchange/ForeignTables.h"
#include "core/exchange/ImportRoutes.h"
#include "core/exchange/StagedRows.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

constexpr int OlderSessionPatternLimit = 14;  // characters of SESI taken from the foreign table

struct CopiedTable {
  const char* name;  // without extension
  const TableSchema& schema;
  std::vector<std::string> required;  // what the data window's reading needs of it
};

const std::array<CopiedTable, 4>& CopiedTables() {
  static const std::array<CopiedTable, 4> tables{{
      {"nomasg", NomAsgSchema(), {"N", "ABREV", "NOMBRE", "COLORFONDO", "COLORFUENT", "ESTILOFOND"}},
      {"prof", ProfSchema(), {"ABREV", "NOMBRE"}},
      {"grup", GrupSchema(), {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}},
      {"aula", AulaSchema(), {"ABREV", "NOMBRE"}},
  }};
  return tables;
}

const char StagedNomAsg[] = "nomasg.dbf";

// The new-row defaults of the working table, for the fields that the
// foreign table lacks (an older layout has no daily limits, for instance).
void FillRowDefaults(StagedRows& w, const TableSchema& schema, const Model& model, std::size_t r) {
  if (&schema == &NomAsgSchema()) {
    w.Integer("N", static_cast<long long>(r) + 1);
    w.Integer("POND", 1);
    return;
  }
  w.Integer("N", 10 * (static_cast<long long>(r) + 1));
  w.Text("ABREV", std::to_string(10 * (r + 1)));
  const std::string free(200, '.');
  w.Text("CUAD1", free);
  w.Text("CUAD2", free);
  if (&schema == &ProfSchema()) {
    w.Integer("MAXHDIA", model.MaxHoursPerDay);
    w.Integer("MINHDIA", model.MinHoursPerDay);
  } else {
    w.Integer("MAXALUM", 0);
  }
}

// Every field of the working layout that the foreign table also has, as its
// text; a memo field holds only a block number of a file we do not read, and
// a blank keeps the default.
void FillSharedFields(StagedRows& w, const TableSchema& schema, const ForeignTable& t, std::size_t r) {
  for (const dbf::FieldDef& f : schema.fields) {
    const int at = t.FieldIndex(f.name);
    if (at < 0 || t.fields[static_cast<std::size_t>(at)].type == 'M') continue;
    const std::string& text = t.Text(r, f.name);
    if (f.IsNumeric() && text.find_first_not_of(' ') == std::string::npos) continue;
    w.Text(f.name, text);
  }
}
const char StagedAsig[] = "asig.dbf";

// The foreign assignments as new working rows.
bool StageAssignments(ImportJob& job, dbf::Database& importDb, const std::filesystem::path& file) {
  ForeignTable asig;
  if (!ReadForeignTable(importDb, file.filename().string(), {"ASIG", "PROF", "GRUP", "AULA", "NHORAS", "SESI"},
                        asig, job.ui, job.error)) {
    return false;
  }
  std::vector<std::string> hours(asig.RowCount());
  for (std::size_t r = 0; r < asig.RowCount(); ++r) {
    double value = 0;
    if (!ForeignHours(asig, r, "NHORAS", value, hours[r], job.ui, job.error)) return false;
  }
  std::string reason;
  if (!job.stage.Create(AsigSchema(), StagedAsig, reason)) {
    job.error = TableWriteText(job.ui, StagedAsig, reason);
    return false;
  }
  StagedRows rows(job.stage.Db(), StagedAsig);
  for (std::size_t r = 0; r < asig.RowCount() && rows.Ok(); ++r) {
    rows.Add([&](StagedRows& w) {
      w.Integer("N", static_cast<long long>(r + 1));
      w.Text("ASIG", asig.Text(r, "ASIG"));
      w.Text("PROF", asig.Text(r, "PROF"));
      w.Text("GRUP", asig.Text(r, "GRUP"));
      w.Text("AULA", asig.Text(r, "AULA"));
      w.Integer("NALUM", 0);
      w.Text("NHORAS", hours[r]);
      w.Text("SESI", asig.Text(r, "SESI").substr(0, OlderSessionPatternLimit));
    });
  }
  if (!rows.Ok()) {
    job.error = TableWriteText(job.ui, StagedAsig, rows.Error());
    return false;
  }
  job.stage.ReplaceAtCommit(StagedAsig, job.dm.Database.TablePath(AsigSchema().creationName));
  return true;
}

// Every subject name, in natural order and numbered from 1, gets the
// palette colour of its number, letter colour 0 and brush style 5.
bool StageSubjectColours(ImportJob& job) {
  StagedRows rows(job.stage.Db(), StagedNomAsg);
  dbf::Table& t = rows.Cursor();
  int number = 0;
  for (t.First(); rows.Ok() && !t.Eof(); t.Next()) {
    ++number;
    if (!t.Edit()) break;
    rows.Integer("COLORFONDO", PaletteColour(number));
    rows.Integer("COLORFUENT", 0);
    rows.Integer("ESTILOFOND", 5);
    if (rows.Ok() && !t.Post()) break;
  }
  if (!rows.Ok() || !t.LastError().empty()) {
    job.error = TableWriteText(job.ui, StagedNomAsg, rows.Ok() ? t.LastError() : rows.Error());
    return false;
  }
  return true;
}

}  // namespace

bool StageOlderGeneration(ImportJob& job) {
  const ProgramFolders& folders = job.dm.Folders();
  dbf::Database importDb("Import", folders.Import());
  importDb.SetUnmarkedCodePage(job.unmarkedCodePage);
  bool subjectNamesCopied = false;
  for (const CopiedTable& c : CopiedTables()) {
    const auto file = FindExchangeFile(folders.Import(), std::string(c.name) + ".dbf");
    if (!file) continue;
    ForeignTable foreign;
    if (!ReadForeignTable(importDb, file->filename().string(), c.required, foreign, job.ui, job.error)) return false;
    // The working layout, whatever the foreign one: every field can then be
    // shown, edited and saved.
    const std::string staged = std::string(c.name) + ".dbf";
    if (!StageWorkingTable(job, c.schema, staged, foreign.RowCount(), [&](StagedRows& w, std::size_t r) {
          FillRowDefaults(w, c.schema, job.model, r);
          FillSharedFields(w, c.schema, foreign, r);
        })) {
      return false;
    }
    if (&c.schema == &NomAsgSchema()) subjectNamesCopied = true;
  }
  if (const auto asig = FindExchangeFile(folders.Import(), "ASIG.DBF")) {
    if (!StageAssignments(job, importDb, *asig)) return false;
  }
  // The colours go to the subject names in place, whether they were imported or not.
  if (!subjectNamesCopied) {
    const std::filesystem::path nomasg = job.dm.Database.TablePath(NomAsgSchema().creationName);
    std::string reason;
    if (!job.stage.CopyIn(nomasg, StagedNomAsg, reason)) {
      job.error = TableUnreadableText(job.ui, nomasg.filename().string(), reason);
      return false;
    }
    job.stage.ReplaceAtCommit(StagedNomAsg, nomasg);
  }
  return StageSubjectColours(job);
}

}  // namespace vestrado
