#pragma once
// The routes of the three imports. Each reads and checks every foreign table
// it needs and builds, in the exchange stage, the working tables it replaces
// (and the foreign connection table that the group organiser's import
// numbers); nothing outside the stage changes until the commit.
//
// Older generation: the subject-name, teacher, group and room tables of the
// Import folder are brought into the working layout (the fields the working
// table lacks take the new-row defaults), its assignment table is read into
// the working one, and every subject name gets a new colour.
// Newer generation: the four common tables of the scratch folder and its
// assignment table ASIGT. Group organiser: the common tables, then one
// assignment per subject of every group from TIPGRUP, GRUPOST, ASIGCURT and
// CONEX.

#include <cstddef>
#include <functional>
#include <string>

#include "core/base/UserInterface.h"
#include "core/exchange/ExchangeStage.h"
#include "core/exchange/StagedRows.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"

namespace vestrado {

enum class ImportRoute { OlderGeneration, NewerGeneration, GroupOrganiser };

struct ImportJob {
  DataModule& dm;
  const Model& model;  // Days is read by the group organiser's route
  const UserInterface& ui;
  ExchangeStage& stage;
  int unmarkedCodePage;  // of the foreign tables whose headers name none
  std::string error;     // why the import was refused, ready to show
};

// A new working table in the stage, filled row by row (fill gets the row
// counted from 0), to replace the working table of the schema at the commit.
bool StageWorkingTable(ImportJob& job, const TableSchema& schema, const std::string& staged, std::size_t rowCount,
                       const std::function<void(StagedRows&, std::size_t)>& fill);

bool StageOlderGeneration(ImportJob& job);
// The subject names, groups, teachers and rooms of the scratch folder, each
// only when its file is there.
bool ImportCommonTables(ImportJob& job);
bool StageNewerGeneration(ImportJob& job);
bool StageGroupOrganiser(ImportJob& job);
bool StageImport(ImportRoute route, ImportJob& job);

// The session pattern the group organiser's import gives a subject of hours
// hours in a week of days days: one-hour sessions while the hours fit the
// days, else two-hour sessions with the odd hour alone; at most fourteen
// sessions of a kind.
std::string OrganiserPattern(float hours, int days);

}  // namespace vestrado
