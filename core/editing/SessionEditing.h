#pragma once
// What the session editor changes besides placing: the reassignment of an
// unplaced session to another teacher, group or room (kept in the session's
// teacher 2, group 2 and room 2), the pool teacher chosen when the editor
// closes, and the splitting of a block of parts into single sessions.

#include <string>
#include <string_view>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

// The texts typed in the three "Reasignar a:" boxes.
struct ReassignmentTexts {
  std::string teacher;
  std::string group;
  std::string room;
};

// The code a box holds: its first four characters without surrounding blanks.
std::string BoxCode(std::string_view text);

// A reassignment code as a session field: the entity's index, AnyIndex for a
// pattern that matches some code, NoneIndex for an empty or unknown code.
std::int32_t ReassignmentIndex(const Model& model, EntityKind kind, std::string_view code);

// Applies the three boxes to the unplaced session `session` (compared with
// the teacher, group and room texts of the model's session description):
// each kind that differs is stored in the session, the other parts of its
// split block and, for the room, the ring members of the same teacher. When
// another member of the ring already has the new teacher, group or room the
// user is asked; a "No" undoes the whole reassignment and gives false.
// Always tidies the description's hours and type texts. Nothing is
// reassigned for a placed session or none.
bool ApplyReassignment(Model& model, UserInterface& ui, int session, const ReassignmentTexts& texts);

// The editor's closing step for the ring of `session`: a negative chosen
// teacher becomes NoneIndex, and a member whose teacher is still to be
// chosen and has no chosen teacher gets one from its pool.
void FinishSessionEditing(Model& model, int session);

// True when the session is a block of several parts outside a flexible
// connection, which can be split up.
bool CanDisaggregate(const Model& model, int session);

// Splits the block of `session` into sessions of one part, each a ring of
// its own; for a session of a connection every session of the connection,
// each column of the connection grid becoming a ring. False when nothing
// was split.
bool DisaggregateSession(Model& model, int session);

}  // namespace vestrado
