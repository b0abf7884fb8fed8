/*
 * Looks up entities, subject names and assignments by their codes. FindEntity first looks for an
 * exact code, then falls back to a wildcard match. The index-of-code helpers strip trailing blanks
 * and turn FindEntity's result into an index, NoneIndex or AnyIndex.
 */
#include "core/model/Lookups.h"

#include <algorithm>

#include "core/base/FixedText.h"
#include "core/model/TextTools.h"

namespace vestrado {

int FindEntity(const Model& model, EntityKind kind, std::string_view code, int skip) {
  const int count = model.EntityCountOf(kind);
  for (int i = 0; i < count; ++i) {
    const Entity* e = model.EntityAt(kind, i);
    if (e == nullptr) break;
    // The first character settles most codes without measuring the field.
    const char first = code.empty() ? '\0' : code.front();
    // The index given as skip is left out of the exact search only. A code equal to that entity's
    // own code then falls through to the wildcard pass.
    if (i != skip && e->ABREV[0] == first && FieldText(e->ABREV) == code) return i;
  }
  for (int i = 0; i < count; ++i) {
    const Entity* e = model.EntityAt(kind, i);
    if (e == nullptr) break;
    // The wildcard pass ignores skip and returns PatternMatch rather than the matching index.
    if (WildMatch(code, FieldText(e->ABREV), false)) return PatternMatch;
  }
  return NoMatch;
}

int FindEntity(const Model& model, std::string_view code, int skip) {
  return FindEntity(model, model.CurrentEntityKind, code, skip);
}

int FindSubjectName(const Model& model, std::string_view code, int skip) {
  // The search is bounded by the count, the capacity and the vector's size, whichever is smallest.
  const int count = std::min(model.SubjectNameCount, model.SubjectNameCapacity);
  for (int i = 0; i < count && static_cast<std::size_t>(i) < model.SubjectNames.size(); ++i) {
    if (i != skip && FieldText(model.SubjectNames[static_cast<std::size_t>(i)].ABREV) == code) return i;
  }
  return -1;
}

namespace {
bool SameCodes(const Assignment& a, std::string_view subject, std::string_view group,
               std::string_view teacher) {
  return FieldText(a.ASIG) == subject && FieldText(a.GRUP) == group && FieldText(a.PROF) == teacher;
}
}  // namespace

int FindAssignment(const Model& model, std::string_view subject, std::string_view group,
                   std::string_view teacher, int ncon) {
  int first = -1;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* a = model.AssignmentAt(i);
    if (a == nullptr) break;
    if (!SameCodes(*a, subject, group, teacher)) continue;
    // An exact NCON match wins at once. Otherwise the first record with the same three codes is
    // returned, or -1 when no record has them.
    if (a->NCON == ncon) return i;
    if (first < 0) first = i;
  }
  return first;
}

int FindAssignmentByCodes(const Model& model, std::string_view subject, std::string_view group,
                          std::string_view teacher) {
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment* a = model.AssignmentAt(i);
    if (a == nullptr) break;
    if (SameCodes(*a, subject, group, teacher)) return i;
  }
  return -1;
}

namespace {
std::string_view WithoutTrailingBlanks(std::string_view code) {
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  return code;
}
}  // namespace

std::int32_t GroupIndexOfCode(const Model& model, std::string_view code) {
  code = WithoutTrailingBlanks(code);
  // A code that is empty after trimming gives NoneIndex without any search.
  if (code.empty()) return NoneIndex;
  const int found = FindEntity(model, EntityKind::Group, code, -1);
  // Any result below 0 becomes NoneIndex; unlike ChoosableIndexOfCode, there is no case here that
  // yields AnyIndex.
  return found < 0 ? NoneIndex : found;
}

std::int32_t ChoosableIndexOfCode(const Model& model, EntityKind kind, std::string_view code) {
  code = WithoutTrailingBlanks(code);
  if (code.empty()) return NoneIndex;
  const int found = FindEntity(model, kind, code, -1);
  // A wildcard-only match turns into AnyIndex, which is checked before the test for results below
  // 0.
  if (found == PatternMatch) return AnyIndex;
  return found < 0 ? NoneIndex : found;
}

}  // namespace vestrado
