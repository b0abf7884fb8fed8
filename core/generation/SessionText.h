#pragma once
// The fixed-column description of a session, used in the generation window's
// banners, in the incidents and in the placement report:
//   column 0 subject, 5 group, 10 teacher, 15 room, 20 hours ("%1.1f"),
//   25 type, 28 connection number.
// Texts are Windows-1252 bytes.

#include <string>

#include "core/model/Model.h"

namespace vestrado {

constexpr int SessionTextLength = 31;

// The 31-character text of the session (blanks where an item is absent); an
// empty text for a filler or an index that names no session.
std::string SessionText(const Model& model, int session);

}  // namespace vestrado
