// Writes a variant of a school, for holding the search to its timetables on
// more than the school as it stands: rooms still to be chosen ("*") for one
// assignment in N, teacher pools made of a subject's lessons in a course,
// teacher grids that refuse many cells, or group grids with preferred and
// unwanted cells. Each change is a fixed rule, so that the same school
// always gives the same variant.
//   schoolvariant [--any-rooms N] [--pools] [--tight-grids] [--cells] SCHOOL.DAT VARIANT.DAT

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/Model.h"

namespace {

using namespace vestrado;

template <std::size_t N>
bool Named(const char (&field)[N]) {
  return !FieldText(field).empty() && FieldText(field) != "*";
}

// Every n-th assignment with a room of its own chooses one instead.
int AnyRooms(Model& model, int n) {
  int changed = 0;
  int seen = 0;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    Assignment& a = *model.AssignmentAt(i);
    if (!Named(a.AULA) || seen++ % n != 0) continue;
    SetField(a.AULA, "*");
    ++changed;
  }
  return changed;
}

// The group of an assignment, by its code.
const Entity* GroupOf(const Model& model, const Assignment& a) {
  for (int g = 0; g < model.GroupCount; ++g) {
    const Entity& e = model.Groups[static_cast<std::size_t>(g)];
    if (FieldText(e.ABREV) == FieldText(a.GRUP)) return &e;
  }
  return nullptr;
}

// The lessons of one subject in one course, outside connections, given to a
// pool of the teachers who taught them, where two or more groups and
// teachers share them (at most three pools, ten teachers each).
int Pools(Model& model) {
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<int>> buckets;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment& a = *model.AssignmentAt(i);
    const Entity* group = GroupOf(model, a);
    if (group == nullptr || !Named(a.PROF) || a.NCON != NoneIndex || FieldText(a.SESI).empty()) continue;
    const std::string nivel(FieldText(group->NIVEL(), Entity::NivelSize));
    const std::string curso(FieldText(group->CURSO(), Entity::CursoSize));
    buckets[{std::string(FieldText(a.ASIG)), nivel, curso}].push_back(i);
  }
  int pools = 0;
  for (const auto& [key, lessons] : buckets) {
    if (pools == 3 || model.PoolCount >= static_cast<int>(model.TeacherPools.size())) break;
    std::vector<std::string> teachers;
    std::vector<int> groups;
    for (int i : lessons) {
      const std::string teacher(FieldText(model.AssignmentAt(i)->PROF));
      std::size_t t = 0;
      while (t < teachers.size() && teachers[t] != teacher) ++t;
      if (t == teachers.size()) {
        teachers.push_back(teacher);
        groups.push_back(0);
      }
      ++groups[t];
    }
    if (lessons.size() < 2 || teachers.size() < 2 || teachers.size() > 10) continue;
    TeacherPool& p = model.TeacherPools[static_cast<std::size_t>(model.PoolCount++)];
    p = TeacherPool{};
    SetField(p.ASIG, std::get<0>(key));
    SetField(p.NIVEL, std::get<1>(key));
    SetField(p.CURSO, std::get<2>(key));
    for (std::size_t t = 0; t < teachers.size(); ++t) {
      SetField(p.PR[t], CodeSize, teachers[t]);
      p.NGR[t] = static_cast<std::uint8_t>(groups[t]);
    }
    for (int i : lessons) SetField(model.AssignmentAt(i)->PROF, "*");
    ++pools;
  }
  return pools;
}

// Writes code into the cells of the entity's grid that rule picks.
template <typename Rule>
void MarkGrid(Model& model, Entity& e, int index, char code, Rule&& rule) {
  if (!e.HasGrids()) AllocateEntityGrids(e);
  const int perDay = model.HoursPerDay * 2;
  for (int slot = 0; slot < model.SlotCount(); ++slot) {
    if (e.grid[static_cast<std::size_t>(slot)] == '.' && rule(index, slot / perDay, slot % perDay / 2)) {
      e.grid[static_cast<std::size_t>(slot)] = code;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int anyRooms = 0;
  bool pools = false;
  bool tight = false;
  bool cells = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--any-rooms") && i + 1 < argc) {
      anyRooms = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--pools")) {
      pools = true;
    } else if (!std::strcmp(argv[i], "--tight-grids")) {
      tight = true;
    } else if (!std::strcmp(argv[i], "--cells")) {
      cells = true;
    } else {
      paths.emplace_back(argv[i]);
    }
  }
  if (paths.size() != 2 || anyRooms < 0) {
    std::fprintf(stderr,
                 "usage: schoolvariant [--any-rooms N] [--pools] [--tight-grids] [--cells] SCHOOL.DAT VARIANT.DAT\n");
    return 2;
  }
  SilentUserInterface ui;
  Model model;
  model.DataPath = paths[0];
  if (!AllocateModel(model) || !ReadDataFile(model, ui, paths[0])) {
    std::fprintf(stderr, "schoolvariant: %s could not be read\n", paths[0].c_str());
    return 1;
  }
  const int rooms = anyRooms > 0 ? AnyRooms(model, anyRooms) : 0;
  const int poolCount = pools ? Pools(model) : 0;
  if (tight) {
    // A teacher's first or last hour refused on alternate days.
    for (int t = 0; t < model.TeacherCount; ++t) {
      MarkGrid(model, model.Teachers[static_cast<std::size_t>(t)], t, 'x', [&](int index, int day, int hour) {
        return hour == ((index + day) % 2 == 0 ? 0 : model.HoursPerDay - 1);
      });
    }
  }
  if (cells) {
    for (int g = 0; g < model.GroupCount; ++g) {
      Entity& e = model.Groups[static_cast<std::size_t>(g)];
      MarkGrid(model, e, g, 'p', [](int index, int day, int hour) { return (index + day + hour) % 7 == 0; });
      MarkGrid(model, e, g, 'o', [](int index, int day, int hour) { return (index + 2 * day + hour) % 9 == 4; });
      MarkGrid(model, e, g, 'x', [&](int index, int day, int hour) {
        return hour == model.HoursPerDay - 1 && (index + day) % 5 == 0;
      });
    }
  }
  if (!WriteDataFile(model, ui, paths[1])) {
    std::fprintf(stderr, "schoolvariant: %s could not be written\n", paths[1].c_str());
    return 1;
  }
  std::printf("{\"any_rooms\":%d,\"pools\":%d}\n", rooms, poolCount);
  return 0;
}
