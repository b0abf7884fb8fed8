#pragma once
// Finding a session by a typed description instead of a cell: the subject
// and, optionally, group, teacher, room, duration and type. The searches
// leave what they find in the model's CurrentSession (without showing it)
// and describe its position in the description.

#include <string>

#include "core/model/Model.h"

namespace vestrado {

class UserInterface;

// A session as the user describes it (codes in Windows-1252; empty = any).
struct SessionSearch {
  std::string subject;
  std::string teacher;
  std::string group;
  std::string room;
  std::string hours;  // a session length such as "2" or "1\xBD"
  std::string type;   // one letter
  std::string position;  // written: where the session found stands
};

// The search for the session a description of the editing state names.
SessionSearch SearchOf(const SessionDescription& description);

// The description's codes as indices: NoneIndex for an empty code; for a
// group, teacher or room the index, or -1 when the code is a pattern that
// matches some short name.
struct SessionSearchIndices {
  int subject = NoneIndex;
  int group = NoneIndex;
  int teacher = NoneIndex;
  int room = NoneIndex;
};

// 1 after telling the user what is wrong with the description (no subject,
// an unknown subject, group, teacher or room), 0 when it can be used. The
// indices are written as far as the checks get.
int CheckSessionDescription(const Model& model, UserInterface& ui, const SessionSearch& search,
                            SessionSearchIndices& indices);

// The first session, cycling from index start through every session, that
// fits the description; from 0 an unplaced one is preferred. A found ring
// that waits for a room (not placed) takes the description's room as its
// chosen room. -1 (with a message) when nothing fits or the description is
// unusable.
int FindSessionByDescription(Model& model, UserInterface& ui, SessionSearch& search, int start);

// The next first part, cycling after session, of the same subject, group
// and teacher (the chosen teacher of a pool session); the walk ends with
// session itself. A negative session is returned unchanged. -1 when none.
int NextMatchingSession(Model& model, const UserInterface& ui, SessionSearch& search, int session);

}  // namespace vestrado
