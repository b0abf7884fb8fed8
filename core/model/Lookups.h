#pragma once
// Lookups of groups, teachers, rooms, subject names and assignments by
// their codes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/model/Model.h"

namespace vestrado {

// Results of FindEntity besides an index.
constexpr int PatternMatch = -1;  // no code is equal, but code as a pattern matches one
constexpr int NoMatch = -2;

// Index of the first entity of the kind (among its count) whose ABREV equals
// code, skipping index skip (-1 skips nothing); PatternMatch when none is
// equal but code as a WildMatch pattern matches some ABREV; NoMatch else.
int FindEntity(const Model& model, EntityKind kind, std::string_view code, int skip);
// The same over the kind the model's CurrentEntityKind names.
int FindEntity(const Model& model, std::string_view code, int skip);

// Index of the subject name whose ABREV equals code, skipping skip; -1 when none.
int FindSubjectName(const Model& model, std::string_view code, int skip);

// Index of the first assignment with these subject, group and teacher codes
// and this NCON; failing that, of the first with the three codes alone; -1
// when none.
int FindAssignment(const Model& model, std::string_view subject, std::string_view group,
                   std::string_view teacher, int ncon);
// Index of the first assignment with these three codes; -1 when none.
int FindAssignmentByCodes(const Model& model, std::string_view subject, std::string_view group,
                          std::string_view teacher);

// A stored group code as a session field: its index, NoneIndex when empty or
// unknown. Trailing blanks of the stored code are ignored.
std::int32_t GroupIndexOfCode(const Model& model, std::string_view code);
// A stored teacher or room code as a session field: its index, AnyIndex when
// it matches only as a pattern ("*"), NoneIndex when empty or unknown.
std::int32_t ChoosableIndexOfCode(const Model& model, EntityKind kind, std::string_view code);

inline std::string_view CodeView(const std::string& code) { return code; }
template <std::size_t N>
std::string_view CodeView(const char (&code)[N]) {
  return std::string_view(code, strnlen(code, N));
}

// Sets the group, teacher and room fields of a session from a record that
// names them by code (a stored session or a snapshot of one).
template <typename Record>
void ResolveSessionEntityCodes(const Model& model, const Record& r, Session& s) {
  auto text = [](const auto& code) { return CodeView(code); };
  s.group = GroupIndexOfCode(model, text(r.group));
  s.group2 = GroupIndexOfCode(model, text(r.group2));
  s.teacher = ChoosableIndexOfCode(model, EntityKind::Teacher, text(r.teacher));
  s.teacher2 = ChoosableIndexOfCode(model, EntityKind::Teacher, text(r.teacher2));
  s.chosenTeacher = s.savedChosenTeacher = ChoosableIndexOfCode(model, EntityKind::Teacher, text(r.chosenTeacher));
  s.room = ChoosableIndexOfCode(model, EntityKind::Room, text(r.room));
  s.room2 = ChoosableIndexOfCode(model, EntityKind::Room, text(r.room2));
  s.chosenRoom = s.savedChosenRoom = ChoosableIndexOfCode(model, EntityKind::Room, text(r.chosenRoom));
}

}  // namespace vestrado
