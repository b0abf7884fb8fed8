#pragma once
// A click on a column title of a data grid: the table is put in that
// column's order (when it has an index on it) and its rows are numbered
// 1, 2, 3 ... in that order, so that the model, which takes its order from
// N, keeps it at the next commit. Refused while a solution exists.

#include <string>

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "gui/common/DataFrameHost.h"

namespace vestrado {

class Model;

// True, after the message "SNoReordenar", while a solution exists: its
// sessions name subject names, teachers, groups and rooms by their place,
// so nothing may change that order.
bool RefuseReorderUnderSolution(const Model& model, UserInterface& ui);
// The same for a row added to (insert) or deleted from the list of the
// page's teachers, groups, rooms or subject names: the message says which.
bool RefuseRowChangeUnderSolution(const Model& model, UserInterface& ui, DataTab tab, bool insert);

// True when the table has a declared index on the field.
bool HasIndexOn(const dbf::Table& table, const std::string& field);

// componentName names the table (e.g. "TablaAsig"); sortedColumn becomes
// componentName + field when the rows were renumbered. False when nothing
// was done (a solution exists, the column is N, the table is closed).
bool RenumberByColumn(dbf::Table& table, const std::string& componentName, const std::string& field,
                      const Model& model, UserInterface& ui, std::string& sortedColumn);

}  // namespace vestrado
