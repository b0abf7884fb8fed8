#pragma once
// A small timetable built by hand: two days of four hours, whole-hour mode
// (unit 2), three groups, teachers and rooms, and rings added one by one
// with the links the session stack gives them (first member points to the
// last, every other to the one before it).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/model/Model.h"

namespace vestrado::testing {

struct MemberSpec {
  int offset = 0;
  int part = 0;
  int length = 2;
  bool filler = false;
};

class PlacementFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    m.Days = 2;
    m.HoursPerDay = 4;
    m.HalfHourMode = 0;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      m.EntityCountRef(kind) = 3;
      for (int i = 0; i < 3; ++i) AllocateEntityGrids(*m.EntityAt(kind, i));
    }
    m.AssignmentKeys.assign(static_cast<std::size_t>(m.AssignmentCapacity) + 5, AssignmentKey{});
    m.LastSession = -1;
  }

  // Adds a ring for the assignment and returns its first session index.
  int AddRing(int assignment, int group, int teacher, int room, const std::vector<MemberSpec>& members) {
    const int first = m.LastSession + 1;
    const int n = static_cast<int>(members.size());
    for (int k = 0; k < n; ++k) {
      Session& s = m.Sessions[static_cast<std::size_t>(first + k)];
      s = Session{};
      const MemberSpec& entry = members[static_cast<std::size_t>(k)];
      s.assignment = entry.filler ? -1 : assignment;
      s.subject = entry.filler ? NoneIndex : assignment;
      s.group = entry.filler ? NoneIndex : group;
      s.teacher = entry.filler ? NoneIndex : teacher;
      s.room = entry.filler ? NoneIndex : room;
      s.chosenTeacher = s.savedChosenTeacher = NoneIndex;
      s.chosenRoom = s.savedChosenRoom = NoneIndex;
      s.group2 = s.teacher2 = s.room2 = NoneIndex;
      s.startSlot = -1;
      s.length = static_cast<std::uint8_t>(entry.length);
      s.offset = static_cast<std::int16_t>(entry.offset);
      s.part = static_cast<std::int16_t>(entry.part);
      s.count = 1;
      s.splitId = static_cast<std::int16_t>(NoneIndex);
      s.NCON = s.NCONFLEX = s.NIVELCON = static_cast<std::int16_t>(NoneIndex);
      s.next = k == 0 ? first + n - 1 : first + k - 1;
    }
    m.LastSession = first + n - 1;
    return first;
  }

  // A ring of `parts` one-unit members: one session of parts x 2 half-hours.
  int AddSession(int assignment, int group, int teacher, int room, int parts = 1) {
    std::vector<MemberSpec> members;
    for (int p = 0; p < parts; ++p) members.push_back({0, p, 2, false});
    const int first = AddRing(assignment, group, teacher, room, members);
    for (int p = 0; p < parts; ++p) {
      m.Sessions[static_cast<std::size_t>(first + p)].count = static_cast<std::int16_t>(parts);
    }
    return first;
  }

  // Links the members of two two-part sessions across: a and b form one
  // ring, a + 1 and b + 1 the other, so that neither lies on consecutive
  // sessions.
  void Interleave(int a, int b) {
    m.Sessions[static_cast<std::size_t>(a)].next = b;
    m.Sessions[static_cast<std::size_t>(b)].next = a;
    m.Sessions[static_cast<std::size_t>(a + 1)].next = b + 1;
    m.Sessions[static_cast<std::size_t>(b + 1)].next = a + 1;
  }

  std::vector<std::int32_t>& Occ(EntityKind kind, int i) { return m.EntityAt(kind, i)->occupancy; }

  // Every occupancy cell of the week, free cells as -1.
  std::vector<std::int32_t> Snapshot() {
    std::vector<std::int32_t> cells;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
      for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < m.SlotCount(); ++c) {
          const std::int32_t v = Occ(kind, i)[static_cast<std::size_t>(c)];
          cells.push_back(v < 0 ? -1 : v);
        }
      }
    }
    return cells;
  }

  Model m;
};

}  // namespace vestrado::testing
