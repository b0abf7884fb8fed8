#pragma once
// Writes a school of the free timetabler into a freshly allocated model, as
// our data file holds it: its week (an hour that is a break on every day is
// taken out of the day and stands as a break between hours; a break on some
// days only blocks the cell), its subjects, the leaf student sets as groups,
// teachers with their daily maximum, real rooms, the planned assignments,
// and every not-available time as a blocked cell of its group, teacher or
// room. Names become four-character codes of their letters and digits,
// numbered where two would meet.

#include <map>
#include <string>

#include "bench/fet/FetSchool.h"
#include "bench/fet/LessonPlan.h"
#include "core/model/Model.h"

namespace vestrado::fet {

struct Conversion {
  LessonPlan plan;
  std::map<std::string, int> leftOut;  // what has no counterpart, by kind, with its count
};

// False, with the reason, when the school does not fit our data file (more
// than 7 days or 20 hours a day, more entities or assignments than the
// model holds, more than 999 connections) or names what it does not list.
bool ConvertSchool(const FetSchool& school, Model& model, Conversion& conversion, std::string& error);

}  // namespace vestrado::fet
