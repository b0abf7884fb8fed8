#include "core/model/Placement.h"

#include <gtest/gtest.h>

#include "tests/model/PlacementFixture.h"

namespace vestrado {
namespace {

class PlacementTest : public testing::PlacementFixture {};

TEST_F(PlacementTest, PlacingThenRemovingAnyRingAtAnySlotRestoresEveryCell) {
  const int background = AddSession(10, 0, 1, 2);
  const int single = AddSession(0, 0, 0, 0);
  const int twoParts = AddSession(1, 1, 1, 1, 2);
  // A connection block: a member at offset 0, a filler, a member at offset 1.
  const int block = AddRing(2, 2, 2, 2, {{0, 0, 2, false}, {0, 0, 2, true}, {1, 0, 2, false}});
  const int reassigned = AddSession(3, 0, AnyIndex, 0);
  Session& r = m.Sessions[static_cast<std::size_t>(reassigned)];
  r.group2 = 2;
  r.chosenTeacher = 2;
  r.room2 = 1;
  ASSERT_TRUE(PlaceRing(m, background, 4));

  for (int ring : {single, twoParts, block, reassigned}) {
    std::vector<int> members;
    ASSERT_TRUE(CollectRing(m, ring, members));
    for (int slot = 0; slot < m.SlotCount(); ++slot) {
      SCOPED_TRACE(::testing::Message() << "ring " << ring << " slot " << slot);
      const auto before = Snapshot();
      const bool placed = PlaceRing(m, ring, slot);
      if (placed) {
        EXPECT_EQ(RingStartSlot(m, ring), slot);
      }
      // Take it off through its last member, not through the head.
      RemoveRing(m, members.back());
      EXPECT_EQ(Snapshot(), before);
      for (int member : members) EXPECT_EQ(m.Sessions[static_cast<std::size_t>(member)].startSlot, -1);
    }
  }
}

// A removal frees every cell of the week that holds a member of the ring,
// not only the cells its placing wrote, in weeks of every length (the
// cells are freed many at a time, the last few one by one), and nothing
// past the week.
TEST_F(PlacementTest, RemovalFreesTheRingsCellsAnywhereInWeeksOfEveryLength) {
  const int ring = AddSession(0, 0, 0, 0, 2);
  const int other = AddSession(1, 0, 0, 0);
  for (const int days : {1, 2, 3}) {
    for (const int hours : {1, 2, 3, 4, 5, 7, 8, 9}) {
      SCOPED_TRACE(::testing::Message() << days << " days of " << hours << " hours");
      m.Days = days;
      m.HoursPerDay = hours;
      const int week = m.SlotCount();
      // A member in every third cell, the other ring and free cells between,
      // and members past the week.
      const auto held = [&](int c) { return c % 3 == 0 ? ring + c / 3 % 2 : c % 3 == 1 ? other : -1; };
      for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher}) {
        for (int c = 0; c < week + 20; ++c) Occ(kind, 0)[static_cast<std::size_t>(c)] = held(c);
      }
      RemoveRing(m, ring);
      for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher}) {
        for (int c = 0; c < week + 20; ++c) {
          const std::int32_t v = Occ(kind, 0)[static_cast<std::size_t>(c)];
          if (c < week && c % 3 == 0) {
            EXPECT_LT(v, 0) << "cell " << c;
          } else {
            EXPECT_EQ(v, held(c)) << "cell " << c;
          }
        }
      }
    }
  }
}

TEST_F(PlacementTest, MembersGoToTheirOffsetsInEveryOccupancy) {
  const int s = AddSession(1, 1, 1, 1, 2);
  const int block = AddRing(2, 2, 2, 2, {{0, 0, 2, false}, {0, 0, 2, true}, {1, 0, 2, false}});
  m.SolutionModified = false;
  ASSERT_TRUE(PlaceRing(m, s, 2));
  ASSERT_TRUE(PlaceRing(m, block, 10));
  EXPECT_TRUE(m.SolutionModified);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s)].startSlot, 2);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s + 1)].startSlot, 4);
  for (EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    const std::vector<std::int32_t> expected = {-1, -1, s, s, s + 1, s + 1, -1, -1,
                                                -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(std::vector<std::int32_t>(Occ(kind, 1).begin(), Occ(kind, 1).begin() + 16), expected);
    const std::vector<std::int32_t> blockCells = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                  -1, -1, block, block, block + 2, block + 2, -1, -1};
    EXPECT_EQ(std::vector<std::int32_t>(Occ(kind, 2).begin(), Occ(kind, 2).begin() + 16), blockCells);
  }
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(block + 1)].startSlot, -1);  // the filler stays off
}

