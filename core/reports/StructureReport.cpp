/*
 * Builds the content of the master-detail lists: a group per teacher, group or room holding the
 * assignments that name it, and a group per connection holding the assignments joined by it. Every
 * table is read through AllRows, which opens a table object of its own, so the data window's
 * filters, ranges and current records stay as they are. Assignment rows always come out in
 * AssignmentFields order, so Column gives the same index into any of them. Each function clears
 * `groups` before filling it and sets the title and fixed columns of `content`.
 */
#include "core/reports/StructureReport.h"

#include <cstdlib>
#include <map>

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "core/dbf/Table.h"
#include "core/tables/DataModule.h"

namespace vestrado {
namespace {

// The order here is the order of every assignment row and of the printed columns; Column looks
// fields up by their position in this list.
const std::vector<std::string> AssignmentFields = {"N",    "ASIG",   "GRUP", "PROF",     "AULA",     "NALUM", "NHORAS",
                                                   "SESI", "TIPO",   "NCON", "NCONFLEX", "NIVELCON", "SESICON"};

// The rows of a working table read through a table object of the report's
// own: every posted row, whatever filter, range or current record the data
// window has set on its own object (which is left untouched).
std::vector<std::vector<std::string>> AllRows(const dbf::Table& shown, const std::vector<std::string>& fields) {
  // A closed working table gives no rows, so no second table object is opened on it.
  if (!shown.Active()) return {};
  // The new object uses the same database, table and index, so rows come in the index's order,
  // with none of the shown object's settings.
  dbf::Table own(shown.GetDatabase(), shown.TableName(), shown.IndexName());
  if (!own.Open()) return {};
  return TableListRows(own, fields);
}

// The assignments' rows; fields the table lacks read empty.
std::vector<std::vector<std::string>> AssignmentRows(dbf::Table& table) {
  std::vector<std::string> present;
  // A missing field keeps its slot as "", so positions still match AssignmentFields; for example,
  // with "NCONFLEX" absent, slot 10 is "" and `known` holds 12 names.
  for (const std::string& field : AssignmentFields) present.push_back(table.FindField(field).IsValid() ? field : "");
  std::vector<std::string> known;
  for (const std::string& field : present) {
    if (!field.empty()) known.push_back(field);
  }
  std::vector<std::vector<std::string>> rows;
  for (std::vector<std::string>& read : AllRows(table, known)) {
    std::vector<std::string> row;
    std::size_t k = 0;
    // Slots with a field take the next value read, in order; empty slots take "" without using
    // one. With "NCONFLEX" absent, slot 11 takes read[10].
    for (const std::string& field : present) row.push_back(field.empty() ? "" : read[k++]);
    rows.push_back(std::move(row));
  }
  return rows;
}

// A name not in AssignmentFields gives 0, the first column.
std::size_t Column(const char* field) {
  for (std::size_t i = 0; i < AssignmentFields.size(); ++i) {
    if (AssignmentFields[i] == field) return i;
  }
  return 0;
}

// Text that does not begin with a number reads as 0.
int Number(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

void StructureContent(ListTable which, DataModule& data, const UserInterface& ui, ListReportContent& content,
                      std::vector<ListGroup>& groups) {
  auto text = [&ui](const char* key, const char* spanish) { return ui.LangText(key, spanish); };
  const ListTitle title = TableListTitle(which);
  content.title = text(title.key, title.spanish);
  // Thirteen columns, one per AssignmentFields entry in the same order, each with a fixed left
  // edge and width.
  content.columns = {{text("SNum", "N\xBA"), 1, 30},
                     {text("SAsig", "Asig."), 34, 191},
                     {text("SGrupo", "Grupo"), 229, 34},
                     {text("SProf", "Prof."), 265, 34},
                     {text("SAula", "Aula"), 301, 31},
                     {text("SAlum", "Alum"), 334, 22},
                     {"N\xBAH", 357, 21},
                     {text("SSesiones", "Sesiones"), 379, 100},
                     {text("STipo", "Tipo"), 480, 14},
                     {text("SCon", "Con"), 495, 32},
                     {JoinTexts({text("SCon", "Con"), " ", text("SFlex", "Flex")}), 528, 44},
                     {JoinTexts({text("SNiv", "Niv"), " ", text("SCon", "Con")}), 573, 44},
                     {JoinTexts({text("SSesiones", "Sesiones"), " ", text("SCon", "Con")}), 618, 100}};
  // The master table and its key column follow `which`; any other value falls back to rooms.
  dbf::Table& masters = which == ListTable::Teachers ? data.TablaProf
                        : which == ListTable::Groups ? data.TablaGrup
                                                     : data.TablaAula;
  const char* key = which == ListTable::Teachers ? "PROF" : which == ListTable::Groups ? "GRUP" : "AULA";
  // The first field is the code matched against the assignments; the rest form the name in the
  // heading.
  const std::vector<std::string> nameFields = which == ListTable::Groups
                                                  ? std::vector<std::string>{"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO"}
                                                  : std::vector<std::string>{"ABREV", "NOMBRE"};
  std::map<std::string, std::string> subjects;
  // A code that appears twice keeps the last name read.
  for (const auto& row : AllRows(data.TablaNomAsg, {"ABREV", "NOMBRE"})) subjects[row[0]] = row[1];
  const std::vector<std::vector<std::string>> assignments = AssignmentRows(data.TablaAsig);
  groups.clear();
  for (const auto& master : AllRows(masters, nameFields)) {
    ListGroup group;
    std::string name;
    // Name fields are joined by two spaces; for a group row {"1A","M","ESO","1","A"} the heading
    // is "1A  M  ESO  1  A".
    for (std::size_t i = 1; i < master.size(); ++i) name += (i > 1 ? "  " : "") + master[i];
    group.heading = master[0] + "  " + name;
    for (const auto& row : assignments) {
      // Matching is on exact text, so an assignment whose key field is missing (read as "") never
      // joins a master with a code. A master with no assignments still gets an empty group.
      if (row[Column(key)] != master[0]) continue;
      std::vector<std::string> printed = row;
      // The subject is shown by its full name.
      const auto subject = subjects.find(row[Column("ASIG")]);
      // A code with no entry among the subject names is printed as the code itself.
      printed[Column("ASIG")] = subject == subjects.end() ? row[Column("ASIG")] : subject->second;
      group.rows.push_back(std::move(printed));
    }
    groups.push_back(std::move(group));
  }
}

// Builds one group per row of the connections table, holding every assignment whose connection
// number matches the row's number.
void ConnectionsContent(const Model& model, DataModule& data, const UserInterface& ui, ListReportContent& content,
                        std::vector<ListGroup>& groups) {
  auto text = [&ui](const char* key, const char* spanish) { return ui.LangText(key, spanish); };
  content.title = text("SConexiones", "Conexi\xF3nes");
  content.columns = {{text("SNum", "N\xBA"), 1, 48},
                     {text("SAsig", "Asig"), 52, 38},
                     {text("SGrup", "Grup"), 91, 38},
                     {text("SProf", "Prof"), 130, 38},
                     {text("SAula", "Aula"), 169, 38},
                     {text("SAlum", "Alum"), 208, 38},
                     {"N\xBAH", 247, 31},
                     {text("SSesiones", "Sesiones"), 279, 108},
                     {text("STipo", "Tipo"), 388, 20},
                     {text("SCon", "Con"), 409, 39},
                     {JoinTexts({text("SCon", "Con"), " ", text("SFlex", "Flex")}), 449, 47},
                     {JoinTexts({text("SNiv", "Niv"), " ", text("SCon", "Con")}), 497, 57},
                     {text("SSesiones", "Sesiones"), 555, 100}};
  // Read once and filtered per connection below.
  const std::vector<std::vector<std::string>> assignments = AssignmentRows(data.TablaAsig);
  groups.clear();
  for (const auto& connection : AllRows(data.TablaConex, {"ABREV"})) {
    // A code that is not a number reads as connection 0.
    const int n = Number(connection[0]);
    // Only an index inside the model's connection list can be flexible; any other number is
    // treated as a plain connection.
    const bool flexible = n >= 0 && static_cast<std::size_t>(n) < model.Connections.size() &&
                          model.Connections[static_cast<std::size_t>(n)].flexible != 0;
    ListGroup group;
    group.heading = (flexible ? text("SConexionFlex", "Conexi\xF3n flexible") : text("SConexion", "Conexi\xF3n")) +
                    " n\xBA: " + connection[0];
    // Flexible connections match on "NCONFLEX", the others on "NCON".
    const std::size_t by = Column(flexible ? "NCONFLEX" : "NCON");
    for (const auto& row : assignments) {
      // The empty check keeps assignments with no connection out of connection 0, since "" would
      // also read as 0.
      if (!row[by].empty() && Number(row[by]) == n) group.rows.push_back(row);
    }
    groups.push_back(std::move(group));
  }
}

}  // namespace vestrado
