/*
 * Tells whether a table's current row is still the blank row a new record starts with. Each named
 * field is read as text, and a field the table lacks counts as empty.
 */
#include "core/tables/WizardRows.h"

#include <string>

namespace vestrado {
namespace {

std::string WizardText(dbf::Table& t, const char* field) {
  const dbf::Field f = t.FindField(field);
  return f.IsValid() ? f.AsString() : std::string();
}

}  // namespace

bool UntouchedNewRow(dbf::Table& table, std::initializer_list<const char*> dataFields) {
  const std::string code = WizardText(table, "ABREV");
  const dbf::Field n = table.FindField("N");
  // The code passes when it is empty or equals the row's own number written out, such as N 7 with
  // ABREV "7".
  if (!code.empty() && !(n.IsValid() && code == std::to_string(n.AsInteger()))) return false;
  for (const char* field : dataFields) {
    if (!WizardText(table, field).empty()) return false;
  }
  if (!WizardText(table, "PREF").empty()) return false;
  // A grid counts as free when it is empty or made only of dots.
  for (const char* grid : {"CUAD1", "CUAD2"}) {
    if (WizardText(table, grid).find_first_not_of('.') != std::string::npos) return false;
  }
  return true;
}

}  // namespace vestrado
