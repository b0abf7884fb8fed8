// A data file of any content: read, or refused with the data set in memory
// left exactly as it was (the last input read, or none). A file read holds
// no more records than the model can, and only the grid codes the program
// knows.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace vestrado;

namespace {

// What a refused read must not change, compared whole.
struct Fingerprint {
  bool loaded, dataModified, solutionExists, solutionModified;
  int days, hoursPerDay, maxHours, minHours, halfHours;
  std::vector<int> counts;
  std::vector<std::string> codes;
  std::string path;
  bool operator==(const Fingerprint&) const = default;
};

Fingerprint Take(const Model& m) {
  Fingerprint f{m.DataLoaded, m.DataModified, m.SolutionExists, m.SolutionModified, m.Days, m.HoursPerDay,
                m.MaxHoursPerDay, m.MinHoursPerDay, m.HalfHourMode, {}, {}, m.DataPath};
  f.counts = {m.SubjectNameCount, m.GroupCount, m.TeacherCount, m.RoomCount, m.AssignmentCount, m.PoolCount};
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (int i = 0; i < m.EntityCountOf(kind); ++i) {
      const Entity* e = m.EntityAt(kind, i);
      f.codes.emplace_back(e->ABREV, std::find(std::begin(e->ABREV), std::end(e->ABREV), '\0'));
      f.codes.emplace_back(e->grid.begin(), e->grid.end());
    }
  }
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Model* model = [] {
    auto* m = new Model();
    fuzz::Require(AllocateModel(*m), "model allocated");
    return m;
  }();
  SilentUserInterface ui;
  const auto path = fuzz::WorkFolder() / "FUZZ.DAT";
  fuzz::WriteBytes(path, data, size);
  const Fingerprint before = Take(*model);
  DataFileReadResult result;
  if (ReadDataFile(*model, ui, path.string(), &result)) {
    const Model& m = *model;
    fuzz::Require(m.DataLoaded && !m.DataModified, "a data file read is loaded and unmodified");
    fuzz::Require(m.GroupCount <= m.GroupCapacity && m.TeacherCount <= m.TeacherCapacity &&
                      m.RoomCount <= m.RoomCapacity && m.AssignmentCount <= m.AssignmentCapacity,
                  "a data file read fits the model");
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int i = 0; i < m.EntityCountOf(kind); ++i) {
        for (char cell : m.EntityAt(kind, i)->grid) {
          fuzz::Require(std::string_view(".adopxz").find(cell) != std::string_view::npos && cell != '\0',
                        "a data file read holds only known grid codes");
        }
      }
    }
    return 0;
  }
  fuzz::Require(Take(*model) == before, "a refused data file leaves the data set in memory as it was");
  return 0;
}
