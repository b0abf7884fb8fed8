#pragma once
// The incidents table inciden.dbf of the working database: emptied at the
// start of every run, one row per assignment that the run had doubts about,
// listed after the run. Without a database nothing is kept.

#include <string>
#include <vector>

#include "core/dbf/Database.h"
#include "core/generation/GenerationHost.h"

namespace vestrado {

constexpr const char* IncidentsTableName = "inciden.dbf";
constexpr const char* IncidentsIndexName = "NASIG";

class IncidentsLog {
 public:
  explicit IncidentsLog(dbf::Database* database) : database_(database) {}

  // Removes every row; false when the table could not be emptied.
  bool Clear();
  // Adds the incident unless the table holds one for the same assignment.
  bool Record(const Incident& incident);
  // The rows in the order of their assignment.
  std::vector<Incident> Rows() const;
  int Count() const { return static_cast<int>(Rows().size()); }

 private:
  dbf::Database* database_;
};

}  // namespace vestrado
