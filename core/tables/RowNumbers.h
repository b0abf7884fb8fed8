#pragma once
// The row numbers (field N) of a list whose order is its numbers: room for
// new rows right after a row, so that a new row stands where the user asked
// for it and no two rows share a number.

#include "core/dbf/Table.h"

namespace vestrado {

// Every row numbered above `after` is numbered count higher, which leaves
// after + 1 ... after + count free; returns after + 1. The cursor stays on
// its row. Rows the table refuses to renumber keep their number.
int OpenNumbersAfter(dbf::Table& table, int after, int count);

// Frees the number n for a row coming back: when a row has it, that row and
// every row numbered above it are numbered one higher.
void FreeNumber(dbf::Table& table, int n);

}  // namespace vestrado
