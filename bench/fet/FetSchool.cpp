/*
 * Reads a parsed timetable XML tree into a FetSchool. The day and hour names come first, because
 * constraint cells are stored as indices into those lists. Subjects, teachers, the student tree
 * flattened into leaf sets, real rooms and active activities follow. Constraints come last through
 * ConstraintReader, the time list before the space list. The reader keeps only active ones of
 * weight 100 or more that map to a field, and counts every other by element name in leftOut. The
 * error string is shared by reference with the reader, so a cell naming an unlisted day or hour
 * stops the whole read.
 */
#include "bench/fet/FetSchool.h"

#include <algorithm>
#include <cstdlib>

namespace vestrado::fet {
namespace {

// A list entry's name: its Name child, or its own text in the older form.
std::string EntryName(const XmlElement& e) {
  const XmlElement* name = e.Child("Name");
  return name != nullptr ? name->text : e.text;
}

// A missing list yields no names; for the days or hours that makes ReadFetSchool fail.
std::vector<std::string> Names(const XmlElement* list, std::string_view entry) {
  std::vector<std::string> names;
  if (list == nullptr) return names;
  for (const XmlElement* e : list->Children(entry)) names.push_back(EntryName(*e));
  return names;
}

// Returns the position of the first entry equal to name, or -1 when there is none; Cells uses -1
// to spot an unlisted day or hour.
int Index(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// A leaf seen before keeps its first place and its first parents, so a subgroup listed under two
// groups is one leaf whose parents name the first group.
void AddLeaf(FetSchool& s, const std::string& leaf, const std::string& year, const std::string& group) {
  if (std::find(s.leaves.begin(), s.leaves.end(), leaf) != s.leaves.end()) return;
  s.leaves.push_back(leaf);
  s.leafParents[leaf] = {year, group};
}

// Appends without duplicates and keeps the order in which names were first seen.
void AppendLeaves(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const std::string& leaf : from) {
    if (std::find(to.begin(), to.end(), leaf) == to.end()) to.push_back(leaf);
  }
}

void ReadStudents(const XmlElement* list, FetSchool& s) {
  if (list == nullptr) return;
  for (const XmlElement* year : list->Children("Year")) {
    const std::string yearName = EntryName(*year);
    // A reference into a std::map stays valid while the loop below inserts group and subgroup
    // entries.
    std::vector<std::string>& yearLeaves = s.setLeaves[yearName];
    const auto groups = year->Children("Group");
    // A year without groups is itself a leaf, with no group above it.
    if (groups.empty()) {
      AddLeaf(s, yearName, yearName, "");
      AppendLeaves(yearLeaves, {yearName});
    }
    for (const XmlElement* group : groups) {
      const std::string groupName = EntryName(*group);
      std::vector<std::string> groupLeaves;
      const auto subgroups = group->Children("Subgroup");
      // A group without subgroups is a leaf. Otherwise its subgroups are its leaves: group 1A with
      // subgroups 1A-x and 1A-y gives both 1A and its year the leaves 1A-x and 1A-y.
      if (subgroups.empty()) {
        AddLeaf(s, groupName, yearName, groupName);
        groupLeaves.push_back(groupName);
      }
      for (const XmlElement* subgroup : subgroups) {
        const std::string name = EntryName(*subgroup);
        AddLeaf(s, name, yearName, groupName);
        groupLeaves.push_back(name);
        s.setLeaves[name] = {name};
      }
      AppendLeaves(s.setLeaves[groupName], groupLeaves);
      AppendLeaves(yearLeaves, groupLeaves);
    }
  }
}

void ReadRooms(const XmlElement* list, FetSchool& s) {
  if (list == nullptr) return;
  for (const XmlElement* room : list->Children("Room")) {
    // Virtual rooms are not kept; a missing or non-numeric capacity reads as 0.
    if (room->ChildText("Virtual") == "true") {
      ++s.leftOut["virtual room"];
      continue;
    }
    s.rooms.push_back({EntryName(*room), std::atoi(room->ChildText("Capacity").c_str())});
  }
}

bool ReadActivities(const XmlElement* list, FetSchool& s) {
  // Only a missing list fails; an empty list gives a school without activities.
  if (list == nullptr) return false;
  for (const XmlElement* a : list->Children("Activity")) {
    // A missing Active element counts as active. Ids and durations that do not parse read as 0,
    // and a group id of 0 marks an activity of its own.
    if (a->ChildText("Active") == "false") {
      ++s.leftOut["inactive activity"];
      continue;
    }
    Activity activity;
    activity.id = std::atoi(a->ChildText("Id").c_str());
    activity.groupId = std::atoi(a->ChildText("Activity_Group_Id").c_str());
    activity.subject = a->ChildText("Subject");
    for (const XmlElement* t : a->Children("Teacher")) activity.teachers.push_back(t->text);
    for (const XmlElement* st : a->Children("Students")) activity.students.push_back(st->text);
    activity.duration = std::atoi(a->ChildText("Duration").c_str());
    s.activities.push_back(std::move(activity));
  }
  return true;
}

class ConstraintReader {
 public:
  ConstraintReader(FetSchool& s, std::string& error) : s_(s), error_(error) {}

