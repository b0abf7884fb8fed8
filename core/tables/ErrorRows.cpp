#include "core/tables/ErrorRows.h"

#include <algorithm>

namespace vestrado {

namespace {
bool EnsureOpen(dbf::Table& errors) { return errors.Active() || errors.Open(); }
}  // namespace

bool AddErrorRow(Model& model, dbf::Table& errors, std::string_view text, std::string_view table, int line, int item) {
  if (line >= 0) model.ErrorsPresent = true;
  if (!EnsureOpen(errors) || !errors.Append()) return false;
  const bool stored = errors.FieldByName("TEXTO").SetAsString(text.substr(0, ErrorTextSize)) &&
                      errors.FieldByName("TABLA").SetAsString(table) &&
                      errors.FieldByName("LINEA").SetAsInteger(line) && errors.FieldByName("ITEM").SetAsInteger(item);
  if (!stored) {
    errors.Cancel();
    return false;
  }
  return errors.Post();
}

bool ClearErrorRows(Model& model, dbf::Table& errors) {
  model.ErrorsPresent = false;
  return EnsureOpen(errors) && errors.EmptyTable();
}

std::vector<ErrorRow> ReadErrorRows(dbf::Table& errors) {
  std::vector<ErrorRow> rows;
  if (!EnsureOpen(errors)) return rows;
  errors.CheckBrowseMode();
  for (bool more = errors.First(); more && !errors.Eof(); more = errors.Next()) {
    rows.push_back({errors.FieldByName("TEXTO").AsString(), errors.FieldByName("TABLA").AsString(),
                    errors.FieldByName("LINEA").AsInteger(), errors.FieldByName("ITEM").AsInteger()});
  }
  return rows;
}

std::vector<ErrorRow> KeepOtherTablesFindings(const std::vector<ErrorRow>& before,
                                              const std::vector<ErrorRow>& fresh) {
  std::vector<ErrorRow> rows;
  for (const ErrorRow& row : before) {
    const bool checkedAgain = std::any_of(fresh.begin(), fresh.end(),
                                          [&row](const ErrorRow& f) { return f.TABLA == row.TABLA; });
    if (!checkedAgain) rows.push_back(row);
  }
  rows.insert(rows.end(), fresh.begin(), fresh.end());
  return rows;
}

bool WriteErrorRows(Model& model, dbf::Table& errors, const std::vector<ErrorRow>& rows) {
  bool all = ClearErrorRows(model, errors);
  for (const ErrorRow& row : rows) all = AddErrorRow(model, errors, row.TEXTO, row.TABLA, row.LINEA, row.ITEM) && all;
  return all;
}

}  // namespace vestrado
