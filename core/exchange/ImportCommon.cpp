// The tables that the newer generation and the group organiser both leave in
// the scratch folder, and the newer generation's assignments.
#include <functional>

#include "core/exchange/ForeignTables.h"
#include "core/exchange/ImportRoutes.h"
#include "core/exchange/StagedRows.h"

namespace vestrado {
namespace {

// SESIONES texts longer than this are cut to their first 14 characters for SESI; shorter ones are
// kept whole.
constexpr int SessionPatternLimit = 14;
// The daily maximum and minimum hours given to every teacher the import creates.
constexpr int NewTeacherMaxHours = 5;
constexpr int NewTeacherMinHours = 2;

// 200 dots, built once and used for both CUAD fields of every group, teacher and room.
const std::string& EmptyGrid() {
  static const std::string grid(200, '.');
  return grid;
}

// A table of the other product that the import reads into a fresh working table. read names the
// fields it must have, schema builds the working table, and fill writes one row.
struct CommonTable {
  const char* file;  // as the other product names it
  std::vector<std::string> read;
  const TableSchema& schema;
  // Fills working row r (counted from 0) from foreign row r.
  std::function<void(StagedRows&, const ForeignTable&, std::size_t)> fill;
};

// N counts from 1 in the foreign table's order, and the background colour is palette entry r. For
// example, row 0 gets N 1 and PaletteColour(0).
void FillSubjectName(StagedRows& w, const ForeignTable& t, std::size_t r) {
  const int position = static_cast<int>(r) + 1;
  w.Integer("N", position);
  w.Text("NOMBRE", t.Text(r, "NOMBRE"));
  w.Text("ABREV", t.Text(r, "COD"));
  w.Text("ABREV8", t.Text(r, "CODLARGO"));
  w.Integer("COLORFONDO", PaletteColour(position - 1));
  w.Integer("COLORFUENT", 0);
  w.Integer("ESTILOFOND", 5);
  w.Integer("POND", 1);
}

void FillEntityBase(StagedRows& w, std::size_t r) {
  // Numbers go up in tens: rows 0, 1 and 2 get N 10, 20 and 30.
  w.Integer("N", 10 * (static_cast<long long>(r) + 1));
  w.Text("CUAD1", EmptyGrid());
  w.Text("CUAD2", EmptyGrid());
}

void FillGroup(StagedRows& w, const ForeignTable& t, std::size_t r) {
  FillEntityBase(w, r);
  for (const char* f : {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}) w.Text(f, t.Text(r, f));
  w.Integer("MAXALUM", 0);
}

void FillTeacher(StagedRows& w, const ForeignTable& t, std::size_t r) {
  FillEntityBase(w, r);
  for (const char* f : {"ABREV", "NOMBRE", "DEPART"}) w.Text(f, t.Text(r, f));
  w.Integer("MAXHDIA", NewTeacherMaxHours);
  w.Integer("MINHDIA", NewTeacherMinHours);
}

void FillRoom(StagedRows& w, const ForeignTable& t, std::size_t r) {
  FillEntityBase(w, r);
  for (const char* f : {"ABREV", "NOMBRE", "EDIFICIO"}) w.Text(f, t.Text(r, f));
  w.Integer("MAXALUM", 0);
}

const std::vector<CommonTable>& CommonTables() {
  static const std::vector<CommonTable> tables{
      {"AsigNomt.DBF", {"NOMBRE", "COD", "CODLARGO"}, NomAsgSchema(), FillSubjectName},
      {"GRUPOST.DBF", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}, GrupSchema(), FillGroup},
      {"proft.DBF", {"ABREV", "NOMBRE", "DEPART"}, ProfSchema(), FillTeacher},
      {"AULAT.DBF", {"ABREV", "NOMBRE", "EDIFICIO"}, AulaSchema(), FillRoom},
  };
  return tables;
}

}  // namespace

