/*
 * Maps the name that a solution window gives its active list to one of the DataModule's session
 * tables, and turns that table into a ListReportContent: a title, fourteen fixed columns and one
 * row of strings per record. Choices ties each list name to a pointer-to-member table, a language
 * key and its fallback title. SessionListTable and SessionListContent both look the name up
 * through ChoiceOf, so an unknown name gives nullptr or false. Reading the rows walks the table
 * from its first record and then returns to the bookmark it started on.
 */
#include "core/reports/SessionListReport.h"

#include "core/base/SafeFormat.h"
#include "core/base/UserInterface.h"
#include "core/model/Hours.h"
#include "core/reports/TableListReport.h"
#include "core/tables/DataModule.h"

namespace vestrado {
namespace {

struct ListChoice {
  const char* list;
  // This is a pointer to a DataModule member, so the one constant array serves any DataModule
  // passed in.
  dbf::Table DataModule::*table;
  const char* key;
  const char* spanish;
};

const ListChoice Choices[] = {
    {"sincolocar", &DataModule::TablaSinColocar, "SSesSinColoc", "Sesiones sin colocar"},
    {"colocadas", &DataModule::TablaColocadas, "SSesColocadas", "Sesiones colocadas"},
    {"libres", &DataModule::TablaReasig, "SSesReasig", "Sesiones reasignadas"},
    {"marcadas", &DataModule::TablaMarcadas, "SSesMarcadas", "Sesiones marcadas"},
    {"fijas", &DataModule::TablaFijas, "SSesFijadas", "Sesiones fijadas"},
    {"nopref", &DataModule::TablaNoPref, "SSesNoPref", "Sesiones que no cumplen preferencias"},
    {"noprohib", &DataModule::TablaNoProhib, "SSesNoProhib", "Sesiones que no cumplen prohibiciones"},
    {"noalter", &DataModule::TablaNoAlter, "SSesNoAlter", "Sesiones que no cumplen alternancia"},
};

// The comparison is exact and case-sensitive, and the first match wins.
const ListChoice* ChoiceOf(const std::string& activeList) {
  for (const ListChoice& choice : Choices) {
    if (activeList == choice.list) return &choice;
  }
  return nullptr;
}

}  // namespace

dbf::Table* SessionListTable(DataModule& data, const std::string& activeList) {
  const ListChoice* choice = ChoiceOf(activeList);
  // data.*table selects that member of the DataModule that was given.
  return choice == nullptr ? nullptr : &(data.*(choice->table));
}

bool SessionListContent(DataModule& data, const std::string& activeList, const UserInterface& ui,
                        ListReportContent& content) {
  const ListChoice* choice = ChoiceOf(activeList);
  if (choice == nullptr) return false;
  auto text = [&ui](const char* key, const char* spanish) { return ui.LangText(key, spanish); };
  // reasig is appended to the titles of the columns ending in R, marking the reassigned teacher,
  // group and room.
  const std::string reasig = JoinTexts({"~", text("SReasig", "Reasig")});
  struct Column {
    const char* field;
    double left;
    double width;
    std::string title;
  };
  // Most columns start 48 units after the previous one and are 41 wide. The level column is 28
  // wide, and the last column is 104 wide, so it ends at 713.
  const Column columns[] = {
      {"NUM", 0, 41, text("SNum", "N\xBA")},
      {"ASIG", 45, 41, text("SAsig", "Asig.")},
      {"PROF", 93, 41, text("SProf", "Prof.")},
      {"PROFR", 141, 41, text("SProf", "Prof.") + reasig},
      {"GRUP", 189, 41, text("SGrup", "Grup.")},
      {"GRUPR", 237, 41, text("SGrup", "Grup.") + reasig},
      {"AULA", 285, 41, text("SAula", "Aula")},
      {"AULAR", 333, 41, text("SAula", "Aula") + reasig},
      {"SESION", 381, 41, text("SSesiones", "Sesiones")},
      {"TIPO", 429, 41, text("STipo", "Tipo")},
      {"CON", 477, 41, text("SConexion", "Conexi\xF3n")},
      {"CONFLEX", 525, 41, text("SCon", "Con") + text("SFlex", "Flex")},
      {"NIVELCON", 573, 28, text("SNivel", "Nivel")},
      {"DIAHORA", 609, 104, text("SDia", "Dia") + " (" + text("SHora", "Hora") + ")"},
  };
  // The title and the columns replace any earlier content instead of adding to it.
  content.title = text(choice->key, choice->spanish);
  content.columns.clear();
  std::vector<std::string> fields;
  for (const Column& column : columns) {
    content.columns.push_back({column.title, column.left, column.width});
    fields.push_back(column.field);
  }
  dbf::Table& table = data.*(choice->table);
  // Fields missing from an older table print empty rather than failing.
  std::vector<std::string> present;
  // present keeps the column order, with an empty name wherever FindField finds no field.
  for (const std::string& field : fields) present.push_back(table.FindField(field).IsValid() ? field : "");
  content.rows.clear();
  // Rows are cleared before this check, so an inactive table gives a report with column titles and
  // no rows, and still returns true.
  if (!table.Active()) return true;
  // The current record is saved and controls are disabled before the walk, which moves the cursor
  // through every record.
  const dbf::Bookmark mark = table.GetBookmark();
  table.DisableControls();
  for (table.First(); !table.Eof(); table.Next()) {
    std::vector<std::string> row;
    for (const std::string& field : present) {
      // A column with an empty name prints as an empty string.
      std::string value = field.empty() ? "" : table.FieldByName(field).AsString();
      // The table keeps the decimal point it sorts by; paper has the comma.
      row.push_back(field == "SESION" || field == "DIAHORA" ? WithDecimalComma(std::move(value)) : std::move(value));
    }
    content.rows.push_back(std::move(row));
  }
  // The cursor goes back to the saved record only when the bookmark is set and still valid;
  // otherwise the table stays at its end.
  if (!mark.Empty() && table.BookmarkValid(mark)) table.GotoBookmark(mark);
  table.EnableControls();
  return true;
}

}  // namespace vestrado
