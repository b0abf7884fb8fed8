#pragma once
// The three tables of a template (subject names, levels and courses, the
// subjects of each level and course), as a template folder holds them and as
// the shipped templates are built.

#include "core/dbf/Database.h"
#include "core/tables/WorkingSchemas.h"

namespace vestrado {

const TableSchema& NomAsgPlSchema();
const TableSchema& NivCurPlSchema();
const TableSchema& AsigCurPlSchema();

// Creates the three tables empty in the database's folder; false with the
// database's reason.
bool CreateTemplateTables(dbf::Database& database);

}  // namespace vestrado
