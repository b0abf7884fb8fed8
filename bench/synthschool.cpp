// Builds a synthetic school and prints its size as one JSON line, or with
// --dump every assignment as a line of text first; for choosing the schools
// of the benchmarks. --write saves the school as a data file through the
// program's writer (the small school of the search's regression test).
//   synthschool [--seed N] [--groups N] [--hours 6|7] [--load F] [--dump] [--write DATA.DAT]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "tests/support/SyntheticSchool.h"

int main(int argc, char** argv) {
  using namespace vestrado;
  test::SyntheticSchoolOptions options;
  bool dump = false;
  std::string writePath;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--seed") && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--groups") && hasValue) {
      options.groups = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--hours") && hasValue) {
      options.hoursPerDay = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--load") && hasValue) {
      options.load = std::strtod(argv[++i], nullptr);
    } else if (!std::strcmp(argv[i], "--dump")) {
      dump = true;
    } else if (!std::strcmp(argv[i], "--write") && hasValue) {
      writePath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: synthschool [--seed N] [--groups N] [--hours 6|7] [--load F] [--dump] [--write DATA.DAT]\n");
      return 2;
    }
  }
  Model model;
  if (!test::BuildSyntheticSchool(model, options)) {
    std::fprintf(stderr, "synthschool: options out of range\n");
    return 1;
  }
  int lessons = 0;
  int connected = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment& a = *model.AssignmentAt(i);
    lessons += static_cast<int>(std::strlen(a.SESI));
    connected += a.NCON != NoneIndex;
    if (dump) {
      std::printf("%4d %-4s %-4s %-4s %-4s %-3s %-6s %5d %-6s\n", i, a.ASIG, a.GRUP, a.PROF, a.AULA, a.NHORAS,
                  a.SESI, a.NCON, a.SESICON);
    }
  }
  if (!writePath.empty()) {
    SilentUserInterface ui;
    model.DataLoaded = true;  // a built school is a data set in memory
    if (!WriteDataFile(model, ui, writePath)) {
      std::fprintf(stderr, "synthschool: %s could not be written\n", writePath.c_str());
      return 1;
    }
  }
  std::printf("{\"groups\":%d,\"teachers\":%d,\"rooms\":%d,\"assignments\":%d,\"connected\":%d,\"pools\":%d,"
              "\"lessons\":%d}\n",
              model.GroupCount, model.TeacherCount, model.RoomCount, model.AssignmentCount, connected,
              model.PoolCount, lessons);
  return 0;
}
