// Builds a synthetic school and prints its size as one JSON line, or with
// --dump every assignment as a line of text first; for choosing the schools
// of the benchmarks.
//   synthschool [--seed N] [--groups N] [--hours 6|7] [--load F] [--dump]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/FixedText.h"
#include "tests/support/SyntheticSchool.h"

int main(int argc, char** argv) {
  using namespace vestrado;
  test::SyntheticSchoolOptions options;
  bool dump = false;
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
    } else {
      std::fprintf(stderr, "usage: synthschool [--seed N] [--groups N] [--hours 6|7] [--load F] [--dump]\n");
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
  std::printf("{\"groups\":%d,\"teachers\":%d,\"rooms\":%d,\"assignments\":%d,\"connected\":%d,\"pools\":%d,"
              "\"lessons\":%d}\n",
              model.GroupCount, model.TeacherCount, model.RoomCount, model.AssignmentCount, connected,
              model.PoolCount, lessons);
  return 0;
}
