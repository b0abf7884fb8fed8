#pragma once
// What of a solution read no longer has a place in the data: sessions
// whose group, teacher or room is gone leave the timetable (their whole
// ring), named to the user, so that no cell, count or list goes on showing
// a class of an entity that does not exist.

#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/SolutionRecord.h"
#include "core/model/Model.h"

namespace vestrado {

// Takes the ring of session `first` off the timetable (start slot -1 for
// every member); a broken ring stops at the first member outside the list.
void UnplaceRing(std::vector<Session>& sessions, int first);

// True when the record names a group, teacher or room (reassigned and
// chosen ones included) that the session read from it could not find.
bool NamesAGoneEntity(const SessionFileRecord& record, const Session& session);

// "MAT E2B Pr01": the codes that name a session of a record to the user.
std::string SessionCodes(const SessionFileRecord& record);

// "Las sesiones cuyo grupo, profesor o aula ya no existe dejan el horario:"
// and the sessions, one a line.
std::string GoneSessionsText(const UserInterface& ui, const std::vector<std::string>& sessions);

}  // namespace vestrado
