#pragma once
// The working tables that hold the session lists: one table per list in the
// data module, shared by every solution frame, emptied and filled again from
// the solution whenever a frame shows the list.

#include <array>
#include <string>
#include <vector>

#include "core/dbf/Table.h"
#include "core/model/SessionLists.h"
#include "core/tables/DataModule.h"

namespace vestrado {

// The data module's component name of a list's table ("TablaSinColocar").
const char* SessionListTableName(SessionList list);
// The table of a list.
dbf::Table& SessionListTable(DataModule& data, SessionList list);

// Appends one row to an open table and posts it; false with the table's
// error when the table refused it.
bool AddListRow(dbf::Table& table, const SessionListRow& row);

// Empties the table and writes the rows of the list's sessions, numbered
// from 1, with the table's controls disabled; leaves it open on index
// "NUM" at its first row. False when the table cannot be opened or a row
// cannot be written (the rows written so far stay).
bool FillSessionList(dbf::Table& table, const Model& model, SessionList list, const SessionListRules& rules,
                     const std::array<std::string, 7>& dayNames);

// The POSICION of the table's current row: the session it names, -1 when
// the table is closed or has no rows.
int CurrentListSession(dbf::Table& table);

}  // namespace vestrado
