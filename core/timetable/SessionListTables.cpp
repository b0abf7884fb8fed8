/*
 * Ties each session list to a named table of the data module and fills that table with one row per
 * listed session. Tables is indexed by the list's enum value. FillSessionList disables the table's
 * controls, empties the table, sets the NUM index and appends rows numbered from 0. It closes the
 * table inside that scope and reopens it only after the controls are on again. CurrentListSession
 * reads back the POSICION field of the current row.
 */
#include "core/timetable/SessionListTables.h"

namespace vestrado {
namespace {

struct ListTable {
  const char* name;
  dbf::Table DataModule::*table;
};

// An entry's position must match its SessionList enum value, since lookups index the array by that
// value.
constexpr ListTable Tables[SessionListCount] = {
    {"TablaSinColocar", &DataModule::TablaSinColocar}, {"TablaColocadas", &DataModule::TablaColocadas},
    {"TablaFijas", &DataModule::TablaFijas},           {"TablaMarcadas", &DataModule::TablaMarcadas},
    {"TablaReasig", &DataModule::TablaReasig},         {"TablaNoProhib", &DataModule::TablaNoProhib},
    {"TablaNoPref", &DataModule::TablaNoPref},         {"TablaNoAlter", &DataModule::TablaNoAlter},
};

// Re-enables the table's controls however the fill ends.
class ControlsOff {
 public:
  explicit ControlsOff(dbf::Table& table) : table_(table) { table_.DisableControls(); }
  ~ControlsOff() { table_.EnableControls(); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  dbf::Table& table_;
};

}  // namespace

const char* SessionListTableName(SessionList list) { return Tables[static_cast<int>(list)].name; }

dbf::Table& SessionListTable(DataModule& data, SessionList list) { return data.*(Tables[static_cast<int>(list)].table); }

// Fields the table lacks are skipped. NUM and POSICION are written as integers and all others as
// strings; any failed write or post cancels the appended row and returns false.
bool AddListRow(dbf::Table& table, const SessionListRow& row) {
  if (!table.Append()) return false;
  for (const char* field : SessionListFields) {
    dbf::Field f = table.FindField(field);
    if (!f.IsValid()) continue;
    const bool written = std::string_view(field) == "NUM"        ? f.SetAsInteger(row.NUM)
                         : std::string_view(field) == "POSICION" ? f.SetAsInteger(row.POSICION)
                                                                 : f.SetAsString(SessionListValue(row, field));
    if (!written) {
      table.Cancel();
      return false;
    }
  }
  if (table.Post()) return true;
  table.Cancel();
  return false;
}

bool FillSessionList(dbf::Table& table, const Model& model, SessionList list, const SessionListRules& rules,
                     const std::array<std::string, 7>& dayNames) {
  bool ok = true;
  {
    ControlsOff off(table);
    table.Close();
    // Returning here still re-enables the controls, through the destructor of off.
    if (!table.EmptyTable() || !table.SetIndexName("NUM") || !table.Open()) return false;
    int n = 0;
    for (int i : ListedSessions(model, list, rules)) {
      // The first row that fails stops the fill, and the rows already added stay in the table.
      if (!AddListRow(table, SessionListRowOf(model, i, n, dayNames))) {
        ok = false;
        break;
      }
      ++n;
    }
    table.Close();
  }
  // False when the reopen fails or any row failed.
  return table.Open() && ok;
}

int CurrentListSession(dbf::Table& table) {
  // Gives -1 for an inactive or empty table, or one without a POSICION field.
  if (!table.Active() || table.IsEmpty()) return -1;
  dbf::Field position = table.FindField("POSICION");
  return position.IsValid() ? position.AsInteger() : -1;
}

}  // namespace vestrado
