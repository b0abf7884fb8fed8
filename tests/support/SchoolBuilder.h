#pragma once
// Builds a small school in code for tests: subject names, groups, teachers,
// rooms, assignments with their session patterns, teacher pools and
// connections. Entities receive their grids (all free) and the row numbers
// 10, 20, 30 ... as the tables would give them.

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Model.h"

namespace vestrado::test {

class SchoolBuilder {
 public:
  // Allocates the model when it is not allocated yet.
  explicit SchoolBuilder(Model& model);

  // Days, hours per day and half-hour mode.
  SchoolBuilder& Week(int days, int hoursPerDay, bool halfHours = false);
  // Break positions in hours (up to six); the day blocks follow them.
  SchoolBuilder& Breaks(const std::vector<int>& breaks);

  int Subject(std::string_view code, int weight = 1);
  int Group(std::string_view code, std::string_view level = "", std::string_view course = "");
  int Teacher(std::string_view code);
  int Room(std::string_view code);

  // An assignment; hours and pattern as typed ("2\xBD", "21\xBD"). Returns its index.
  int Assign(std::string_view subject, std::string_view group, std::string_view teacher,
             std::string_view room, std::string_view hours, std::string_view pattern);
  // Puts an assignment into an ordinary connection with its connected pattern.
  SchoolBuilder& Connect(int assignment, int ncon, std::string_view connectedPattern);
  // Puts an assignment into a flexible connection at a level (1..9).
  SchoolBuilder& ConnectFlexible(int assignment, int nconflex, int level, std::string_view connectedPattern);
  // Condition codes (stored form) of an assignment or an entity.
  SchoolBuilder& Conditions(int assignment, std::string_view codes);
  SchoolBuilder& Conditions(EntityKind kind, int index, std::string_view codes);

  // A teacher pool: teacher codes with the number of groups each takes.
  int Pool(std::string_view subject, std::string_view level, std::string_view course,
           std::initializer_list<std::pair<std::string_view, int>> teachers);

  Assignment& AssignmentRef(int i) { return model_.Assignments[static_cast<std::size_t>(i)]; }
  Entity& EntityRef(EntityKind kind, int i) { return model_.EntitiesOf(kind)[static_cast<std::size_t>(i)]; }
  Model& model() { return model_; }

 private:
  int AddEntity(EntityKind kind, std::string_view code);
  Model& model_;
};

}  // namespace vestrado::test
