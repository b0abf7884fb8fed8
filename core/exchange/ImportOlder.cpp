// The import of the older generation: the Import folder of the program.
#include <array>

#include "core/base/Paths.h"
#include "core/exchange/ForeignTables.h"
#include "core/exchange/ImportRoutes.h"
#include "core/exchange/StagedRows.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

constexpr int SessionPatternLimit = 14;  // characters of SESI taken from the foreign table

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
      w.Text("SESI", asig.Text(r, "SESI").substr(0, SessionPatternLimit));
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
  std::string reason;
  for (const CopiedTable& c : CopiedTables()) {
    const auto file = FindExchangeFile(folders.Import(), std::string(c.name) + ".dbf");
    if (!file) continue;
    ForeignTable checked;
    if (!ReadForeignTable(importDb, file->filename().string(), c.required, checked, job.ui, job.error)) return false;
    const std::filesystem::path target = job.dm.Database.TablePath(c.schema.creationName);
    const std::string staged = &c.schema == &NomAsgSchema() ? StagedNomAsg : file->filename().string();
    // The copy keeps the other product's bytes, with the code page the texts
    // were read in written into it; its index file stays behind.
    if (!job.stage.CopyIn(*file, staged, reason) || !job.stage.Db().MarkUnmarkedTable(staged, job.unmarkedCodePage)) {
      if (reason.empty()) reason = job.stage.Db().LastError();
      job.error = TableUnreadableText(job.ui, file->filename().string(), reason);
      return false;
    }
    if (&c.schema == &NomAsgSchema()) {
      subjectNamesCopied = true;
    } else {
      job.stage.ReplaceAtCommit(staged, target);
    }
  }
  if (const auto asig = FindExchangeFile(folders.Import(), "ASIG.DBF")) {
    if (!StageAssignments(job, importDb, *asig)) return false;
  }
  // The colours go to the subject names in place, whether they were copied or not.
  const std::filesystem::path nomasg = job.dm.Database.TablePath(NomAsgSchema().creationName);
  if (!subjectNamesCopied && !job.stage.CopyIn(nomasg, StagedNomAsg, reason)) {
    job.error = TableUnreadableText(job.ui, nomasg.filename().string(), reason);
    return false;
  }
  if (!StageSubjectColours(job)) return false;
  job.stage.ReplaceAtCommit(StagedNomAsg, nomasg);
  return true;
}

}  // namespace vestrado
