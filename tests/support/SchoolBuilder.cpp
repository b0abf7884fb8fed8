/*
 * Writes test data straight into the model's tables. Each adder takes the next free row by raising
 * the matching count and returns that row's index for later calls such as Connect or Conditions.
 * The day blocks are recomputed on construction and after each Week or Breaks call, so they follow
 * the latest days, hours and breaks.
 */
#include "tests/support/SchoolBuilder.h"

#include <stdexcept>

#include "core/base/FixedText.h"
#include "core/model/DayBlocks.h"

namespace vestrado::test {

SchoolBuilder::SchoolBuilder(Model& model) : model_(model) {
  // Throws, since a constructor has no result; a model that is already allocated is kept with its
  // contents.
  if (!model_.Allocated() && !AllocateModel(model_)) throw std::runtime_error("model allocation failed");
  ComputeDayBlocks(model_);
}

SchoolBuilder& SchoolBuilder::Week(int days, int hoursPerDay, bool halfHours) {
  model_.Days = days;
  model_.HoursPerDay = hoursPerDay;
  model_.HalfHourMode = halfHours ? 1 : 0;
  ComputeDayBlocks(model_);
  return *this;
}

SchoolBuilder& SchoolBuilder::Breaks(const std::vector<int>& breaks) {
  int i = 0;
  // All six break positions are zeroed first, so breaks not given are cleared; entries past the
  // sixth are dropped.
  for (int& b : model_.Breaks) b = 0;
  for (int b : breaks) {
    if (i < 6) model_.Breaks[i++] = b;
  }
  ComputeDayBlocks(model_);
  return *this;
}

int SchoolBuilder::Subject(std::string_view code, int weight) {
  // The new index is the count before the increment; the code serves as both the short and the
  // full name.
  const int i = model_.SubjectNameCount++;
  SubjectName& s = model_.SubjectNames[static_cast<std::size_t>(i)];
  SetField(s.ABREV, code);
  SetField(s.NOMBRE, code);
  s.POND = static_cast<std::uint8_t>(weight);
  return i;
}

int SchoolBuilder::AddEntity(EntityKind kind, std::string_view code) {
  const int i = model_.EntityCountRef(kind)++;
  Entity& e = EntityRef(kind, i);
  // Row numbers 10, 20, 30 ...: the third entity of a kind (index 2) gets 30.
  e.N = static_cast<std::int16_t>((i + 1) * 10);
  SetField(e.ABREV, code);
  AllocateEntityGrids(e);
  return i;
}

int SchoolBuilder::Group(std::string_view code, std::string_view level, std::string_view course) {
  const int i = AddEntity(EntityKind::Group, code);
  Entity& e = EntityRef(EntityKind::Group, i);
  SetField(e.NIVEL(), Entity::NivelSize, level);
  SetField(e.CURSO(), Entity::CursoSize, course);
  return i;
}

int SchoolBuilder::Teacher(std::string_view code) {
  const int i = AddEntity(EntityKind::Teacher, code);
  SetField(EntityRef(EntityKind::Teacher, i).name, code);
  return i;
}

int SchoolBuilder::Room(std::string_view code) {
  const int i = AddEntity(EntityKind::Room, code);
  SetField(EntityRef(EntityKind::Room, i).name, code);
  return i;
}

int SchoolBuilder::Assign(std::string_view subject, std::string_view group, std::string_view teacher,
                          std::string_view room, std::string_view hours, std::string_view pattern) {
  const int i = model_.AssignmentCount++;
  Assignment& a = AssignmentRef(i);
  SetField(a.ASIG, subject);
  SetField(a.GRUP, group);
  SetField(a.PROF, teacher);
  SetField(a.AULA, room);
  SetField(a.NHORAS, hours);
  SetField(a.SESI, pattern);
  // The assignment has no connection of either kind until Connect or ConnectFlexible sets one.
  a.NCON = a.NCONFLEX = a.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  // Every new assignment marks the assignment keys stale.
  model_.AssignmentKeysStale = true;
  return i;
}

SchoolBuilder& SchoolBuilder::Connect(int assignment, int ncon, std::string_view connectedPattern) {
  Assignment& a = AssignmentRef(assignment);
  a.NCON = static_cast<std::int16_t>(ncon);
  // Connect and ConnectFlexible both write SESICON, so the later call on one assignment decides
  // the connected pattern.
  SetField(a.SESICON, connectedPattern);
  return *this;
}

SchoolBuilder& SchoolBuilder::ConnectFlexible(int assignment, int nconflex, int level,
                                              std::string_view connectedPattern) {
  Assignment& a = AssignmentRef(assignment);
  a.NCONFLEX = static_cast<std::int16_t>(nconflex);
  a.NIVELCON = static_cast<std::int16_t>(level);
  SetField(a.SESICON, connectedPattern);
  return *this;
}

SchoolBuilder& SchoolBuilder::Conditions(int assignment, std::string_view codes) {
  SetField(AssignmentRef(assignment).PREF, codes);
  return *this;
}

SchoolBuilder& SchoolBuilder::Conditions(EntityKind kind, int index, std::string_view codes) {
  SetField(EntityRef(kind, index).PREF, codes);
  return *this;
}

int SchoolBuilder::Pool(std::string_view subject, std::string_view level, std::string_view course,
                        std::initializer_list<std::pair<std::string_view, int>> teachers) {
  const int i = model_.PoolCount++;
  TeacherPool& p = model_.TeacherPools[static_cast<std::size_t>(i)];
  SetField(p.ASIG, subject);
  SetField(p.NIVEL, level);
  SetField(p.CURSO, course);
  int k = 0;
  for (const auto& [code, groups] : teachers) {
    // Only the first ten teachers are stored; any more are dropped without notice.
    if (k == 10) break;
    SetField(p.PR[k], code);
    p.NGR[k] = static_cast<std::uint8_t>(groups);
    ++k;
  }
  return i;
}

}  // namespace vestrado::test
