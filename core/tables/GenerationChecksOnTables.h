#pragma once
// The errors table and the data validation as the checks before generating
// see them, on the data module's errors table.

#include <string>
#include <string_view>

#include "core/dbf/Table.h"
#include "core/model/ChecksSink.h"
#include "core/tables/Validation.h"

namespace vestrado {

class TableErrorSink : public ErrorSink {
 public:
  TableErrorSink(Model& model, dbf::Table& errors) : model_(model), errors_(errors) {}
  void ClearErrorTable() override;
  void AddErrorRow(const std::string& text, std::string_view table, int line, int item) override;

 private:
  Model& model_;
  dbf::Table& errors_;
};

class TableValidation : public DataValidation {
 public:
  TableValidation(Model& model, dbf::Table& errors, const UserInterface& ui)
      : validation_(model, errors, ui) {}
  void CheckSubjectNames() override { validation_.CheckSubjectNames(); }
  void CheckAssignments() override { validation_.CheckAssignments(); }
  void CheckTeacherPools() override { validation_.CheckTeacherPools(); }
  void CheckEntities(EntityKind kind) override { validation_.CheckEntities(kind); }

 private:
  Validation validation_;
};

// Both, with the GenerationChecks that a run of the checks is given.
class GenerationChecksOnTables {
 public:
  GenerationChecksOnTables(Model& model, dbf::Table& errors, const UserInterface& ui)
      : sink_(model, errors), validation_(model, errors, ui) {}
  GenerationChecks Checks(bool fullGeneration) { return {sink_, validation_, fullGeneration}; }

 private:
  TableErrorSink sink_;
  TableValidation validation_;
};

}  // namespace vestrado
