// The import from the group organiser: one assignment for every subject of
// every group, with hours and a session pattern from the subjects of its
// level and course, and the connection of the subject's slot.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "core/base/SafeFormat.h"
#include "core/exchange/ForeignTables.h"
#include "core/exchange/ImportRoutes.h"
#include "core/exchange/StagedRows.h"

namespace vestrado {
namespace {

constexpr int SubjectSlots = 20;
constexpr int PatternSourceLength = 14;
constexpr int ConnectionNumberLimit = 999;
const char StagedConex[] = "conex.dbf";

std::string Numbered(const char* field, int i) { return field + std::to_string(i); }

std::vector<std::string> TipgrupFields() {
  std::vector<std::string> fields{"TNCG", "TNC"};
  for (const char* f : {"ASIG", "CON", "DIV"}) {
    for (int i = 1; i <= SubjectSlots; ++i) fields.push_back(Numbered(f, i));
  }
  return fields;
}

// Numbers the connection keys 1, 2, 3 ... in the order of the index
// TNCCON, writing NCON into every row of a key; returns the number of each
// key numbered. Keys past the 999th keep the number they had, and are left
// out of the result: their old numbers would tie assignments to another
// connection.
bool NumberConnections(ImportJob& job, std::map<std::string, int>& numbers) {
  StagedRows rows(job.stage.Db(), StagedConex);
  dbf::Table& t = rows.Cursor();
  if (rows.Ok() && !t.SetIndexName("TNCCON")) {
    job.error = TableUnreadableText(job.ui, "CONEX", t.LastError());
    return false;
  }
  bool started = false;
  std::string previous;
  int counter = 0;
  for (t.First(); rows.Ok() && !t.Eof(); t.Next()) {
    const std::string key = t.FieldByName("TNCCON").AsString();
    if (!started || key != previous) {
      started = true;
      ++counter;
      previous = key;
    }
    if (counter > ConnectionNumberLimit) break;
    if (!t.Edit()) break;
    rows.Integer("NCON", counter);
    if (!rows.Ok() || !t.Post()) break;
    numbers.emplace(key, counter);
  }
  if (!rows.Ok() || !t.LastError().empty()) {
    job.error = TableWriteText(job.ui, "CONEX", rows.Ok() ? t.LastError() : rows.Error());
    return false;
  }
  return true;
}

struct NewAssignment {
  std::string subject, group, hours, pattern, connection;
};

// The ASIGCURT row of a subject in a level and course: the first one, exact texts.
int FindSubjectHours(const ForeignTable& asigcurt, const std::string& level, const std::string& course,
                     const std::string& subject) {
  for (std::size_t r = 0; r < asigcurt.RowCount(); ++r) {
    if (asigcurt.Text(r, "NIVEL") == level && asigcurt.Text(r, "CURSO") == course &&
        asigcurt.Text(r, "ASIG") == subject) {
      return static_cast<int>(r);
    }
  }
  return -1;
}

// A text padded with blanks to the width of its field, as the organiser
// builds its keys from whole fields.
std::string Padded(const ForeignTable& table, std::size_t row, std::string_view field) {
  std::string text = table.Text(row, field);
  const int f = table.FieldIndex(field);
  if (f >= 0) text.resize(std::max(text.size(), static_cast<std::size_t>(table.fields[static_cast<std::size_t>(f)].length)), ' ');
  return text;
}

std::string TrimmedEnd(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The forms a key made of fields may take: the fields trimmed side by
// side, or each padded to its width (trailing blanks of the whole removed).
std::array<std::string, 2> KeyForms(const ForeignTable& table, std::size_t row, const std::vector<const char*>& fields) {
  std::string trimmed, padded;
  for (const char* f : fields) {
    trimmed += table.Text(row, f);
    padded += Padded(table, row, f);
  }
  return {trimmed, TrimmedEnd(padded)};
}

// The number of a connection: its key is the group type's TNC and the
// slot's connection code, TNC trimmed or padded to its width.
std::string ConnectionNumber(const ForeignTable& tipgrup, std::size_t tr, const std::string& connection,
                             const std::map<std::string, int>& connections) {
  if (connection.empty()) return {};
  for (const std::string& prefix : {tipgrup.Text(tr, "TNC"), Padded(tipgrup, tr, "TNC")}) {
    const auto found = connections.find(prefix + connection);
    if (found != connections.end()) return std::to_string(found->second);
  }
  return {};
}

std::string NoGroupText(const UserInterface& ui, std::size_t row, const std::string& key) {
  const char* fallback = "La fila %d de TIPGRUP (grupo \"%s\") no corresponde a ning\xFAn grupo de GRUPOST.";
  return SafeFormat(ui.LangText("STipoSinGrupo", fallback), fallback, {static_cast<long long>(row + 1), key});
}

bool BuildAssignments(ImportJob& job, const ForeignTable& tipgrup, const ForeignTable& grupost,
                      const ForeignTable& asigcurt, const std::map<std::string, int>& connections,
                      std::vector<NewAssignment>& out) {
  std::set<std::string> subjectKeys;
  for (std::size_t tr = 0; tr < tipgrup.RowCount(); ++tr) {
    const std::string& typeKey = tipgrup.Text(tr, "TNCG");
    bool matched = false;
    for (std::size_t gr = 0; gr < grupost.RowCount(); ++gr) {
      const std::string& level = grupost.Text(gr, "NIVEL");
      const std::string& course = grupost.Text(gr, "CURSO");
      const auto forms = KeyForms(grupost, gr, {"TURNO", "NIVEL", "CURSO", "GRUPO"});
      if (typeKey != forms[0] && typeKey != forms[1]) continue;
      matched = true;
      const std::string& groupKey = forms[0];
      for (int i = 1; i <= SubjectSlots; ++i) {
        const std::string& subject = tipgrup.Text(tr, Numbered("ASIG", i));
        const std::string& connection = tipgrup.Text(tr, Numbered("CON", i));
        const std::string& division = tipgrup.Text(tr, Numbered("DIV", i));
        if (subject.empty() || !subjectKeys.insert(UpperCase1252(groupKey + subject + division)).second) continue;
        NewAssignment a{subject, grupost.Text(gr, "ABREV"), "", "", ""};
        const int hoursRow = FindSubjectHours(asigcurt, level, course, subject);
        if (hoursRow >= 0) {
          double value = 0;
          std::string text;
          if (!ForeignHours(asigcurt, static_cast<std::size_t>(hoursRow), "HORAS", value, text, job.ui, job.error)) {
            return false;
          }
          const float hours = static_cast<float>(value);
          HoursText(hours, a.hours);
          a.pattern = OrganiserPattern(hours, job.model.Days);
          a.connection = ConnectionNumber(tipgrup, tr, connection, connections);
        }
        out.push_back(std::move(a));
      }
    }
    // A group type of no group is a key that does not match: the import
    // would silently lose the group's subjects.
    if (!matched) {
      job.error = NoGroupText(job.ui, tr, typeKey);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string OrganiserPattern(float hours, int days) {
  if (!(hours >= 0)) return {};
  const int whole = hours >= 1e6F ? 1000000 : static_cast<int>(hours);
  if (static_cast<float>(days) >= hours) return std::string(static_cast<std::size_t>(std::min(whole, PatternSourceLength)), '1');
  std::string pattern(static_cast<std::size_t>(std::min(whole / 2, PatternSourceLength)), '2');
  if (whole % 2 != 0) pattern += '1';
  return pattern;
}

bool StageGroupOrganiser(ImportJob& job) {
  if (!ImportCommonTables(job)) return false;
  const std::filesystem::path scratch = job.dm.Folders().Scratch();
  const auto tipgrupFile = FindExchangeFile(scratch, "TIPGRUP.DBF");
  if (!tipgrupFile) return true;
  dbf::Database scratchDb("QTEMP", scratch);
  scratchDb.SetUnmarkedCodePage(job.unmarkedCodePage);
  ForeignTable tipgrup, conex, grupost, asigcurt;
  if (!ReadForeignTable(scratchDb, tipgrupFile->filename().string(), TipgrupFields(), tipgrup, job.ui, job.error) ||
      !ReadForeignTable(scratchDb, "CONEX", {"TNCCON", "NCON"}, conex, job.ui, job.error) ||
      !ReadForeignTable(scratchDb, "GRUPOST", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}, grupost, job.ui,
                        job.error) ||
      !ReadForeignTable(scratchDb, "ASIGCURT", {"NIVEL", "CURSO", "ASIG", "HORAS"}, asigcurt, job.ui, job.error)) {
    return false;
  }
  const auto conexFile = FindExchangeFile(scratch, "CONEX.DBF");
  std::string reason;
  if (!conexFile || !job.stage.CopyIn(*conexFile, StagedConex, reason)) {
    job.error = TableUnreadableText(job.ui, "CONEX", reason);
    return false;
  }
  std::map<std::string, int> connections;
  if (!NumberConnections(job, connections)) return false;
  job.stage.ReplaceAtCommit(StagedConex, *conexFile);

  std::vector<NewAssignment> assignments;
  if (!BuildAssignments(job, tipgrup, grupost, asigcurt, connections, assignments)) return false;
  const TableSchema& schema = AsigSchema();
  if (!job.stage.Create(schema, schema.creationName, reason)) {
    job.error = TableWriteText(job.ui, schema.creationName, reason);
    return false;
  }
  StagedRows rows(job.stage.Db(), schema.creationName);
  for (std::size_t i = 0; i < assignments.size() && rows.Ok(); ++i) {
    const NewAssignment& a = assignments[i];
    rows.Add([&](StagedRows& w) {
      w.Integer("N", static_cast<long long>(i) + 1);
      w.Text("ASIG", a.subject);
      w.Text("GRUP", a.group);
      w.Integer("NALUM", 0);
      w.Text("NHORAS", a.hours);
      w.Text("SESI", a.pattern);
      if (!a.connection.empty()) {
        w.Text("NCON", a.connection);
        w.Text("SESICON", a.pattern);
      }
    });
  }
  if (!rows.Ok()) {
    job.error = TableWriteText(job.ui, schema.creationName, rows.Error());
    return false;
  }
  job.stage.ReplaceAtCommit(schema.creationName, job.dm.Database.TablePath(schema.creationName));
  return true;
}

}  // namespace vestrado
