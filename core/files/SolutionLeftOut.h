#pragma once
// What of a solution read no longer has a place in the data: sessions
// whose subject, group, teacher or room is gone, or that run past the end
// of their day, leave the timetable (their whole ring) and are named to the
// user with the reason, so that no cell, count or list goes on showing a
// class that cannot stand where the file put it.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/SolutionRecord.h"
#include "core/model/Model.h"

namespace vestrado {

// Takes the ring of session `first` off the timetable (start slot -1 for
// every member); a broken ring stops at the first member outside the list.
// Returns how many classes (fillers aside) it took off.
int UnplaceRing(std::vector<Session>& sessions, int first);

// True when the record names a group, teacher or room (reassigned and
// chosen ones included) that the session read from it could not find.
bool NamesAGoneEntity(const SessionFileRecord& record, const Session& session);
// True when the record names a subject the data does not have.
bool NamesAGoneSubject(const SessionFileRecord& record, const Session& session);

// "MAT E2B Pr01": the codes that name a session of a record to the user.
std::string SessionCodes(const SessionFileRecord& record);

enum class LeftOutReason { GoneEntity, GoneSubject, PastEndOfDay, NotInWeek, NoHalfHours };

struct LeftOutRing {
  std::string codes;  // of the session that took its ring off
  int classes = 1;    // the classes of the ring taken off
  LeftOutReason reason = LeftOutReason::GoneEntity;
};

// "Se han dejado sin colocar estas sesiones de la solución:" and a line for
// each ring, "MAT 1A ANA A1 (2 sesiones): su asignatura ya no existe.";
// "" when there are none.
std::string LeftOutText(const UserInterface& ui, const std::vector<LeftOutRing>& rings);

}  // namespace vestrado
