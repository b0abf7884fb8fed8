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

// Longest message the table keeps.
constexpr std::size_t ErrorTextSize = 100;

// Appends a row to the errors table (opening it when it is closed) and posts
// it. A row that names a record (line >= 0) raises ErrorsPresent, also when
// it could not be written, so that a lost row still stops the generator.
// False when the row could not be written (the table's LastError says why).
bool AddErrorRow(Model& model, dbf::Table& errors, std::string_view text, std::string_view table, int line, int item);

// Empties the errors table (opening it when it is closed) and clears
// ErrorsPresent. False when the table could not be emptied.
bool ClearErrorRows(Model& model, dbf::Table& errors);

// Every row of the errors table in the order written; nothing when the
// table cannot be opened.
std::vector<ErrorRow> ReadErrorRows(dbf::Table& errors);

}  // namespace vestrado