TEST_F(PlacementTest, ReassignedAndChosenEntitiesAreUsedAndFreedAsTeachersAndRoomsAre) {
  const int s = AddSession(3, 0, AnyIndex, 0);
  Session& session = m.Sessions[static_cast<std::size_t>(s)];
  session.group2 = 2;
  session.chosenTeacher = 2;
  session.room2 = 1;
  ASSERT_TRUE(PlaceRing(m, s, 0));
  EXPECT_EQ(Occ(EntityKind::Group, 2)[0], s);
  EXPECT_EQ(Occ(EntityKind::Group, 0)[0], -1);
  EXPECT_EQ(Occ(EntityKind::Teacher, 2)[1], s);
  EXPECT_EQ(Occ(EntityKind::Room, 1)[1], s);
  EXPECT_EQ(Occ(EntityKind::Room, 0)[1], -1);

  EXPECT_EQ(RemoveRing(m, s), 0);
  EXPECT_EQ(Occ(EntityKind::Group, 2)[0], -1);
  EXPECT_EQ(Occ(EntityKind::Teacher, 2)[0], -2);
  EXPECT_EQ(Occ(EntityKind::Room, 1)[0], -2);

  // A chosen teacher of -1 names no teacher: nothing is written for it.
  session.room2 = NoneIndex;
  session.chosenTeacher = -1;
  ASSERT_TRUE(PlaceRing(m, s, 0));
  for (int t = 0; t < 3; ++t) EXPECT_LT(Occ(EntityKind::Teacher, t)[0], 0);
  EXPECT_EQ(Occ(EntityKind::Room, 0)[0], s);

  // A teacher reassigned while the ring stands: removal frees both teachers.
  const int t = AddSession(4, 1, 0, 2);
  ASSERT_TRUE(PlaceRing(m, t, 4));
  m.Sessions[static_cast<std::size_t>(t)].teacher2 = 1;
  Occ(EntityKind::Teacher, 1)[5] = t;
  RemoveRing(m, t);
  EXPECT_EQ(Occ(EntityKind::Teacher, 0)[4], -2);
  EXPECT_EQ(Occ(EntityKind::Teacher, 1)[5], -2);
}

TEST_F(PlacementTest, HeadCollisionLeavesTheRingUnplacedAndTheOccupantInPlace) {
  const int occupant = AddSession(10, 1, 1, 0);
  const int ring = AddSession(1, 0, 0, 0, 2);  // shares only the room with the occupant
  ASSERT_TRUE(PlaceRing(m, occupant, 0));
  m.SolutionModified = false;

  EXPECT_FALSE(PlaceRing(m, ring, 0));
  EXPECT_TRUE(m.SolutionModified);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring)].startSlot, -1);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring + 1)].startSlot, -1);
  // The group cell written before the room refused is free again.
  EXPECT_LT(Occ(EntityKind::Group, 0)[0], 0);
  EXPECT_LT(Occ(EntityKind::Teacher, 0)[0], 0);
  EXPECT_EQ(Occ(EntityKind::Room, 0)[0], occupant);
  EXPECT_EQ(Occ(EntityKind::Room, 0)[1], occupant);
  for (auto v : Snapshot()) EXPECT_TRUE(v == -1 || v == occupant);
}

// A teacher without an occupancy would read as free under any number of
// sessions: no ring of hers is placed, neither whole nor member by member.
TEST_F(PlacementTest, AnEntityWithoutOccupancyTakesNoSession) {
  const int ring = AddSession(1, 0, 2, 0, 2);
  std::vector<std::int32_t>().swap(Occ(EntityKind::Teacher, 2));
  const std::vector<std::int32_t> before = [&] {
    std::vector<std::int32_t> cells;
    for (EntityKind kind : {EntityKind::Group, EntityKind::Room}) {
      cells.insert(cells.end(), Occ(kind, 0).begin(), Occ(kind, 0).end());
    }
    return cells;
  }();

  EXPECT_FALSE(PlaceRing(m, ring, 0));
  EXPECT_FALSE(PlaceSessionCells(m, ring + 1, 0, false));
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring)].startSlot, -1);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring + 1)].startSlot, -1);
  std::vector<std::int32_t> after = Occ(EntityKind::Group, 0);
  after.insert(after.end(), Occ(EntityKind::Room, 0).begin(), Occ(EntityKind::Room, 0).end());
  EXPECT_EQ(after, before);
}

