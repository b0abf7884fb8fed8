#pragma once
// Helpers for the tests of the difficulty order, the session stack and the
// checks before generating: an errors table that records its rows and a
// data validation whose faults are scripted.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ChecksSink.h"
#include "core/model/Model.h"

namespace vestrado::test {

struct RecordedRow {
  std::string text;
  std::string table;
  int line;
  int item;
};

class RecordingErrorSink : public ErrorSink {
 public:
  std::vector<RecordedRow> rows;
  int clears = 0;

  void ClearErrorTable() override {
    rows.clear();
    ++clears;
  }
  void AddErrorRow(const std::string& text, std::string_view table, int line, int item) override {
    rows.push_back({text, std::string(table), line, item});
  }
  // The rows whose text contains fragment.
  std::vector<RecordedRow> RowsWith(std::string_view fragment) const {
    std::vector<RecordedRow> found;
    for (const auto& r : rows) {
      if (r.text.find(fragment) != std::string::npos) found.push_back(r);
    }
    return found;
  }
};

// Writes a header row for each check and, for the checks named in faults
// ("NomAsg", "Asig", "AsigProf", "Grup", "Prof", "Aula"), one fault row.
class ScriptedValidation : public DataValidation {
 public:
  ScriptedValidation(Model& model, ErrorSink& sink) : model_(model), sink_(sink) {}
  std::set<std::string> faults;
  std::vector<std::string> calls;

  void CheckSubjectNames() override { Run("NomAsg"); }
  void CheckAssignments() override { Run("Asig"); }
  void CheckTeacherPools() override { Run("AsigProf"); }
  void CheckEntities(EntityKind kind) override {
    Run(kind == EntityKind::Group ? "Grup" : kind == EntityKind::Teacher ? "Prof" : "Aula", true);
  }

 private:
  void Run(const std::string& name, bool clearsFlag = false) {
    calls.push_back(name);
    AddErrorRow(model_, sink_, "EN " + name, "", -1, -1);
    if (clearsFlag) model_.ErrorsPresent = false;
    if (faults.count(name) != 0) AddErrorRow(model_, sink_, "fault in " + name, name, 0, 0);
  }
  Model& model_;
  ErrorSink& sink_;
};

// A sink and a validation that finds nothing, for tests of what follows the checks.
struct QuietChecks {
  explicit QuietChecks(Model& model, bool fullGeneration = false)
      : validation(model, sink), checks{sink, validation, fullGeneration} {}
  RecordingErrorSink sink;
  ScriptedValidation validation;
  GenerationChecks checks;
};

}  // namespace vestrado::test
