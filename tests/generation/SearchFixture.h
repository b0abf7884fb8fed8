#pragma once
// A small school built in code for the search's tests: entities and
// assignments through the school builder, assignment keys through the key
// builder, and rings put on the session stack by hand the way the stack
// builds them (one session per unit, the first member pointing to the last,
// every other to the one before it). A headless host and a run with a fake
// clock and a fixed seed go with it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/generation/GenerationSettings.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/Model.h"
#include "core/model/Placement.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {

struct MemberShape {
  int offset = 0;
  int part = 0;
  int length = 2;
  int count = 1;
  bool filler = false;
};

class SearchFixture : public ::testing::Test {
 protected:
  SearchFixture() : school(m), run(clock, GenerationSettings{}), host(ui, GenerationSettings{}) {
    m.LastSession = -1;
    run.Settings.Seed = 7;
  }

  // Teachers get daily limits the tests do not reach unless they set them.
  int Teacher(const char* code, int maxHours = 9, int minHours = 0) {
    const int t = school.Teacher(code);
    school.EntityRef(EntityKind::Teacher, t).SetMAXHDIA(static_cast<std::uint8_t>(maxHours));
    school.EntityRef(EntityKind::Teacher, t).SetMINHDIA(static_cast<std::uint8_t>(minHours));
    return t;
  }

  // Resolves the assignments' codes; the run's caches follow the teachers.
  void BuildKeys() {
    m.AssignmentKeysStale = true;
    ASSERT_TRUE(AsignaClav(m, ui));
    run.BeginRun(GeneratorMode::PlaceAll, m.TeacherCount);
    run.PlacingMode = true;
  }

  // Adds a ring of the assignment with the given members; returns the index
  // of its first member.
  int AddRing(int assignment, const std::vector<MemberShape>& members) {
    const AssignmentKey& key = *m.AssignmentKeyAt(assignment);
    const Assignment& a = *m.AssignmentAt(assignment);
    const int first = m.LastSession + 1;
    const int n = static_cast<int>(members.size());
    for (int k = 0; k < n; ++k) {
      const MemberShape& shape = members[static_cast<std::size_t>(k)];
      Session& s = *m.SessionAt(first + k);
      s = Session{};
      s.assignment = shape.filler ? -1 : assignment;
      s.subject = shape.filler ? NoneIndex : key.subject;
      s.group = shape.filler ? NoneIndex : key.group;
      s.teacher = shape.filler ? NoneIndex : key.teacher;
      s.room = shape.filler ? NoneIndex : key.room;
      s.poolRow = key.poolRow;
      s.chosenTeacher = s.savedChosenTeacher = NoneIndex;
      s.chosenRoom = s.savedChosenRoom = NoneIndex;
      s.group2 = s.teacher2 = s.room2 = NoneIndex;
      s.startSlot = -1;
      s.length = static_cast<std::uint8_t>(shape.length);
      s.offset = static_cast<std::int16_t>(shape.offset);
      s.part = static_cast<std::int16_t>(shape.part);
      s.count = static_cast<std::int16_t>(shape.count);
      s.splitId = static_cast<std::int16_t>(shape.count > 1 ? 1 : NoneIndex);
      s.pupils = a.NALUM;
      s.type = static_cast<std::uint8_t>(a.TIPO);
      s.building = static_cast<std::uint8_t>(a.EDIFICIO);
      s.NCON = s.NCONFLEX = s.NIVELCON = static_cast<std::int16_t>(NoneIndex);
      s.next = k == 0 ? first + n - 1 : first + k - 1;
    }
    m.LastSession = first + n - 1;
    return first;
  }

  // A session of `parts` units of the assignment (one ring).
  int AddSession(int assignment, int parts = 1) {
    const int unit = SessionUnit(m);
    std::vector<MemberShape> members;
    for (int p = 0; p < parts; ++p) members.push_back({0, p, unit, parts, false});
    return AddRing(assignment, members);
  }

  // A placed ring, optionally fixed or marked as placed by the search.
  int PlaceSession(int assignment, int slot, int parts = 1, std::uint8_t flags = 0) {
    const int first = AddSession(assignment, parts);
    for (int i = first; i <= m.LastSession; ++i) m.SessionAt(i)->flags = flags;
    EXPECT_TRUE(PlaceRing(m, first, slot));
    return first;
  }

  int Slot(int day, int halfHour) const { return day * m.SlotsPerDay() + halfHour; }

  Model m;
  SchoolBuilder school;
  FakeUserInterface ui;
  FakeClock clock;
  GeneratorRun run;
  HeadlessHost host;
};

}  // namespace vestrado::test