TEST_F(PlacementTest, LaterMemberCollisionKeepsTheOccupantAndPlacesTheRing) {
  const int occupant = AddSession(10, 0, 1, 1);
  const int ring = AddSession(1, 0, 0, 0, 2);
  ASSERT_TRUE(PlaceRing(m, occupant, 2));

  EXPECT_TRUE(PlaceRing(m, ring, 0));
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring)].startSlot, 0);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(ring + 1)].startSlot, 2);
  const auto& group = Occ(EntityKind::Group, 0);
  EXPECT_EQ(group[0], ring);
  EXPECT_EQ(group[1], ring);
  EXPECT_EQ(group[2], occupant);
  EXPECT_EQ(group[3], occupant);
  EXPECT_EQ(Occ(EntityKind::Teacher, 0)[2], ring + 1);  // free there: written

  RemoveRing(m, ring);
  EXPECT_EQ(group[2], occupant);
  EXPECT_LT(group[0], 0);
}

TEST_F(PlacementTest, OnlyTheCellsOfTheStartingDayAreWritten) {
  struct Case {
    const char* name;
    int parts;
    int length;
    int slot;
    std::vector<std::int32_t> groupCells;  // 0: free, 1: first member, 2: second member
    std::vector<int> startSlots;
  };
  const std::vector<Case> cases = {
      {"four half-hours two before the day's end", 1, 4, 6,
       {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {6}},
      {"two parts whose second falls on the next day", 2, 2, 6,
       {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {6, 8}},
      {"last slot of the week", 1, 4, 15,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSessions(m, true);
    m.LastSession = -1;
    const int s = AddSession(1, 0, 0, 0, c.parts);
    for (int p = 0; p < c.parts; ++p) {
      m.Sessions[static_cast<std::size_t>(s + p)].length = static_cast<std::uint8_t>(c.length);
    }
    ASSERT_TRUE(PlaceRing(m, s, c.slot));
    for (int cell = 0; cell < 16; ++cell) {
      const int code = c.groupCells[static_cast<std::size_t>(cell)];
      EXPECT_EQ(Occ(EntityKind::Group, 0)[static_cast<std::size_t>(cell)], code == 0 ? -1 : s + code - 1)
          << "cell " << cell;
    }
    for (int p = 0; p < c.parts; ++p) {
      const auto k = static_cast<std::size_t>(p);
      EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s) + k].startSlot, c.startSlots[k]);
    }
  }
}

TEST_F(PlacementTest, ReplacingARingOverItsOwnCellsSucceeds) {
  const int s = AddSession(1, 0, 0, 0, 2);
  ASSERT_TRUE(PlaceRing(m, s, 0));
  ASSERT_TRUE(PlaceRing(m, s, 2));  // its head lands on its own second member's cells
  EXPECT_EQ(Occ(EntityKind::Group, 0)[2], s);
  EXPECT_EQ(Occ(EntityKind::Group, 0)[4], s + 1);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s)].startSlot, 2);
}

TEST_F(PlacementTest, RemovalReturnsTheFirstPlacedMemberSlotAndTheRingStartPutsItBack) {
  const int block = AddRing(2, 2, 2, 2, {{0, 0, 2, true}, {0, 0, 2, false}, {1, 0, 2, false}});
  ASSERT_TRUE(PlaceRing(m, block, 4));
  const auto placed = Snapshot();
  const int start = RingStartSlot(m, block);
  EXPECT_EQ(start, 4);
  // Walking from the filler, the first real member is the one at offset 1.
  EXPECT_EQ(RemoveRing(m, block), 6);
  EXPECT_EQ(RingStartSlot(m, block), -1);
  ASSERT_TRUE(PlaceRing(m, block, start));
  EXPECT_EQ(Snapshot(), placed);

  RemoveRing(m, block);
  const auto empty = Snapshot();
  m.SolutionModified = false;
  EXPECT_EQ(RemoveRing(m, block), -1);  // not placed: nothing changes
  EXPECT_EQ(Snapshot(), empty);
  EXPECT_TRUE(m.SolutionModified);
}

