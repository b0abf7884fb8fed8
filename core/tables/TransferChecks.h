#pragma once
// The checks a commit runs, done by the validation into the errors table.

#include "core/base/UserInterface.h"
#include "core/dbf/Table.h"
#include "core/model/Model.h"
#include "core/tables/Transfer.h"
#include "core/tables/Validation.h"

namespace vestrado {

class ValidationCommitChecks : public CommitChecks {
 public:
  // errors: the data module's errors table.
  ValidationCommitChecks(Model& model, dbf::Table& errors, const UserInterface& ui)
      : validation_(model, errors, ui) {}

  void SubjectNames() override { validation_.CheckSubjectNames(); }
  void Entities(EntityKind kind) override { validation_.CheckEntities(kind, -1); }
  void Assignments() override { validation_.CheckAssignments(); }
  void TeacherPools() override { validation_.CheckTeacherPools(); }

 private:
  Validation validation_;
};

}  // namespace vestrado
