#pragma once
// How the activities of a school file become our assignments. The
// sub-activities of one activity (the same subject, teachers, students and
// room) make one assignment whose session pattern lists their durations, so
// that each lesson is a ring of its hours. An activity with several
// teachers or student sets is split into one assignment per teacher and
// student set (the i-th teacher with the i-th set), joined in a connection
// that places their lessons together. Activities bound to start at the same
// time join one connection as well, each such bond laid out in columns of
// its own; a bond that the connection cannot hold (two lessons of one
// activity, more than 99 members, more than 14 pattern elements) is left
// out, and its activities are placed on their own.
//
// Our search puts a subject on a group's day once, counting every session
// of that subject and group, unless the assignment's type is 'B'; the free
// timetabler lets a subject come twice a day unless a constraint keeps
// lessons on different days. So an assignment is of type 'B' unless the
// file keeps each of its lessons on a day apart from every other lesson of
// its subject for its group (a minimum of one day or more between them,
// of weight 100): held to the rule otherwise, the assignment could not
// share a day with a lesson that the file lets it meet. Assignments joined
// into one keep the exemption if either had it.

#include <map>
#include <string>
#include <vector>

#include "bench/fet/FetSchool.h"

namespace vestrado::fet {

struct PlannedAssignment {
  std::string subject;
  std::string group;    // a leaf student set; empty for none
  std::string teacher;  // empty for none
  std::string room;     // empty for none
  std::string pattern;  // the lessons' durations, one digit each
  int hours = 0;
  int connection = 0;   // 1..999; 0 none
  std::string connectedPattern;  // the lessons taught in the connection, '.' for a column left to others
  bool sameDayAllowed = false;   // type 'B': lessons of its subject may meet on its group's day
};

struct LessonPlan {
  std::vector<PlannedAssignment> assignments;
  int connections = 0;
  int sessions = 0;  // hours of all assignments: the sessions that fill the timetable
  int fillers = 0;   // the empty cells of the connections' rings
  int bondsKept = 0;
  int bondsLeftOut = 0;
  std::map<std::string, int> leftOut;
};

// Plans the assignments of the school's active activities. weekColumns is
// the number of hours in the week, the most columns a connection has.
// False, with the reason, when an activity names a subject, teacher,
// student set or room that the file does not list, or the school needs
// more than 999 connections.
bool PlanLessons(const FetSchool& school, int weekColumns, LessonPlan& plan, std::string& error);

}  // namespace vestrado::fet
