/*
 * Maintains the table that lists the checks' findings. Each finding is split into lines of at most
 * ErrorTextSize characters and stored as rows that carry the same table name, line and item.
 * model.ErrorsPresent is set by adds and cleared by clears. Rows can be read back, merged with a
 * fresh run so that only the tables checked again are replaced, and written anew by clearing and
 * re-adding. Every entry point first opens the table when it is closed.
 */
#include "core/tables/ErrorRows.h"

#include <algorithm>

namespace vestrado {

namespace {
bool EnsureOpen(dbf::Table& errors) { return errors.Active() || errors.Open(); }

// If any field cannot be set, the appended row is cancelled, so no partial record is posted.
bool AppendRow(dbf::Table& errors, std::string_view text, std::string_view table, int line, int item) {
  if (!errors.Append()) return false;
  const bool stored = errors.FieldByName("TEXTO").SetAsString(text) && errors.FieldByName("TABLA").SetAsString(table) &&
                      errors.FieldByName("LINEA").SetAsInteger(line) && errors.FieldByName("ITEM").SetAsInteger(item);
  if (!stored) {
    errors.Cancel();
    return false;
  }
  return errors.Post();
}
}  // namespace

std::vector<std::string> ErrorTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  std::string indent;
  while (true) {
    // Continuation lines have less room because of their indent.
    const std::size_t room = ErrorTextSize - indent.size();
    if (rest.size() <= room) {
      lines.push_back(indent + std::string(rest));
      return lines;
    }
    // Breaks at the last blank that leaves a line of some length; a word
    // longer than a line is broken where the line ends.
    std::size_t cut = rest.rfind(' ', room);
    // For example, with room 10, "aaaa bbbbbbbbb" has its last blank at 4, which is under 10/2 =
    // 5, so the cut falls at 10 and gives "aaaa bbbbb" followed by "bbbb".
    if (cut == std::string_view::npos || cut < room / 2) cut = room;
    lines.push_back(indent + std::string(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // Blanks at the end of the text finish it without adding an empty continuation line.
    if (rest.empty()) return lines;
    indent = ContinuationIndent;
  }
}

bool AddErrorRow(Model& model, dbf::Table& errors, std::string_view text, std::string_view table, int line, int item) {
  // Only a finding with a line of 0 or more sets ErrorsPresent; a negative line adds rows without
  // setting it.
  if (line >= 0) model.ErrorsPresent = true;
  if (!EnsureOpen(errors)) return false;
  // A finding longer than the field goes on in the rows below it, which
  // lead to the same record, so that nothing of it is lost.
  for (const std::string& part : ErrorTextLines(text)) {
    if (!AppendRow(errors, part, table, line, item)) return false;
  }
  return true;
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

// For each TABLA present in fresh, all earlier rows of that table are dropped. The other earlier
// rows keep their order and fresh follows them; for example, before {asig, prof} with fresh
// {asig'} gives {prof, asig'}.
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
  // AddErrorRow is called before the "&& all", so every row is still attempted after a failure,
  // and all records whether any step failed.
  for (const ErrorRow& row : rows) all = AddErrorRow(model, errors, row.TEXTO, row.TABLA, row.LINEA, row.ITEM) && all;
  return all;
}

}  // namespace vestrado
