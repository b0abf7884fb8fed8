#pragma once
// What a headless run needs besides the model when its checks are not what
// a test is about: an errors table that keeps nothing and a data
// validation that finds nothing.

#include <string>
#include <string_view>

#include "core/model/ChecksSink.h"

namespace vestrado {
struct Model;
class UserInterface;
}  // namespace vestrado

namespace vestrado::test {

class QuietErrors : public ErrorSink {
 public:
  void ClearErrorTable() override {}
  void AddErrorRow(const std::string&, std::string_view, int, int) override {}
};

class NoValidation : public DataValidation {
 public:
  void CheckSubjectNames() override {}
  void CheckAssignments() override {}
  void CheckTeacherPools() override {}
  void CheckEntities(EntityKind) override {}
};

// "Todas las sesiones" with seed 1 and no time limit, its checks quiet:
// the same timetable every time. Questions go to `ui`.
void GenerateQuietly(Model& model, UserInterface& ui);

}  // namespace vestrado::test
