#include "core/tables/WizardRows.h"

#include <string>

namespace vestrado {
namespace {

std::string Text(dbf::Table& t, const char* field) {
  const dbf::Field f = t.FindField(field);
  return f.IsValid() ? f.AsString() : std::string();
}

}  // namespace

bool UntouchedNewRow(dbf::Table& table, std::initializer_list<const char*> dataFields) {
  const std::string code = Text(table, "ABREV");
  const dbf::Field n = table.FindField("N");
  if (!code.empty() && !(n.IsValid() && code == std::to_string(n.AsInteger()))) return false;
  for (const char* field : dataFields) {
    if (!Text(table, field).empty()) return false;
  }
  if (!Text(table, "PREF").empty()) return false;
  for (const char* grid : {"CUAD1", "CUAD2"}) {
    if (Text(table, grid).find_first_not_of('.') != std::string::npos) return false;
  }
  return true;
}

}  // namespace vestrado
