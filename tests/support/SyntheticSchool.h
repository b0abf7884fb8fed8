#pragma once
// Synthetic but realistic secondary schools for tests and benchmarks, built
// straight into a Model and fully determined by their options (the seed
// among them). Groups of ESO 1 to 4 and Bachillerato 1 and 2, teachers by
// department with their subjects, home classrooms and specialist rooms
// (chosen from a set by a code pattern when there are several), whole-hour
// and two-hour sessions, option subjects taught in parallel inside a
// connection, and teacher pools for physical education. Every load is kept
// below what its week offers: each group's hours fit its week, each
// teacher's hours fit his available cells and daily maximum, and each room
// kind's hours fit its rooms, so a timetable can exist.

#include <cstdint>

#include "core/model/Model.h"

namespace vestrado::test {

struct SyntheticSchoolOptions {
  std::uint64_t seed = 1;
  int groups = 12;            // 1..156, spread over the six courses
  int hoursPerDay = 6;        // 6 or 7; five days
  double load = 0.9;          // share of a group's week given to classes, 0.3..1
  int connectedGroups = 4;    // groups whose option subjects form a connection
  int poolCourses = 1;        // courses whose physical education comes from a pool
  int teacherHours = 18;      // weekly class hours of a full-time teacher
  int partTimePercent = 15;   // share of new teachers who work three days
  bool twoHourSessions = true;
};

// Allocates the model when it is not yet allocated, resets it and fills it.
// False when the options are outside their ranges or allocation fails.
bool BuildSyntheticSchool(Model& model, const SyntheticSchoolOptions& options);

}  // namespace vestrado::test
