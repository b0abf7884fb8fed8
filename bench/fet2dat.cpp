// Converts a school file of the free timetabler FET (.fet, the examples of
// Debian's fet-data) into our data file, for trying the search on many real
// schools. What is carried over:
//   - the days and hours: an hour that is a break on every day is taken out
//     of the day and stands as a break between hours (sessions do not cross
//     it), a break time on some days only is a blocked ('z') cell of every
//     group, teacher and room;
//   - subjects; teachers, with their daily maximum (one teacher's or all
//     teachers'); real rooms with their capacity; the student sets that no
//     other set divides (subgroups, groups without subgroups, years without
//     groups) as groups, a year's or group's lessons going to each of them;
//   - the not-available times of teachers, student sets and rooms as blocked
//     cells;
//   - each activity, with its sub-activities, as an assignment whose session
//     pattern lists their durations (every lesson a ring of its hours); an
//     activity with several teachers or student sets as one assignment per
//     teacher and set, joined in a connection; activities that must start at
//     the same time in one connection where it can hold them;
//   - an activity's preferred room (one room), else its subject's;
//   - the days a subject may share: FET lets a subject come twice on a
//     group's day unless a constraint keeps the lessons apart, while our
//     search keeps every session of a subject and group on days of their
//     own unless the assignment's type is 'B'. An assignment is of type 'B'
//     unless each of its lessons is bound, by minimum days between
//     activities of one day or more, to a day apart from every other lesson
//     of its subject for its group (the JSON line's "type_b" counts them).
// Left out, and counted by kind in the JSON line: inactive activities and
// constraints, constraints below a weight of 100 (a minimum of days
// between activities of 95 lets the lessons meet), virtual rooms, preferred
// sets of several rooms, minimum days of 0, and every other constraint
// (gaps, preferred times, hours of students, minimum hours, home rooms
// ...). Activities longer than 9 hours are left out too.
//   fet2dat SCHOOL.fet SCHOOL.DAT
// Exit status: 0 written, 1 the file could not be read, converted or
// written, 2 bad command line.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/fet/FetSchool.h"
#include "bench/fet/SchoolModel.h"
#include "bench/fet/XmlTree.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/Model.h"

namespace {

using namespace vestrado;

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

int Failed(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "fet2dat: %s: %s\n", path.c_str(), why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fet2dat SCHOOL.fet SCHOOL.DAT\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) return Failed(source, "cannot be opened");
  std::ostringstream bytes;
  bytes << in.rdbuf();

  std::string error;
  fet::XmlElement root;
  fet::FetSchool school;
  if (!fet::ParseXml(bytes.str(), root, error) || !fet::ReadFetSchool(root, school, error)) {
    return Failed(source, error);
  }
  Model model;
  fet::Conversion conversion;
  if (!AllocateModel(model)) return Failed(source, "the model could not be allocated");
  if (!fet::ConvertSchool(school, model, conversion, error)) return Failed(source, error);
  SilentUserInterface ui;
  if (!WriteDataFile(model, ui, target)) return Failed(target, "could not be written");

  const fet::LessonPlan& plan = conversion.plan;
  std::string leftOut;
  for (const auto& [what, count] : conversion.leftOut) {
    leftOut += (leftOut.empty() ? "" : ",") + JsonText(what) + ":" + std::to_string(count);
  }
  int typeB = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) typeB += model.AssignmentAt(i)->TIPO == 'B' ? 1 : 0;
  std::printf(
      "{\"days\":%d,\"hours\":%d,\"subjects\":%d,\"groups\":%d,\"teachers\":%d,\"rooms\":%d,"
      "\"activities\":%zu,\"assignments\":%d,\"type_b\":%d,\"connections\":%d,\"sessions\":%d,\"fillers\":%d,"
      "\"same_start_kept\":%d,\"same_start_left_out\":%d,\"left_out\":{%s}}\n",
      model.Days, model.HoursPerDay, model.SubjectNameCount, model.GroupCount, model.TeacherCount, model.RoomCount,
      school.activities.size(), model.AssignmentCount, typeB, plan.connections, plan.sessions, plan.fillers, plan.bondsKept,
      plan.bondsLeftOut, leftOut.c_str());
  return 0;
}