TEST_F(PlacementTest, BrokenRingsAreRefusedWithoutChange) {
  struct Case {
    const char* name;
    std::vector<int> nexts;  // next of members 0, 1, 2 (relative to the first)
  };
  const std::vector<Case> cases = {
      {"next past the last session", {2, 0, 5000}},
      {"negative next", {-7, 0, 1}},
      {"loop that never comes back", {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSessions(m, true);
    m.LastSession = -1;
    const int s = AddSession(1, 0, 0, 0, 3);
    for (int k = 0; k < 3; ++k) {
      const int next = c.nexts[static_cast<std::size_t>(k)];
      m.Sessions[static_cast<std::size_t>(s + k)].next = next >= 0 && next < 3 ? s + next : next;
      m.Sessions[static_cast<std::size_t>(s + k)].startSlot = k == 0 ? 0 : -1;
    }
    Occ(EntityKind::Group, 0)[0] = s;  // as a file might leave it
    const auto before = Snapshot();
    m.SolutionModified = false;
    std::vector<int> members;
    EXPECT_FALSE(CollectRing(m, s, members));
    EXPECT_TRUE(members.empty());
    EXPECT_FALSE(PlaceRing(m, s, 2));
    EXPECT_FALSE(PlaceSessionCells(m, s, 2, true));
    EXPECT_EQ(RemoveRing(m, s), -1);
    EXPECT_EQ(RemoveSessionCells(m, s, -1), -1);
    EXPECT_EQ(RingStartSlot(m, s), -1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s)].startSlot, 0);
    EXPECT_FALSE(m.SolutionModified);
  }
}

TEST_F(PlacementTest, SlotsOutsideTheWeekAreRefused) {
  const int s = AddSession(1, 0, 0, 0);
  const auto before = Snapshot();
  EXPECT_FALSE(PlaceRing(m, s, -1));
  EXPECT_FALSE(PlaceRing(m, s, m.SlotCount()));
  EXPECT_EQ(Snapshot(), before);
  EXPECT_FALSE(PlaceSessionCells(m, m.LastSession + 1, 0, true));
}

// Rings read from a file need not stand on consecutive indices: two rings
// whose members alternate are placed and taken off member by member.
TEST_F(PlacementTest, InterleavedRingsAreTakenOffOnlyByTheirOwnMembers) {
  const int first = AddSession(1, 0, 0, 0, 2);
  const int second = AddSession(2, 0, 0, 0, 2);
  // first: first, second; second: first + 1, second + 1 (each a two-part session).
  Interleave(first, second);
  m.Sessions[static_cast<std::size_t>(second)].part = 1;
  m.Sessions[static_cast<std::size_t>(second)].assignment = 1;
  m.Sessions[static_cast<std::size_t>(first + 1)].part = 0;
  m.Sessions[static_cast<std::size_t>(first + 1)].assignment = 2;
  const auto empty = Snapshot();
  ASSERT_TRUE(PlaceRing(m, first + 1, 4));
  const auto secondAlone = Snapshot();
  ASSERT_TRUE(PlaceRing(m, first, 0));
  EXPECT_EQ(Occ(EntityKind::Group, 0)[2], second);
  EXPECT_EQ(Occ(EntityKind::Group, 0)[4], first + 1);
  RemoveRing(m, second);
  EXPECT_EQ(Snapshot(), secondAlone);
  RemoveRing(m, second + 1);
  EXPECT_EQ(Snapshot(), empty);
}

TEST_F(PlacementTest, SameRingFollowsTheLinks) {
  const int single = AddSession(0, 0, 0, 0);
  const int other = AddSession(5, 1, 1, 1);
  const int ring = AddSession(1, 0, 0, 0, 3);
  struct Case {
    int a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {single, single, true}, {single, other, false}, {ring, ring + 2, true}, {ring + 2, ring + 1, true},
      {ring, single, false},  {single, ring, false},  {-1, ring, false},      {ring, -1, false},
      {ring, m.LastSession + 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameRing(m, c.a, c.b), c.same) << c.a << " " << c.b;

  // A loop that never returns to its start ends the walk all the same.
  m.Sessions[static_cast<std::size_t>(ring + 2)].next = ring + 1;
  m.Sessions[static_cast<std::size_t>(ring + 1)].next = ring + 2;
  EXPECT_FALSE(SameRing(m, ring, single));
  EXPECT_TRUE(SameRing(m, ring, ring + 1));
}

}  // namespace
}  // namespace vestrado
