#pragma once
// The layout of every dBase table the program creates: fields in their order
// and the indexes (kept in memory by the table layer), plus the order in which
// the start-up re-creates them and the files it deletes first.

#include <string>
#include <vector>

#include "core/dbf/DbfFormat.h"
#include "core/dbf/TableData.h"

namespace vestrado {

struct TableSchema {
  std::string creationName;  // as given to the database; ".dbf" is added when it has no extension
  std::vector<dbf::FieldDef> fields;
  std::vector<dbf::IndexDef> indexes;
};

const TableSchema& NomAsgSchema();
const TableSchema& AsigSchema();
const TableSchema& ProfSchema();
const TableSchema& GrupSchema();
const TableSchema& AulaSchema();
const TableSchema& ConexSchema();
const TableSchema& ErroresSchema();
const TableSchema& AsigprofSchema();
const TableSchema& SolucSchema();
const TableSchema& TextocelSchema();
const TableSchema& DepartSchema();
const TableSchema& IncidenSchema();
// One layout for the eight session lists, under the given creation name.
TableSchema SessionListSchema(const std::string& creationName);
// The assignments table as the older exchange format of the Import folder has it.
const TableSchema& ImportAsigSchema();

// One step of the start-up re-creation.
struct CreationStep {
  std::vector<std::string> deletedFiles;  // in the program folder, matched without regard to case
  bool creates = true;                    // false: the files are only deleted
  TableSchema schema;
  std::string twin;                       // creation name of the empty staging twin, or ""
};

// The 21 steps in their order.
const std::vector<CreationStep>& CreationSteps();

}  // namespace vestrado
