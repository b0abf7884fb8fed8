#pragma once
// The half-hour counts of one group's, teacher's or room's timetable that the
// solution frames summarise above a timetable: occupied half-hours, those
// still to place, gaps and the time spent at school, day by day and between
// breaks.

#include <string>

#include "core/model/Model.h"

namespace vestrado {

struct TimetableCounts {
  int permanence = 0;  // from the first to the last occupied half-hour of each stretch
  int gaps = 0;        // free half-hours inside those spans
  int unplaced = 0;    // class time not placed yet, never negative
  int placed = 0;      // occupied half-hours
};

// The counts of entity `index` of the kind; all zero for an index outside
// the kind's count or an entity without an occupancy.
TimetableCounts TimetableStatistics(const Model& model, EntityKind kind, int index);

// Sessions over 0..LastSession that the entity holds by its own field
// (teachers and rooms also as the chosen one) and that were given to another
// entity of the kind (group 2, teacher 2 or room 2 set).
int ReassignedSessions(const Model& model, EntityKind kind, int index);

}  // namespace vestrado

namespace vestrado {

class UserInterface;

// The summary above a one-timetable view: placed and unplaced hours (and
// for a teacher gaps and time at school) with one decimal, then the
// reassigned sessions, each after its language text and a colon, each
// followed by a blank: "Puestas:18.0 Sin poner:2.0 Reasig:1 ".
std::string TimetableSummaryText(const Model& model, const UserInterface& ui, EntityKind kind, int index);

}  // namespace vestrado
