#pragma once
// Lookups of groups, teachers, rooms, subject names and assignments by
// their codes.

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

}  // namespace vestrado
