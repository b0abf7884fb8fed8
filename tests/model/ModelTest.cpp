/*
 * Checks Model allocation and its range-checked accessors, reset and clearing, entity grids,
 * palette colours, the head of a ring of linked sessions, and the half-hour use count. SetUp
 * allocates a fresh model for each test and stops the test at once if that fails, so the test
 * bodies can index the arrays directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/base/FixedText.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(AllocateModel(m)); }
  Model m;
};

TEST_F(ModelTest, AllocationSetsCapacitiesAndStartValues) {
  // Arrays carry spare entries past their capacity (6005 assignments for 6000, 1002 connections
  // for 1000), while the accessors below still stop at the capacity.
  EXPECT_EQ(m.SubjectNameCapacity, 600);
  EXPECT_EQ(m.GroupCapacity, 400);
  EXPECT_EQ(m.AssignmentCapacity, 6000);
  EXPECT_EQ(m.SessionCapacity, 12000);
  EXPECT_EQ(m.FreeTextCapacity, 3000);
  EXPECT_EQ(m.Days, 5);
  EXPECT_EQ(m.HoursPerDay, 6);
  EXPECT_EQ(m.MaxHoursPerDay, 5);
  EXPECT_EQ(m.MinHoursPerDay, 2);
  EXPECT_EQ(m.Assignments.size(), 6005u);
  EXPECT_EQ(m.Connections.size(), 1002u);
  EXPECT_EQ(m.Assignments[0].NCON, NoneIndex);
}

// AllocateModel clears the earlier breaks (entries 0 and 3 are checked) and keeps the last two:
// from {1, ..., 6}, 5 and 6 remain.
TEST_F(ModelTest, AllocationKeepsTheLastTwoBreaks) {
  Model other;
  for (int i = 0; i < 6; ++i) other.Breaks[i] = i + 1;
  ASSERT_TRUE(AllocateModel(other));
  EXPECT_EQ(other.Breaks[0], 0);
  EXPECT_EQ(other.Breaks[3], 0);
  EXPECT_EQ(other.Breaks[4], 5);
  EXPECT_EQ(other.Breaks[5], 6);
}

TEST_F(ModelTest, AccessorsRefuseIndicesOutsideTheCapacity) {
  EXPECT_NE(m.AssignmentAt(5999), nullptr);
  EXPECT_EQ(m.AssignmentAt(6000), nullptr);
  EXPECT_EQ(m.AssignmentAt(-1), nullptr);
  EXPECT_NE(m.SessionAt(11999), nullptr);
  EXPECT_EQ(m.SessionAt(12000), nullptr);
  EXPECT_EQ(m.SessionAt(-1), nullptr);
  EXPECT_NE(m.FreeTextAt(2999), nullptr);
  EXPECT_EQ(m.FreeTextAt(3000), nullptr);
  EXPECT_EQ(m.FreeTextAt(-5), nullptr);
  EXPECT_EQ(m.AssignmentKeyAt(0), nullptr);  // keys are not built yet
  EXPECT_NE(m.ConnectionAt(999), nullptr);
  EXPECT_EQ(m.ConnectionAt(1000), nullptr);
  // NoneIndex is refused like any other index past the capacity.
  EXPECT_EQ(m.ConnectionAt(NoneIndex), nullptr);
  EXPECT_EQ(m.ConnectionAt(-1), nullptr);
}

// A grid of (rows + 1) x columns + 1 cells has one row more than rows. With 2 rows and 3 columns,
// row 2 starts at cell 2 x 3 = 6, while row 3 and column 3 are out of range.
TEST_F(ModelTest, ConnectionCellsIncludeTheMarkerRow) {
  Connection& c = m.Connections[7];
  c.rows = 2;
  c.columns = 3;
  c.grid.assign(static_cast<std::size_t>((c.rows + 1) * c.columns + 1), ConnectionCell{});
  EXPECT_EQ(m.ConnectionCellAt(7, 2, 0), &c.grid[6]);  // the marker row
  EXPECT_EQ(m.ConnectionCellAt(7, 3, 0), nullptr);
  EXPECT_EQ(m.ConnectionCellAt(7, 0, 3), nullptr);
  EXPECT_EQ(m.ConnectionCellAt(7, -1, 0), nullptr);
  EXPECT_EQ(m.ConnectionCellAt(8, 0, 0), nullptr);  // no grid
  EXPECT_EQ(m.ConnectionCellAt(NoneIndex, 0, 0), nullptr);
  // A default cell has no assignment (-1), length 255 and no split.
  const ConnectionCell fresh;
  EXPECT_EQ(fresh.assignment, -1);
  EXPECT_EQ(fresh.length, 255);
  EXPECT_EQ(fresh.splitId, NoneIndex);
}

TEST_F(ModelTest, PaletteColours) {
  EXPECT_EQ(PaletteColour(0), 0xFF2020);
  EXPECT_EQ(PaletteColour(23), 0xFF2020);
  EXPECT_EQ(PaletteColour(22), 0xFF80FF);
  EXPECT_EQ(m.Palette[0], 0xFFFFFF);
  EXPECT_EQ(m.Palette[1], 0x000000);
  EXPECT_EQ(m.Palette[25], 0xFFC0FF);
}

// ResetModel keeps placed sessions, free texts and the week parameters. It drops the assignment
// count and the comment, and puts connection colours and style back to their start values with no
// members.
TEST_F(ModelTest, ResetKeepsSolutionAndParameters) {
  m.Sessions[3].startSlot = 17;
  m.LastSession = 3;
  m.FreeTexts[2].slot = 4;
  m.Days = 6;
  m.HoursPerDay = 8;
  m.Breaks[1] = 3;
  m.MaxHoursPerDay = 7;
  m.AssignmentCount = 10;
  SetField(m.DataComment, "comentario");
  m.Connections[5].COLORFONDO = 1;
  m.Connections[5].members = {1, 2, -1};
  ResetModel(m);
  EXPECT_EQ(m.Sessions[3].startSlot, 17);
  EXPECT_EQ(m.LastSession, 3);
  EXPECT_EQ(m.FreeTexts[2].slot, 4);
  EXPECT_EQ(m.Days, 6);
  EXPECT_EQ(m.HoursPerDay, 8);
  EXPECT_EQ(m.Breaks[1], 3);
  EXPECT_EQ(m.MaxHoursPerDay, 7);
  EXPECT_EQ(m.AssignmentCount, 0);
  EXPECT_EQ(m.DataComment[0], 0);
  EXPECT_EQ(m.Connections[5].COLORFONDO, 0x00DF00);
  EXPECT_EQ(m.Connections[5].ESTILOFOND, 5);
  EXPECT_EQ(m.Connections[5].COLORFUENT, 0);
  EXPECT_TRUE(m.Connections[5].members.empty());
}

TEST_F(ModelTest, ClearSessionsWithAndWithoutFreeTexts) {
  m.TeacherCount = 1;
  AllocateEntityGrids(m.Teachers[0]);
  m.Teachers[0].occupancy[4] = 9;
  m.Sessions[0].startSlot = 4;
  m.Sessions[0].assignment = 2;
  m.FreeTexts[1].slot = 8;
  m.TeacherPools[0].used[3] = 2;
  // Passing false still empties entity occupancy and pool usage, and resets each session to a
  // single unplaced part with no split or connection, but leaves free-text slots alone; passing
  // true also unplaces the free texts.
  ClearSessions(m, false);
  EXPECT_EQ(m.FreeTexts[1].slot, 8);
  EXPECT_EQ(m.Teachers[0].occupancy[4], -1);
  EXPECT_EQ(m.TeacherPools[0].used[3], 0);
  const Session& s = m.Sessions[0];
  EXPECT_EQ(s.assignment, 0);
  EXPECT_EQ(s.startSlot, -1);  // no phantom placed session 0
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.part, 0);
  EXPECT_EQ(s.splitId, NoneIndex);
  EXPECT_EQ(s.NCON, NoneIndex);
  ClearSessions(m, true);
  for (const FreeText& f : m.FreeTexts) ASSERT_EQ(f.slot, -1);
}

// The grid spans MaxSlots cells regardless of the week, starting as '.' with occupancy -1, and
// FreeGrids drops it.
TEST_F(ModelTest, EntityGridsAreFullSizeAndFreed) {
  m.GroupCount = 1;
  AllocateEntityGrids(m.Groups[0]);
  EXPECT_EQ(m.Groups[0].grid.size(), static_cast<std::size_t>(MaxSlots));
  EXPECT_EQ(m.Groups[0].grid[0], '.');
  EXPECT_EQ(m.Groups[0].occupancy[MaxSlots - 1], -1);
  FreeGrids(m);
  EXPECT_FALSE(m.Groups[0].HasGrids());
}

TEST_F(ModelTest, RingHead) {
  // Ring 0 -> 1 -> 2 -> 0; member 1 has the smallest offset + part.
  auto link = [&](int s, int next, int assignment, int offset, int part) {
    m.Sessions[s].next = next;
    m.Sessions[s].assignment = assignment;
    m.Sessions[s].offset = static_cast<std::int16_t>(offset);
    m.Sessions[s].part = static_cast<std::int16_t>(part);
  };
  m.LastSession = 6;
  link(0, 1, 4, 2, 0);
  link(1, 2, 4, 0, 1);
  link(2, 0, -1, 0, 0);  // a filler never heads
  // Offset + part is 2 for session 0 and 1 for session 1, so session 1 heads the ring from either
  // starting point.
  EXPECT_EQ(RingHead(m, 0), 1);
  EXPECT_EQ(RingHead(m, 2), 1);
  // Fillers only: the argument itself.
  link(3, 4, -1, 0, 0);
  link(4, 3, -1, 0, 0);
  EXPECT_EQ(RingHead(m, 4), 4);
  // Equal offset + part: the first reached from the argument.
  link(5, 6, 1, 1, 0);
  link(6, 5, 1, 0, 1);
  // Sessions 5 and 6 both total 1, so each start returns itself.
  EXPECT_EQ(RingHead(m, 5), 5);
  EXPECT_EQ(RingHead(m, 6), 6);
  // A broken ring (next outside the sessions) ends the walk.
  link(0, 99999, 4, 2, 0);
  EXPECT_EQ(RingHead(m, 0), 0);
  // A ring that never comes back ends too.
  link(0, 1, 4, 2, 0);
  link(1, 2, 4, 3, 0);
  link(2, 1, 4, 1, 0);
  // From 0 the walk enters the loop 1 -> 2 -> 1 and never returns to 0; of the totals seen (2, 3,
  // 1), session 2 has the smallest.
  EXPECT_EQ(RingHead(m, 0), 2);
}

// Only counts once a solution exists. Session 0 at slot 3 gives 2; moved to slot 2 with a free
// text at slot 13, the result is 3; and NHORAS set to "2\xBD" gives 1.
TEST_F(ModelTest, HalfHourUse) {
  m.AssignmentCount = 1;
  EXPECT_EQ(HalfHourUse(m), 0);
  m.Sessions[0].startSlot = 3;  // a half hour, but no solution exists
  EXPECT_EQ(HalfHourUse(m), 0);
  m.SolutionExists = true;
  EXPECT_EQ(HalfHourUse(m), 2);
  m.Sessions[0].startSlot = 2;
  m.FreeTexts[10].slot = 13;
  EXPECT_EQ(HalfHourUse(m), 3);
  SetField(m.Assignments[0].NHORAS, "2\xBD");
  EXPECT_EQ(HalfHourUse(m), 1);
}

// After FreeModel, Allocated() is false and the accessors return nullptr; a second FreeModel is
// allowed, and AllocateModel brings the arrays back.
TEST_F(ModelTest, FreeAndAllocateAgain) {
  FreeModel(m);
  EXPECT_FALSE(m.Allocated());
  FreeModel(m);  // safe twice
  EXPECT_EQ(m.AssignmentAt(0), nullptr);
  EXPECT_EQ(m.SessionAt(0), nullptr);
  ASSERT_TRUE(AllocateModel(m));
  EXPECT_NE(m.AssignmentAt(0), nullptr);
}

}  // namespace
}  // namespace vestrado
