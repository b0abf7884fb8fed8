#pragma once
// What putting one session of a ring at a ring start slot would do to the
// timetable, asked before every manual change: the rules it breaks (the
// verdict bits), the placed rings it would displace (the displacement list)
// and the prohibited, unwanted and distribution conditions of its cells.
// Nothing here changes the timetable; the room choice may give the ring's
// members a chosen room.

#include <array>
#include <cstdint>

#include "core/editing/EditingHost.h"
#include "core/model/Model.h"

namespace vestrado {

// Verdict bits; a verdict is bits x 256 + the displacement list's count.
constexpr int VerdictSameDay = 1;          // the group has this subject that day already
constexpr int VerdictDoesNotFit = 2;       // past the end of the day, or no room
constexpr int VerdictFixedDisplaced = 4;   // a fixed or locked session is in the way
constexpr int VerdictTeacherDayMax = 8;    // the teacher's daily maximum would be exceeded
constexpr int VerdictOverBreak = 16;       // the session would cross a break
constexpr int VerdictTeacherBuilding = 32; // the teacher changes building next to it
constexpr int VerdictGroupBuilding = 64;   // the group changes building next to it
constexpr int VerdictNoRoom = 128;         // no free room was chosen (comes with VerdictDoesNotFit)

inline int VerdictBits(int verdict) { return verdict / 256; }
inline int VerdictCount(int verdict) { return verdict % 256; }
// A verdict that a manual change must not go through with.
inline bool VerdictBlocks(int verdict) {
  return VerdictCount(verdict) >= 10 || (VerdictBits(verdict) & (VerdictDoesNotFit | VerdictFixedDisplaced)) != 0;
}

// Rings to displace, one session of each (-1 free). Entries are added among
// the first DisplacementRecorded; callers clear all of them before the first
// call and keep the rest at -1.
constexpr int DisplacementEntries = 40;
constexpr int DisplacementRecorded = 20;
using DisplacementList = std::array<std::int32_t, DisplacementEntries>;
void ClearDisplacementList(DisplacementList& list);
// Entries before the first free one.
int DisplacementCount(const DisplacementList& list);

// Cell check codes.
constexpr int CellOk = 1;
constexpr int CellProhibitedGroup = -1;
constexpr int CellProhibitedTeacher = -2;
constexpr int CellProhibitedRoom = -3;
constexpr int CellUnwantedGroup = -4;
constexpr int CellUnwantedTeacher = -5;
constexpr int CellUnwantedRoom = -6;
constexpr int CellProhibitedSubject = -7;
constexpr int CellUnwantedSubject = -8;
constexpr int CellGroupConditions = -10;
constexpr int CellTeacherConditions = -11;
constexpr int CellRoomConditions = -12;

// The verdict of session (a member of an unplaced ring) at ring start slot;
// adds the rings it would displace to list. May ask the host for a room.
int EvaluatePlacement(Model& model, EditingHost& host, int session, int slot, DisplacementList& list);

// The verdict of the pending free text at slot: bit 4 alone, or the count.
int EvaluateFreeTextPlacement(const Model& model, int slot, DisplacementList& list);

// The cell check of session at ring start slot.
int CheckCellConditions(const Model& model, int session, int slot);

// The cell check of the pending free text at slot.
int CheckFreeTextCellConditions(const Model& model, int slot);

}  // namespace vestrado
