#pragma once
// What the converter takes from a school file of the free timetabler: its
// week, names, student sets, rooms, activities and the few constraints that
// have a counterpart in our data file. Only active constraints of weight 100
// are kept; every other constraint is counted by its element name.

#include <map>
#include <string>
#include <vector>

#include "bench/fet/XmlTree.h"

namespace vestrado::fet {

struct Cell {
  int day = 0;
  int hour = 0;
  bool operator<(const Cell& o) const { return day != o.day ? day < o.day : hour < o.hour; }
  bool operator==(const Cell&) const = default;
};

struct Room {
  std::string name;
  int capacity = 0;
};

struct Activity {
  int id = 0;
  int groupId = 0;  // 0: an activity of its own
  std::string subject;
  std::vector<std::string> teachers;
  std::vector<std::string> students;  // names of years, groups or subgroups
  int duration = 0;
};

// Cells that a teacher, a student set or a room cannot have.
struct Unavailable {
  std::string who;
  std::vector<Cell> cells;
};

struct FetSchool {
  std::string institution;
  std::vector<std::string> days;
  std::vector<std::string> hours;
  std::vector<std::string> subjects;
  std::vector<std::string> teachers;
  // The sets that no other set divides (subgroups; groups without
  // subgroups; years without groups), each once, in file order.
  std::vector<std::string> leaves;
  // Every student set's name, with the leaves it is made of.
  std::map<std::string, std::vector<std::string>> setLeaves;
  // For a leaf: the names of the year and group above it ("" for none).
  std::map<std::string, std::pair<std::string, std::string>> leafParents;
  std::vector<Room> rooms;  // real rooms only
  std::vector<Activity> activities;  // active ones only

  std::vector<Cell> breaks;
  std::vector<Unavailable> teacherUnavailable;
  std::vector<Unavailable> studentsUnavailable;
  std::vector<Unavailable> roomUnavailable;
  int teachersMaxDaily = -1;  // all teachers; -1 none
  std::map<std::string, int> teacherMaxDaily;
  std::vector<std::vector<int>> sameStartingTime;  // activity ids
  // Activity ids that must fall on different days (a minimum of one day or
  // more between them).
  std::vector<std::vector<int>> differentDays;
  std::map<int, std::string> activityRoom;
  std::map<std::string, std::string> subjectRoom;

  // Constraints and items read past, by element name, with their count.
  std::map<std::string, int> leftOut;
};

// Takes the school from the document's tree; false, with the reason, when
// the file lacks the days, the hours or the activities, or names a day or
// hour that it does not list.
bool ReadFetSchool(const XmlElement& root, FetSchool& school, std::string& error);

}  // namespace vestrado::fet
