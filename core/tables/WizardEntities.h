#pragma once
// The bulk entry of teachers and rooms. The wizard works on a staging copy
// of the working table (proftemp or aulatemp): the copy is made when it
// opens, blocks of numbered rows are added to it, and on OK it is merged
// back into the working table by abbreviation, updating the rows found and
// appending the others. Working rows missing from the copy are never
// deleted by the merge.

#include <string>
#include <vector>

#include "core/model/Model.h"
#include "core/tables/DataModule.h"

namespace vestrado {

enum class EntityWizardKind { Teachers, Rooms };

// The working table component (prof or aula) and the staging one.
dbf::Table& WizardWorkingTable(DataModule& dm, EntityWizardKind kind);
dbf::Table& WizardStagingTable(DataModule& dm, EntityWizardKind kind);

// The opening of the wizard: opens the tables, deletes the untouched new
// row of a table that holds nothing else (through the table's own handlers), and
// copies the working rows into the emptied staging table, at most the
// model's capacity of the kind.
void StartEntityWizard(DataModule& dm, const Model& model, EntityWizardKind kind);

// A block of new rows.
struct EntityBlock {
  int count = 5;
  std::string abrevPrefix;  // the codes are the prefix and a number of at least two digits
  std::string namePrefix;   // the names are the prefix, a blank and the number
  std::string department;   // teachers
  std::string building;     // rooms: its first character is kept
  int maxPupils = 40;       // rooms
};

// Appends count staging rows, each with the lowest number whose code is in
// neither the working table nor the staging table. A code must fit the four
// characters of the field: when the next one would not, the block stops.
// Teachers: the department is added to the department list. Returns the
// number of rows added.
int AddEntityBlock(DataModule& dm, const Model& model, EntityWizardKind kind, const EntityBlock& block);

// The merge on OK, in the order of the staging codes; once the working
// table holds the model's capacity of the kind, rows of new codes are left
// out (counted in leftOut) while rows of codes already there are still
// updated. A staging row with neither code nor name (a row inserted and
// never filled) is passed over. Returns the number of working rows written.
int MergeEntityWizard(DataModule& dm, const Model& model, EntityWizardKind kind, int* leftOut = nullptr);

// Adds the department to the department list unless it is there already.
void AddDepartment(DataModule& dm, const std::string& department);
// The departments of the list, in its order (DEP).
std::vector<std::string> DepartmentNames(DataModule& dm);

}  // namespace vestrado
