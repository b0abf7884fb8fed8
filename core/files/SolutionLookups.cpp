/*
 * Finds the indexes of entities, subject names and assignments from their codes for the solution
 * reader. Each scan covers only the count the model reports, capped at the size of the vector, so
 * a count larger than the vector never reads past it. FindEntity tells a code that only a wildcard
 * pattern matches apart from one that matches nothing.
 */
#include "core/files/SolutionLookups.h"

#include <algorithm>

#include "core/base/FixedText.h"

namespace vestrado::solution_lookup {

bool WildMatch(std::string_view pattern, std::string_view name) {
  if (pattern == name) return true;
  if (pattern == "*") return true;
  // Only the last star counts: "*AB" matches names containing "AB", "AB*" names starting with
  // "AB"; a star in the middle, as in "A*B", matches only the identical name.
  const std::size_t star = pattern.rfind('*');
  if (star == std::string_view::npos) return false;
  if (star == 0) return name.find(pattern.substr(1)) != std::string_view::npos;
  if (star == pattern.size() - 1) return name.substr(0, star) == pattern.substr(0, star);
  return false;
}

int FindEntity(const Model& model, EntityKind kind, std::string_view code) {
  const auto& entities = model.EntitiesOf(kind);
  const int count = std::min<int>(model.EntityCountOf(kind), static_cast<int>(entities.size()));
  for (int i = 0; i < count; ++i) {
    if (FieldText(entities[static_cast<std::size_t>(i)].ABREV) == code) return i;
  }
  // Runs only when no exact code was found, and treats code as the pattern; it returns -1 rather
  // than an index, so a caller can tell "matches only by pattern" from -2, "matches nothing".
  for (int i = 0; i < count; ++i) {
    if (WildMatch(code, FieldText(entities[static_cast<std::size_t>(i)].ABREV))) return -1;
  }
  return -2;
}

int FindSubjectName(const Model& model, std::string_view code) {
  const int count =
      std::min<int>(model.SubjectNameCount, static_cast<int>(model.SubjectNames.size()));
  for (int i = 0; i < count; ++i) {
    if (FieldText(model.SubjectNames[static_cast<std::size_t>(i)].ABREV) == code) return i;
  }
  return -1;
}

namespace {
bool SameCodes(const Assignment& a, std::string_view subject, std::string_view group,
               std::string_view teacher) {
  return FieldText(a.ASIG) == subject && FieldText(a.GRUP) == group && FieldText(a.PROF) == teacher;
}
int AssignmentLimit(const Model& model) {
  return std::min<int>(model.AssignmentCount, static_cast<int>(model.Assignments.size()));
}
}  // namespace

int FindAssignmentByCodes(const Model& model, std::string_view subject, std::string_view group,
                          std::string_view teacher) {
  const int count = AssignmentLimit(model);
  for (int i = 0; i < count; ++i) {
    if (SameCodes(model.Assignments[static_cast<std::size_t>(i)], subject, group, teacher))
      return i;
  }
  return -1;
}

int FindAssignment(const Model& model, std::string_view subject, std::string_view group,
                   std::string_view teacher, int ncon) {
  const int count = AssignmentLimit(model);
  for (int i = 0; i < count; ++i) {
    const Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
    if (a.NCON == ncon && SameCodes(a, subject, group, teacher)) return i;
  }
  // When no assignment has this NCON, the first one with the same three codes is taken, so a
  // record whose connection number changed still finds its assignment.
  return FindAssignmentByCodes(model, subject, group, teacher);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace vestrado::solution_lookup