  bool Read(const XmlElement* list) {
    if (list == nullptr) return true;
    for (const XmlElement& c : list->children) {
      // The basic compulsory constraints are skipped without being counted.
      if (c.name == "ConstraintBasicCompulsoryTime" || c.name == "ConstraintBasicCompulsorySpace") continue;
      // A missing Active counts as active; a missing weight reads as 0, so that constraint is not
      // binding.
      const bool binding = c.ChildText("Active") != "false" && std::atof(c.ChildText("Weight_Percentage").c_str()) >= 100.0;
      if (!binding || !Take(c)) ++s_.leftOut[c.name];
      // Cells may have set the error while Take still returned true, so the read stops at the
      // first such constraint.
      if (!error_.empty()) return false;
    }
    return true;
  }

 private:
  // Maps one binding constraint; false when it has no counterpart.
  bool Take(const XmlElement& c) {
    const std::string& n = c.name;
    if (n == "ConstraintBreakTimes") {
      Cells(c, "Break_Time", s_.breaks);
    } else if (n == "ConstraintTeacherNotAvailableTimes") {
      s_.teacherUnavailable.push_back({c.ChildText("Teacher"), {}});
      Cells(c, "Not_Available_Time", s_.teacherUnavailable.back().cells);
    } else if (n == "ConstraintStudentsSetNotAvailableTimes") {
      s_.studentsUnavailable.push_back({c.ChildText("Students"), {}});
      Cells(c, "Not_Available_Time", s_.studentsUnavailable.back().cells);
    } else if (n == "ConstraintRoomNotAvailableTimes") {
      s_.roomUnavailable.push_back({c.ChildText("Room"), {}});
      Cells(c, "Not_Available_Time", s_.roomUnavailable.back().cells);
    } else if (n == "ConstraintTeacherMaxHoursDaily") {
      const int most = std::atoi(c.ChildText("Maximum_Hours_Daily").c_str());
      // Several constraints for one teacher keep the smallest maximum.
      const auto [at, added] = s_.teacherMaxDaily.emplace(c.ChildText("Teacher_Name"), most);
      if (!added) at->second = std::min(at->second, most);
    } else if (n == "ConstraintTeachersMaxHoursDaily") {
      const int most = std::atoi(c.ChildText("Maximum_Hours_Daily").c_str());
      // The value -1 means no such constraint yet, so the first one sets the value and later ones
      // can only lower it.
      s_.teachersMaxDaily = s_.teachersMaxDaily < 0 ? most : std::min(s_.teachersMaxDaily, most);
    } else if (n == "ConstraintActivitiesSameStartingTime") {
      s_.sameStartingTime.push_back(ActivityIds(c));
    } else if (n == "ConstraintMinDaysBetweenActivities" && std::atoi(c.ChildText("MinDays").c_str()) >= 1) {
      s_.differentDays.push_back(ActivityIds(c));
    } else if (n == "ConstraintActivityPreferredRoom") {
      // A later preference for the same activity overwrites an earlier one.
      s_.activityRoom[std::atoi(c.ChildText("Activity_Id").c_str())] = c.ChildText("Room");
    } else if (n == "ConstraintActivityPreferredRooms" && c.Children("Preferred_Room").size() == 1) {
      s_.activityRoom[std::atoi(c.ChildText("Activity_Id").c_str())] = c.ChildText("Preferred_Room");
    } else if (n == "ConstraintSubjectPreferredRoom") {
      s_.subjectRoom[c.ChildText("Subject")] = c.ChildText("Room");
    } else {
      return false;
    }
    return true;
  }

  static std::vector<int> ActivityIds(const XmlElement& c) {
    std::vector<int> ids;
    for (const XmlElement* id : c.Children("Activity_Id")) ids.push_back(std::atoi(id->text.c_str()));
    return ids;
  }

  void Cells(const XmlElement& c, std::string_view entry, std::vector<Cell>& cells) {
    for (const XmlElement* e : c.Children(entry)) {
      // Each cell holds indices into the days and hours lists, so the second day and first hour
      // give {1, 0}.
      const Cell cell{Index(s_.days, e->ChildText("Day")), Index(s_.hours, e->ChildText("Hour"))};
      if (cell.day < 0 || cell.hour < 0) {
        error_ = c.name + " names a day or hour that the file does not list: " + e->ChildText("Day") + " " +
                 e->ChildText("Hour");
        // Cells already pushed stay; the caller sees the failure through the shared error string.
        return;
      }
      cells.push_back(cell);
    }
  }

  FetSchool& s_;
  std::string& error_;
};

}  // namespace

bool ReadFetSchool(const XmlElement& root, FetSchool& s, std::string& error) {
  // Resetting first means a failed read leaves nothing of an earlier school behind.
  s = FetSchool{};
  error.clear();
  if (root.name != "fet") {
    error = "the document is no timetable file (its element is " + root.name + ")";
    return false;
  }
  s.institution = root.ChildText("Institution_Name");
  s.days = Names(root.Child("Days_List"), "Day");
  s.hours = Names(root.Child("Hours_List"), "Hour");
  if (s.days.empty() || s.hours.empty()) {
    error = "the file lists no days or no hours";
    return false;
  }
  s.subjects = Names(root.Child("Subjects_List"), "Subject");
  s.teachers = Names(root.Child("Teachers_List"), "Teacher");
  ReadStudents(root.Child("Students_List"), s);
  ReadRooms(root.Child("Rooms_List"), s);
  if (!ReadActivities(root.Child("Activities_List"), s)) {
    error = "the file has no list of activities";
    return false;
  }
  ConstraintReader constraints(s, error);
  // The && skips the space constraints once the time list has set an error.
  return constraints.Read(root.Child("Time_Constraints_List")) && constraints.Read(root.Child("Space_Constraints_List"));
}

}  // namespace vestrado::fet
