#pragma once
// The state that manual editing of a solution shares between the solution
// frames, the placement checks and report, and the editing operations: the
// twin of the picked-up session that the generator's edited-session modes
// read, the free text waiting to be put down, the description of the current
// session, the blocking flag of the last placement analysis and the values of
// the last exchange. One instance lives in the model.

#include <cstdint>
#include <string>

#include "core/model/Records.h"

namespace vestrado {

class Model;
class UserInterface;

// The texts of the current session (or a typed description of one).
struct SessionDescription {
  std::string subject;
  std::string teacher;
  std::string group;
  std::string room;
  std::string hours;
  std::string type;
  std::string positionText;
  std::string teacherPattern;
  std::string roomPattern;
  std::int32_t positionSlot = -1;
};

// The dialog values of the last exchange: cells (days and hours from 0, -1
// for the whole band) and the nine codes.
struct ExchangeRequest {
  int day1 = -1, hour1 = -1, day2 = -1, hour2 = -1;
  std::string teacherFilter = "*", groupFilter = "*", roomFilter = "*";
  std::string subject1, group1, teacher1;
  std::string subject2, group2, teacher2;
};

struct EditingState {
  std::int32_t EditedSession = -1;
  FreeText PendingFreeText{-1, {}, {}, {}, {}};
  SessionDescription Description;
  bool PlacementBlocked = false;
  ExchangeRequest Exchange;

  bool FreeTextPending() const { return PendingFreeText.slot >= 0; }
};

// Clears a free-text record: zeros, slot -1.
void ClearFreeText(FreeText& text);

// "Día: %d, Hora: %1.1f" for a week slot (day + 1, hour of its half-hour),
// or "Sin colocar" for -1.
std::string PositionText(const Model& model, const UserInterface& ui, int slot);

// The hours text of a session's block: (parts x unit) / 2, with "½" when odd.
std::string BlockHoursText(const Model& model, const Session& session);

// Makes s the current session (CurrentSession and EditedSession), fills the
// description, drops a pending free text and shows the session in panel 1
// of the status bar. A negative s, or a filler cell, leaves the description
// and the status text empty.
void SetCurrentSession(Model& model, UserInterface& ui, int s);

// Makes a copy of free text i pending (the current session becomes -1) and
// shows it in panel 1; a negative i only empties the position.
void SetPendingFreeText(Model& model, UserInterface& ui, int i);

// The first unused free-text record, cleared; -1 when every one is in use.
int AllocateFreeText(Model& model);

// Resolves the codes of the description: subject-name index, and group,
// teacher and room as FindEntity gives them (NoneIndex for an empty code).
// False, after a message under the attention caption, at the first fault.
bool CheckSessionDescription(const Model& model, UserInterface& ui, const SessionDescription& description,
                             int& subject, int& group, int& teacher, int& room);

}  // namespace vestrado
