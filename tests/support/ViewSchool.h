#pragma once
// A small school with a hand-placed solution for the timetable views: five
// days of six hours, subjects MAT and LEN, groups 1A and 1B, teachers ANA
// and BEA, rooms R1 and R2.
//   MAT 1A ANA R1: two one-hour lessons, day 0 hour 1 and day 2 hour 0;
//   LEN 1B BEA R2: one two-hour lesson, day 1 hours 2 and 3;
//   LEN 1A BEA R2: one hour, day 0 hour 3.

#include <vector>

#include "core/model/Model.h"

namespace vestrado::test {

struct ViewSchool {
  int mat = 0, len = 0;          // subject names
  int g1A = 0, g1B = 0;          // groups
  int ana = 0, bea = 0;          // teachers
  int r1 = 0, r2 = 0;            // rooms
  int matA = 0, lenB = 0, lenA = 0;  // assignments
};

// Builds the school into the model (allocated here when it is not), stacks
// its sessions and places them; false when a step failed.
bool BuildViewSchool(Model& model, ViewSchool& school);

// The first sessions (part 0) of the rings of an assignment, in index order.
std::vector<int> RingHeads(const Model& model, int assignment);

// Clears the solution and its free texts, numbers the assignments and
// stacks their sessions; false when a step failed.
bool StackSessions(Model& model);
// Marks the placed sessions as the current, saved solution.
void MarkSolutionPlaced(Model& model);

// The week slot of a day and hour (first half-hour).
int WeekSlot(const Model& model, int day, int hour);

}  // namespace vestrado::test
