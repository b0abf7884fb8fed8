#pragma once
// The lookups by code that the solution reader resolves its records with.
// They follow the model's general lookup rules (exact code first, then the
// code taken as a wildcard pattern) and are kept in their own namespace until
// the model's shared lookups replace them.

#include <string_view>

#include "core/model/Model.h"

namespace vestrado::solution_lookup {

// "*" matches everything; "*text" matches names containing text; "text*"
// names beginning with text; any other pattern only an equal name.
bool WildMatch(std::string_view pattern, std::string_view name);

// Index of the entity whose ABREV equals code; -1 when none does but code,
// taken as a pattern, matches some ABREV; -2 when nothing matches.
int FindEntity(const Model& model, EntityKind kind, std::string_view code);

// Index of the subject name whose ABREV equals code; -1 when none.
int FindSubjectName(const Model& model, std::string_view code);

// Index of the first assignment with these subject, group and teacher codes; -1 when none.
int FindAssignmentByCodes(const Model& model, std::string_view subject, std::string_view group,
                          std::string_view teacher);

// As FindAssignmentByCodes, preferring an assignment whose NCON equals ncon.
int FindAssignment(const Model& model, std::string_view subject, std::string_view group,
                   std::string_view teacher, int ncon);

// The text without its trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace vestrado::solution_lookup
