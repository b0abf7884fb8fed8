/*
 * Forwards the error sink's two calls to the free functions that empty and fill the errors table,
 * passing the model along.
 */
#include "core/tables/GenerationChecksOnTables.h"

#include "core/tables/ErrorRows.h"

namespace vestrado {

void TableErrorSink::ClearErrorTable() { ClearErrorRows(model_, errors_); }

void TableErrorSink::AddErrorRow(const std::string& text, std::string_view table, int line, int item) {
  vestrado::AddErrorRow(model_, errors_, text, table, line, item);
}

}  // namespace vestrado
