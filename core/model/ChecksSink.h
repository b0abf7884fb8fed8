#pragma once
// What the checks before generating need from the layers above the model:
// the errors table that the data frame shows (rows of TEXTO, TABLA, LINEA,
// ITEM) and the validation of the data, which writes its own rows there.
// The caller that owns the tables implements both; tests record the rows.

#include <string>
#include <string_view>

#include "core/model/Model.h"

namespace vestrado {

class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  // Empties the errors table.
  virtual void ClearErrorTable() = 0;
  // Appends one row: table is "" for headers and general rows, line is the
  // record index or -1, item the field or -1.
  virtual void AddErrorRow(const std::string& text, std::string_view table, int line, int item) = 0;
};

class DataValidation {
 public:
  virtual ~DataValidation() = default;
  // Each check writes a header row and one row per fault into the errors
  // table, raising the model's ErrorsPresent for every fault row, and does
  // nothing while ChecksEnabled is clear.
  virtual void CheckSubjectNames() = 0;
  virtual void CheckAssignments() = 0;
  virtual void CheckTeacherPools() = 0;
  // Clears ErrorsPresent after its own header row.
  virtual void CheckEntities(EntityKind kind) = 0;
};

// What a run of the checks is given.
struct GenerationChecks {
  ErrorSink& errors;
  DataValidation& validation;
  // The run places all sessions: the user is offered the warnings.
  bool fullGeneration = false;
};

// Appends a row and raises ErrorsPresent when it names a record (line >= 0).
inline void AddErrorRow(Model& model, ErrorSink& sink, const std::string& text, std::string_view table,
                        int line, int item) {
  sink.AddErrorRow(text, table, line, item);
  if (line >= 0) model.ErrorsPresent = true;
}

}  // namespace vestrado
