#pragma once
// What the bulk-entry wizards may do with the rows they find.

#include <initializer_list>

#include "core/dbf/Table.h"

namespace vestrado {

// True when the current row is the untouched row that a new record gets
// (its code empty or its own number, as the new-row handler gives it) and
// holds nothing in the listed fields, no conditions and a free grid: only
// such a lone row may be taken away to make room for the wizard's rows.
bool UntouchedNewRow(dbf::Table& table, std::initializer_list<const char*> dataFields);

}  // namespace vestrado