// Creates a fresh table from schema in the stage and writes rowCount rows through fill, stopping
// at the first row that fails. It then registers the working table's file for replacement at
// commit, so the working tables change only when the stage commits.
bool StageWorkingTable(ImportJob& job, const TableSchema& schema, const std::string& staged, std::size_t rowCount,
                       const std::function<void(StagedRows&, std::size_t)>& fill) {
  std::string reason;
  if (!job.stage.Create(schema, staged, reason)) {
    job.error = TableWriteText(job.ui, staged, reason);
    return false;
  }
  StagedRows rows(job.stage.Db(), staged);
  for (std::size_t r = 0; r < rowCount && rows.Ok(); ++r) {
    rows.Add([&](StagedRows& w) { fill(w, r); });
  }
  if (!rows.Ok()) {
    job.error = TableWriteText(job.ui, staged, rows.Error());
    return false;
  }
  job.stage.ReplaceAtCommit(staged, job.dm.Database.TablePath(schema.creationName));
  return true;
}

bool ImportCommonTables(ImportJob& job) {
  const std::filesystem::path scratch = job.dm.Folders().Scratch();
  // A database over the scratch folder, whose unmarked tables are read in the code page the user
  // chose.
  dbf::Database scratchDb("QTEMP", scratch);
  scratchDb.SetUnmarkedCodePage(job.unmarkedCodePage);
  for (const CommonTable& c : CommonTables()) {
    const auto file = FindExchangeFile(scratch, c.file);
    // A file the other product did not leave is skipped, and its working table stays as it was.
    if (!file) continue;
    ForeignTable foreign;
    if (!ReadForeignTable(scratchDb, file->filename().string(), c.read, foreign, job.ui, job.error)) return false;
    const std::string staged = c.schema.creationName;
    // The lambda captures foreign by reference, which is safe because StageWorkingTable uses it
    // only during this call.
    if (!StageWorkingTable(job, c.schema, staged, foreign.RowCount(),
                           [&](StagedRows& w, std::size_t r) { c.fill(w, foreign, r); })) {
      return false;
    }
  }
  return true;
}

bool StageNewerGeneration(ImportJob& job) {
  if (!ImportCommonTables(job)) return false;
  const std::filesystem::path scratch = job.dm.Folders().Scratch();
  // Without ASIGT.DBF, the common tables alone are imported and the working assignments stay as
  // they were.
  const auto file = FindExchangeFile(scratch, "ASIGT.DBF");
  if (!file) return true;
  dbf::Database scratchDb("QTEMP", scratch);
  scratchDb.SetUnmarkedCodePage(job.unmarkedCodePage);
  ForeignTable asigt;
  if (!ReadForeignTable(scratchDb, file->filename().string(), {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES"},
                        asigt, job.ui, job.error)) {
    return false;
  }
  std::vector<std::string> hours(asigt.RowCount());
  // Every HORAS value is converted before anything is staged, so one bad row refuses the whole
  // table and names that row.
  for (std::size_t r = 0; r < asigt.RowCount(); ++r) {
    double value = 0;
    if (!ForeignHours(asigt, r, "HORAS", value, hours[r], job.ui, job.error)) return false;
  }
  return StageWorkingTable(job, AsigSchema(), AsigSchema().creationName, asigt.RowCount(),
                           [&](StagedRows& w, std::size_t r) {
                             // N counts assignments from 1, and NALUM starts at 0.
                             w.Integer("N", static_cast<long long>(r) + 1);
                             w.Text("ASIG", asigt.Text(r, "CASIG"));
                             w.Text("PROF", asigt.Text(r, "CPROF"));
                             w.Text("GRUP", asigt.Text(r, "CGRUP"));
                             w.Text("AULA", asigt.Text(r, "CAULA"));
                             w.Integer("NALUM", 0);
                             w.Text("NHORAS", hours[r]);
                             // substr keeps shorter texts whole and never reads past their end.
                             w.Text("SESI", asigt.Text(r, "SESIONES").substr(0, SessionPatternLimit));
                           });
}

bool StageImport(ImportRoute route, ImportJob& job) {
  // A stage that could not be set up gives its own set-up error unchanged, without a table message
  // around it.
  if (!job.stage.Ready()) {
    job.error = job.stage.SetUpError();
    return false;
  }
  switch (route) {
    case ImportRoute::OlderGeneration: return StageOlderGeneration(job);
    case ImportRoute::NewerGeneration: return StageNewerGeneration(job);
    case ImportRoute::GroupOrganiser: return StageGroupOrganiser(job);
  }
  // Reached only by a route value outside the enumeration.
  return false;
}

}  // namespace vestrado
