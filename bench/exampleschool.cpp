// Writes the example school that the program ships (a synthetic secondary
// school) as a data file through the program's own writer, so that a new
// user has data to open and generate.
//   exampleschool [--seed N] [--groups N] OUT.DAT
// Prints the school's size as one JSON line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "tests/support/SyntheticSchool.h"

namespace {

// Class hours of the week: the sessions that a generation will place.
int WeeklyHours(const vestrado::Model& model) {
  int hours = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) hours += std::atoi(model.AssignmentAt(i)->NHORAS);
  return hours;
}

class PrintingInterface final : public vestrado::SilentUserInterface {
 public:
  vestrado::Answer Message(const std::string& text, vestrado::Caption caption, vestrado::Buttons buttons) override {
    std::fprintf(stderr, "exampleschool: %s\n", text.c_str());
    return SilentUserInterface::Message(text, caption, buttons);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace vestrado;
  test::SyntheticSchoolOptions options;
  options.seed = 7;
  options.groups = 58;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--seed") && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--groups") && hasValue) {
      options.groups = std::atoi(argv[++i]);
    } else if (argv[i][0] != '-' && out.empty()) {
      out = argv[i];
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: exampleschool [--seed N] [--groups N] OUT.DAT\n");
    return 2;
  }
  Model model;
  if (!test::BuildSyntheticSchool(model, options)) {
    std::fprintf(stderr, "exampleschool: options out of range\n");
    return 1;
  }
  // As a data file that the program has read and saved again: its reader
  // marks every group, teacher and room as read from a file.
  for (auto kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < model.EntityCountOf(kind); ++i) model.EntityAt(kind, i)->readMark = 1;
  }
  model.DataLoaded = true;
  model.DataPath = out;
  PrintingInterface ui;
  if (!WriteDataFile(model, ui, out)) return 1;
  std::printf("{\"groups\":%d,\"teachers\":%d,\"rooms\":%d,\"assignments\":%d,\"hours\":%d}\n", model.GroupCount,
              model.TeacherCount, model.RoomCount, model.AssignmentCount, WeeklyHours(model));
  return 0;
}
