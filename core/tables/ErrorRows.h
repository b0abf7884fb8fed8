#pragma once
// The errors table (errores.dbf) that the data frame shows under its grids:
// one row per finding of the validation and of the checks before
// generating, from which the user jumps to the faulty field.

#include <string>
#include <string_view>
#include <vector>

#include "core/dbf/Table.h"
#include "core/model/Model.h"

namespace vestrado {

// One row: the message, the table the fault lies in ("NOMASG", "ASIG",
// "ASIGPROF", "GRUPOS", "PROFES", "AULAS" or empty), the record index from 0
// and the field number; LINEA and ITEM are -1 for a section header.
struct ErrorRow {
  std::string TEXTO;
  std::string TABLA;
  int LINEA = -1;
  int ITEM = -1;
};

// Longest text a row of the table keeps.
constexpr std::size_t ErrorTextSize = 100;

// What begins the rows that go on with a finding too long for one row.
constexpr const char* ContinuationIndent = "   ";

// The rows a finding takes: the whole text in rows of at most ErrorTextSize
// characters, broken at blanks where a word allows it, every row after the
// first indented.
std::vector<std::string> ErrorTextLines(std::string_view text);

// Appends a finding to the errors table (opening it when it is closed) and
// posts it, in as many rows as ErrorTextLines gives, each with the same
// table, line and item. A row that names a record (line >= 0) raises ErrorsPresent, also when
// it could not be written, so that a lost row still stops the generator.
// False when the row could not be written (the table's LastError says why).
bool AddErrorRow(Model& model, dbf::Table& errors, std::string_view text, std::string_view table, int line, int item);

// Empties the errors table (opening it when it is closed) and clears
// ErrorsPresent. False when the table could not be emptied.
bool ClearErrorRows(Model& model, dbf::Table& errors);

// Every row of the errors table in the order written; nothing when the
// table cannot be opened.
std::vector<ErrorRow> ReadErrorRows(dbf::Table& errors);

// The findings after some tables were checked again: the rows listed before
// of the tables that were not checked (no row of theirs among the fresh
// ones, every check writing its header), followed by the fresh rows.
std::vector<ErrorRow> KeepOtherTablesFindings(const std::vector<ErrorRow>& before,
                                              const std::vector<ErrorRow>& fresh);

// Empties the errors table and writes the rows into it; ErrorsPresent
// follows the rows. False when a row could not be written.
bool WriteErrorRows(Model& model, dbf::Table& errors, const std::vector<ErrorRow>& rows);

}  // namespace vestrado
