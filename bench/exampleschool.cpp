// Writes the example school that the program ships (a synthetic secondary
// school) as a data file through the program's own writer, so that a new
// user has data to open and generate. The shipped solution Ejemplo.R01 (with
// its free-text file) is genbench's default run on it:
//   exampleschool resources/examples/Ejemplo.DAT
//   genbench resources/examples/Ejemplo.DAT resources/examples/Ejemplo.R01
//   exampleschool [--seed N] [--groups N] [--load X] [--part-time N] [--teacher-hours N] OUT.DAT
// Prints the school's size as one JSON line.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/FixedText.h"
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
  // Six groups a course: a large secondary school whose every session the
  // default run places, and whose data pass the checks without a warning
  // (part-time teachers would have fewer days than some subjects' sessions).
  options.seed = 7;
  options.groups = 36;
  options.partTimePercent = 0;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--seed") && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--groups") && hasValue) {
      options.groups = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--load") && hasValue) {
      options.load = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--part-time") && hasValue) {
      options.partTimePercent = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--teacher-hours") && hasValue) {
      options.teacherHours = std::atoi(argv[++i]);
    } else if (argv[i][0] != '-' && out.empty()) {
      out = argv[i];
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr,
                 "usage: exampleschool [--seed N] [--groups N] [--load X] [--part-time N] [--teacher-hours N] "
                 "OUT.DAT\n");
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
  SetField(model.DataComment, Model::CommentSize,
           "Instituto de ejemplo: ESO (1\xBA a 4\xBA) y Bachillerato (1\xBA y 2\xBA), seis grupos por curso. "
           "Su horario terminado es Ejemplo.R01 (Archivos > Abrir Soluci\xF3n); para generar otro, "
           "Generar > Poner > Todas las sesiones.");
  model.DataLoaded = true;
  model.DataPath = out;
  PrintingInterface ui;
  if (!WriteDataFile(model, ui, out)) return 1;
  std::printf("{\"groups\":%d,\"teachers\":%d,\"rooms\":%d,\"assignments\":%d,\"hours\":%d}\n", model.GroupCount,
              model.TeacherCount, model.RoomCount, model.AssignmentCount, WeeklyHours(model));
  return 0;
}
