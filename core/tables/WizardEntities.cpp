/*
 * Carries out the teacher and room wizard on a staging copy of the working table.
 * StartEntityWizard must run first: it empties the staging table and refills it from the working
 * rows, N included. AddEntityBlock then appends numbered rows to the staging file, and
 * MergeEntityWizard writes staging rows back by ABREV. Both open their own table objects on the
 * files, indexed by ABREV, for the key lookups, and every function picks the tables, fields and
 * capacity from the kind.
 */
#include "core/tables/WizardEntities.h"

#include <cstdio>
#include <vector>

#include "core/tables/WizardRows.h"

namespace vestrado {
namespace {

// Width of the ABREV field: codes longer than this are not used.
constexpr int kAbrevWidth = 4;

const std::vector<std::string>& StagedFields(EntityWizardKind kind) {
  static const std::vector<std::string> teachers{"N",       "ABREV", "NOMBRE", "DEPART", "MAXHDIA",
                                                 "MINHDIA", "PREF",  "CUAD1",  "CUAD2"};
  static const std::vector<std::string> rooms{"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD1", "CUAD2"};
  return kind == EntityWizardKind::Teachers ? teachers : rooms;
}

// Without N, so an updated working row keeps its order number and a new one gets the number the
// merge computes.
const std::vector<std::string>& MergedFields(EntityWizardKind kind) {
  static const std::vector<std::string> teachers{"ABREV",   "NOMBRE", "DEPART", "MAXHDIA",
                                                 "MINHDIA", "PREF",   "CUAD1",  "CUAD2"};
  static const std::vector<std::string> rooms{"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD1", "CUAD2"};
  return kind == EntityWizardKind::Teachers ? teachers : rooms;
}

const char* WorkingFile(EntityWizardKind kind) { return kind == EntityWizardKind::Teachers ? "PROF.DBF" : "AULA.DBF"; }
const char* StagingFile(EntityWizardKind kind) {
  return kind == EntityWizardKind::Teachers ? "PROFTEMP.DBF" : "AULATEMP.DBF";
}

int Capacity(const Model& model, EntityWizardKind kind) {
  return kind == EntityWizardKind::Teachers ? model.TeacherCapacity : model.RoomCapacity;
}

// Fields absent from either table are passed over; a null source clears the target, numeric
// targets ('N', 'F') take the value as an integer, and the rest take it as text.
void CopyField(dbf::Table& from, dbf::Table& to, const std::string& name) {
  dbf::Field source = from.FindField(name);
  dbf::Field target = to.FindField(name);
  if (!source.IsValid() || !target.IsValid()) return;
  if (source.IsNull()) {
    target.Clear();
  } else if (target.Type() == 'N' || target.Type() == 'F') {
    target.SetAsInteger(source.AsInteger());
  } else {
    target.SetAsString(source.AsString());
  }
}

// The target must already be in insert or edit state; a failed post is cancelled so it leaves that
// state, and false is returned.
bool CopyRow(dbf::Table& from, dbf::Table& to, const std::vector<std::string>& fields) {
  for (const std::string& f : fields) CopyField(from, to, f);
  if (to.Post()) return true;
  to.Cancel();
  return false;
}

// At least two digits: prefix PR with 7 gives PR07, with 123 gives PR123.
std::string Code(const std::string& prefix, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  return prefix + digits;
}

}  // namespace

dbf::Table& WizardWorkingTable(DataModule& dm, EntityWizardKind kind) {
  return kind == EntityWizardKind::Teachers ? dm.TablaProf : dm.TablaAula;
}

dbf::Table& WizardStagingTable(DataModule& dm, EntityWizardKind kind) {
  return kind == EntityWizardKind::Teachers ? dm.TablaProfTemp : dm.TablaAulaTemp;
}

void StartEntityWizard(DataModule& dm, const Model& model, EntityWizardKind kind) {
  dbf::Table& working = WizardWorkingTable(dm, kind);
  dbf::Table& staging = WizardStagingTable(dm, kind);
  if (kind == EntityWizardKind::Teachers && !dm.TablaDepart.Active()) dm.TablaDepart.Open();
  if (!working.Active()) working.Open();
  working.CheckBrowseMode();
  // A lone row goes only when it is the untouched new row: one the user
  // filled in stays, whatever its name.
  const bool teachers = kind == EntityWizardKind::Teachers;
  if (working.Active() && working.RecordCount() == 1 && working.First() &&
      (teachers ? UntouchedNewRow(working, {"NOMBRE", "DEPART"}) : UntouchedNewRow(working, {"NOMBRE", "EDIFICIO"}))) {
    working.Delete();
  }
  if (!staging.Active()) staging.Open();
  if (!staging.Active()) return;
  staging.DisableControls();
  // Emptied every time the wizard opens, so rows staged earlier and never merged are dropped.
  staging.EmptyTable();
  const int limit = Capacity(model, kind);
  // The copy stops at the kind's capacity or at the first failed append.
  for (bool more = working.Active() && working.First(); more && !working.Eof(); more = working.Next()) {
    if (staging.RecordCount() >= limit) break;
    if (!staging.Append()) break;
    CopyRow(working, staging, StagedFields(kind));
  }
  staging.First();
  staging.EnableControls();
}

// Each new row's number starts at 1 and is raised past codes in the working table, then past codes
// in staging; e.g. with PR01 and PR02 in working and PR03 staged, the next row gets PR04 and a
// name ending in 4.
int AddEntityBlock(DataModule& dm, const Model& model, EntityWizardKind kind, const EntityBlock& block) {
  if (block.count < 1) return 0;
  dbf::Table working(&dm.Database, WorkingFile(kind), "ABREV");
  dbf::Table staging(&dm.Database, StagingFile(kind), "ABREV");
  if (!working.Open() || !staging.Open()) return 0;
  int added = 0;
  for (int i = 0; i < block.count; ++i) {
    int number = 1;
    std::string code = Code(block.abrevPrefix, number);
    // A longer code would be cut to the field and name another row, so the
    // search ends there.
    const auto fits = [&code] { return code.size() <= static_cast<std::size_t>(kAbrevWidth); };
    while (fits() && working.FindKey({code})) code = Code(block.abrevPrefix, ++number);
    while (fits() && staging.FindKey({code})) code = Code(block.abrevPrefix, ++number);
    // With a two-character prefix PR99 is the last code and PR100 ends the block; a prefix of
    // three or more characters adds nothing.
    if (!fits()) break;
    if (!staging.Append()) break;
    const std::string free(200, '.');
    bool ok = staging.FieldByName("ABREV").SetAsString(code) &&
              staging.FieldByName("NOMBRE").SetAsString(block.namePrefix + " " + std::to_string(number)) &&
              staging.FieldByName("CUAD1").SetAsString(free) && staging.FieldByName("CUAD2").SetAsString(free);
    if (kind == EntityWizardKind::Teachers) {
      ok = ok && staging.FieldByName("DEPART").SetAsString(block.department) &&
           staging.FieldByName("MAXHDIA").SetAsInteger(model.MaxHoursPerDay) &&
           staging.FieldByName("MINHDIA").SetAsInteger(model.MinHoursPerDay);
    } else {
      ok = ok && staging.FieldByName("EDIFICIO").SetAsString(block.building.substr(0, 1)) &&
           staging.FieldByName("MAXALUM").SetAsInteger(block.maxPupils);
    }
    // A failed field write or post cancels the row and stops the block; rows already posted stay
    // and are counted.
    if (!ok || !staging.Post()) {
      staging.Cancel();
      break;
    }
    ++added;
    if (kind == EntityWizardKind::Teachers) AddDepartment(dm, block.department);
  }
  return added;
}

int MergeEntityWizard(DataModule& dm, const Model& model, EntityWizardKind kind, int* leftOut) {
  if (leftOut != nullptr) *leftOut = 0;
  dbf::Table& staging = WizardStagingTable(dm, kind);
  if (!staging.Active() && !staging.Open()) return 0;
  staging.CheckBrowseMode();
  dbf::Table source(&dm.Database, StagingFile(kind), "ABREV");
  dbf::Table working(&dm.Database, WorkingFile(kind), "ABREV");
  if (!source.Open() || !working.Open()) return 0;
  const int limit = Capacity(model, kind);
  int written = 0;
  for (bool more = source.First(); more && !source.Eof(); more = source.Next()) {
    const std::string code = source.FieldByName("ABREV").AsString();
    if (code.empty() && source.FieldByName("NOMBRE").AsString().empty()) continue;
    // The Edit below changes the working row that FindKey found.
    const bool found = working.FindKey({code});
    if (!found && working.RecordCount() >= limit) {
      // The table is full: this row and the new ones after it stay out.
      if (leftOut != nullptr) ++*leftOut;
      continue;
    }
    if (found) {
      // A row that cannot be edited is skipped, while a failed append below ends the merge.
      if (!working.Edit()) continue;
    } else {
      // A new row's N is ten times the row count it brings the table to; e.g. a table of 7 rows
      // gives the new row 80.
      const int n = (working.RecordCount() + 1) * 10;
      if (!working.Append()) break;
      working.FieldByName("N").SetAsInteger(n);
    }
    if (CopyRow(source, working, MergedFields(kind))) ++written;
  }
  return written;
}

// Does nothing when the list cannot open, already holds the name or refuses the append; a failed
// write or post is cancelled.
void AddDepartment(DataModule& dm, const std::string& department) {
  dbf::Table departments(&dm.Database, dm.TablaDepart.TableName(), "DEP");
  if (!departments.Open()) return;
  if (departments.Locate("DEP", department)) return;
  if (!departments.Append()) return;
  if (!departments.FieldByName("DEP").SetAsString(department) || !departments.Post()) departments.Cancel();
}

// Empty when the list cannot be opened.
std::vector<std::string> DepartmentNames(DataModule& dm) {
  std::vector<std::string> names;
  dbf::Table departments(&dm.Database, dm.TablaDepart.TableName(), "DEP");
  if (!departments.Open()) return names;
  for (bool more = departments.First(); more && !departments.Eof(); more = departments.Next()) {
    names.push_back(departments.FieldByName("DEP").AsString());
  }
  return names;
}

}  // namespace vestrado
