#pragma once
// The weights table confgen.DBF: one row per weight profile of the advanced
// search, a description and the five weights. The program ships one and
// never creates it; the generation window picks a profile from it and its
// dialog edits the rows.

#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/generation/GenerationSettings.h"

namespace vestrado {

constexpr const char* WeightsTableName = "confgen.DBF";
constexpr int WeightsDescriptionLength = 100;
constexpr int MinWeight = 0;
constexpr int MaxWeight = 100;

// The fields of the table: DESCRIP, HUECOS, PROHIB, PREFER, ALTER, PONDER.
std::vector<dbf::FieldDef> WeightsTableFields();

// The five weights of the table's current row; all 0 when the table is
// closed or has no current row. Values outside 0 to 100 are brought inside.
GenerationWeights WeightsOfCurrentRow(dbf::Table& table);

struct WeightProfile {
  std::string description;  // Windows-1252
  GenerationWeights weights;
};

// Creates the table in the database with these rows (the shipped table is
// made this way).
bool WriteWeightsTable(dbf::Database& database, const std::vector<WeightProfile>& profiles);

// The profiles of the shipped table.
std::vector<WeightProfile> ShippedWeightProfiles();

}  // namespace vestrado
