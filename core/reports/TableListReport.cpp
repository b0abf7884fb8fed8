/*
 * Builds the plain table list: one row per record of a working table and one column per field that
 * is kept. TableListColumns fixes which fields print and how each one's title and width are
 * chosen. TableListRows reads the matching values record by record and then returns the table to
 * its current record. TableListContent puts the title, columns and rows together, and the fields
 * chosen by the layout decide which values each row reads.
 */
#include "core/reports/TableListReport.h"

#include <algorithm>
#include <cmath>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"

namespace vestrado {
namespace {

// A fixed title and width, in letters, that replace the table's own display for the named field.
struct Display {
  const char* field;
  int width;
  const char* title;
};

// The display of the teacher, group and room fields on paper.
constexpr Display TeacherDisplays[] = {
    {"ABREV", 4, "Abrev."}, {"NOMBRE", 40, "Nombre"}, {"MAXHDIA", 10, "MaxHDia"},
    {"MINHDIA", 10, "MinHDia"}, {"PREF", 80, "Preferencias"}};
// The group list prints the code parts separately, with no name field.
constexpr Display GroupDisplays[] = {
    {"ABREV", 4, "Abrev"}, {"TURNO", 4, "Turno"}, {"NIVEL", 5, "Nivel"}, {"CURSO", 4, "Curso"},
    {"GRUPO", 4, "Grupo"}, {"MAXALUM", 10, "MaxAlum"}, {"PREF", 80, "Preferencias"}};
constexpr Display RoomDisplays[] = {
    {"ABREV", 4, "Abrev."}, {"NOMBRE", 40, "Nombre"}, {"MAXALUM", 10, "MaxAlum"}, {"PREF", 80, "Preferencias"}};

// True for the three entity tables whose preferences are cut to a fixed width.
bool IsEntityTable(ListTable which) {
  return which == ListTable::Teachers || which == ListTable::Groups || which == ListTable::Rooms;
}

// Fields dropped from the printed list for each table; tables with no case keep every field.
bool LeftOut(ListTable which, const std::string& field) {
  switch (which) {
    case ListTable::SubjectNames: return field == "COLORFUENT" || field == "COLORFONDO" || field == "ESTILOFOND";
    case ListTable::Assignments: return field == "PREF";
    case ListTable::Teachers:
    case ListTable::Groups:
    case ListTable::Rooms: return field == "CUAD1" || field == "CUAD2";
    default: return false;
  }
}

// The display title and width of a field as the list shows it.
void DisplayFor(ListTable which, const dbf::Table& table, const std::string& field, std::string& title,
                  int& width) {
  // The table's own label and width come first; a field with no label is titled by its name.
  const dbf::FieldDisplay shown = table.DisplayOf(field);
  title = shown.label.empty() ? field : shown.label;
  width = shown.width;
  // Every matching entry overrides the values; the last match wins.
  auto apply = [&](const auto& displays) {
    for (const Display& display : displays) {
      if (field == display.field) {
        title = display.title;
        width = display.width;
      }
    }
  };
  // Only entity tables have fixed displays; every other table keeps the table's own values.
  if (which == ListTable::Teachers) apply(TeacherDisplays);
  if (which == ListTable::Groups) apply(GroupDisplays);
  if (which == ListTable::Rooms) apply(RoomDisplays);
}

// The title without its first "~" (a two-line title on screen).
std::string WithoutTilde(std::string title) {
  // Only the first "~" is removed, so "A~B~C" becomes "AB~C".
  const std::size_t tilde = title.find('~');
  if (tilde != std::string::npos) title.erase(tilde, 1);
  return title;
}

// Fields whose title is a language text (or several joined).
bool LanguageTitle(const UserInterface& ui, const std::string& field, std::string& title) {
  struct Part {
    const char* key;
    const char* spanish;
  };
  struct Entry {
    const char* field;
    std::vector<Part> parts;
  };
  // The parts of each entry are joined with no separator. A field not listed returns false and
  // keeps its title.
  static const Entry entries[] = {
      {"N", {{"SNum", "N\xBA"}}},
      {"ABREV", {{"SAbrev", "Abrev"}}},
      {"ABREV8", {{"SAbrevLarga", "Abrev.larga"}}},
      {"NOMBRE", {{"SNombre", "Nombre"}}},
      {"POND", {{"SPond", "Pond."}}},
      {"ASIG", {{"SAsig", "Asig."}}},
      {"GRUP", {{"SGrupo", "Grupo"}}},
      {"PROF", {{"SProf", "Prof."}}},
      {"AULA", {{"SAula", "Aula"}}},
      {"NALUM", {{"SAlum", "Alum"}}},
      {"NHORAS", {{"SHoras", "Horas"}}},
      {"SESI", {{"SSesiones", "Sesiones"}}},
      {"TIPO", {{"STipo", "Tipo"}}},
      {"NCON", {{"SConex", "Conex"}}},
      {"SESICON", {{"SSesiones", "Sesiones"}, {"SCon", "Con"}}},
      {"NCONFLEX", {{"SConex", "Conex"}, {"SFlex", "Flex"}}},
      {"NIVEL", {{"SNivel", "Nivel"}}},
      {"NIVELCON", {{"SNivel", "Nivel"}, {"SCon", "Con"}, {"SFlex", "Flex"}}},
      {"EDIFICIO", {{"SEdif", "Edif"}}},
      {"CURSO", {{"SCurso", "Curso"}}},
  };
  for (const Entry& entry : entries) {
    if (field != entry.field) continue;
    title.clear();
    for (const Part& part : entry.parts) title += ui.LangText(part.key, part.spanish);
    return true;
  }
  return false;
}

}  // namespace

ListTitle TableListTitle(ListTable which) {
  switch (which) {
    case ListTable::Errors: return {"SListaErrores", "Errores"};
    case ListTable::SubjectNames: return {"SListaNomAsig", "Lista de nombres de asignaturas"};
    case ListTable::Assignments: return {"SListaAsig", "Lista de asignaturas"};
    case ListTable::Teachers: return {"SListaProf", "Lista de profesores"};
    case ListTable::Groups: return {"SListaGrup", "Lista de grupos"};
    case ListTable::Rooms: return {"SListaAulas", "Lista de aulas"};
    case ListTable::TeacherPools: return {"SListaAsigProf", "Lista de asignaturas de profesores"};
  }
  // Reached only by a value outside the enum's named cases.
  return {"SListaErrores", "Errores"};
}

TableListLayout TableListColumns(ListTable which, const dbf::Table& table, const UserInterface& ui,
                                 double letterWidth) {
  TableListLayout layout;
  // Columns follow the table's field order, so `fields[i]` always goes with `columns[i]`.
  for (const dbf::FieldDef& def : table.FieldDefs()) {
    if (LeftOut(which, def.name)) continue;
    std::string title;
    int width = 0;
    DisplayFor(which, table, def.name, title, width);
    // The preferences are too long for paper: a fixed width keeps the rest in.
    if (IsEntityTable(which) && def.name == "PREF") width = 30;
    // Columns never fall below three letters.
    width = std::max(width, 3);
    title = WithoutTilde(title);
    // A language title replaces the title worked out above, and it does not pass through
    // WithoutTilde.
    LanguageTitle(ui, def.name, title);
    layout.fields.push_back(def.name);
    // The width becomes pixels here; 40 letters at a letter width of 7.5 gives 300. The left edge
    // starts at 0, and the whole row is then given to PlaceColumnsInRow.
    layout.columns.push_back({title, 0, width * letterWidth});
  }
  PlaceColumnsInRow(layout.columns);
  return layout;
}

std::vector<std::vector<std::string>> TableListRows(dbf::Table& table, const std::vector<std::string>& fields) {
  std::vector<std::vector<std::string>> rows;
  if (!table.Active()) return rows;
  // The bookmark is taken before moving so the record can be found again afterwards.
  const dbf::Bookmark mark = table.GetBookmark();
  // Controls are disabled while the loop moves from record to record.
  table.DisableControls();
  for (table.First(); !table.Eof(); table.Next()) {
    std::vector<std::string> row;
    for (const std::string& field : fields) row.push_back(table.FieldByName(field).AsString());
    rows.push_back(std::move(row));
  }
  // The record is restored only if it was marked and still exists; otherwise the table stays
  // wherever the loop ended.
  if (!mark.Empty() && table.BookmarkValid(mark)) table.GotoBookmark(mark);
  table.EnableControls();
  return rows;
}

// Rows read exactly the fields the layout kept, so cells line up with the columns.
ListReportContent TableListContent(ListTable which, dbf::Table& table, const UserInterface& ui, double letterWidth) {
  ListReportContent content;
  const ListTitle title = TableListTitle(which);
  content.title = ui.LangText(title.key, title.spanish);
  TableListLayout layout = TableListColumns(which, table, ui, letterWidth);
  content.columns = std::move(layout.columns);
  content.rows = TableListRows(table, layout.fields);
  return content;
}

}  // namespace vestrado
