/*
 * Wraps the working database's incidents table: each call opens its own table object, so nothing
 * is cached between Clear, Record and Rows.
 */
#include "gui/generation/IncidentsLog.h"

#include <algorithm>

#include "core/dbf/Table.h"

namespace vestrado {

bool IncidentsLog::Clear() {
  // A missing table counts as a failure here.
  if (database_ == nullptr || !database_->TableExists(IncidentsTableName)) return false;
  return database_->EmptyTable(IncidentsTableName);
}

bool IncidentsLog::Record(const Incident& incident) {
  if (database_ == nullptr) return false;
  dbf::Table table(database_, IncidentsTableName);
  if (!table.Open()) return false;
  for (bool row = table.First(); row && !table.Eof(); row = table.Next()) {
    // A linear scan: an existing row for the assignment makes the call succeed without writing
    // anything.
    if (table.FieldByName("NASIG").AsInteger() == incident.NASIG) return true;
  }
  return table.Append() && table.FieldByName("NASIG").SetAsInteger(incident.NASIG) &&
         table.FieldByName("TEXTO").SetAsString(incident.TEXTO.substr(0, 200)) && table.Post();
}

std::vector<Incident> IncidentsLog::Rows() const {
  std::vector<Incident> rows;
  if (database_ == nullptr || !database_->TableExists(IncidentsTableName)) return rows;
  dbf::Table table(database_, IncidentsTableName);
  if (!table.Open()) return rows;
  for (bool row = table.First(); row && !table.Eof(); row = table.Next()) {
    rows.push_back({table.FieldByName("NASIG").AsInteger(), table.FieldByName("TEXTO").AsString()});
  }
  // The sort is stable, so rows for the same assignment keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [](const Incident& a, const Incident& b) { return a.NASIG < b.NASIG; });
  return rows;
}

}  // namespace vestrado
