/*
 * Tests the availability grid helpers: MergeCodes, CodesIntoGrid, AssignmentGrid, FreeCells and
 * SlotPermitCounts. A GridBuffer holds one code character per half-hour slot and starts from
 * BlankGrid, whose cells read '.' wherever these tests look. Codes and entity grids are written
 * into it, and the counting helpers read it back. The default week has five days of six hours, 60
 * cells; tests that call Week on the builder shrink it, so whole grids can be compared as short
 * strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/AvailabilityGrids.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class AvailabilityGridsTest : public ::testing::Test {
 protected:
  // Only the first SlotCount cells are compared; cells past the week are left out.
  std::string Week(const GridBuffer& grid) const { return std::string(grid.begin(), grid.begin() + m.SlotCount()); }
  // Overwrites only the first cells.size() cells of the entity's grid; the rest keep their values.
  void SetGrid(EntityKind kind, int i, const std::string& cells) {
    std::copy(cells.begin(), cells.end(), b.EntityRef(kind, i).grid.begin());
  }
  Model m;
  test::SchoolBuilder b{m};
};

TEST_F(AvailabilityGridsTest, MergeFollowsTheCodePriorities) {
  struct Case {
    char target, source;
    int mode;
    char result;
  };
  // Each row sets one code in cell 7 of target and source and merges them. In mode 0 a source x
  // replaces a target p, but a source p leaves a target x as it is. In mode 1 a source x leaves a
  // free cell free.
  const std::vector<Case> cases = {
      {'p', 'x', 0, 'x'}, {'x', 'p', 0, 'x'}, {'o', 'p', 0, 'p'}, {'.', 'o', 0, '.'}, {'x', 'z', 0, 'z'},
      {'.', 'p', 0, 'p'}, {'a', 'd', 1, 'd'}, {'d', 'a', 1, 'a'}, {'x', 'o', 1, 'x'}, {'.', 'a', 1, 'a'},
      {'p', 'o', 1, 'o'}, {'.', 'd', 1, '.'}, {'o', 'a', 1, 'o'}, {'.', 'x', 1, '.'},
  };
  for (const auto& c : cases) {
    GridBuffer target = BlankGrid();
    GridBuffer source = BlankGrid();
    target[7] = c.target;
    source[7] = c.source;
    MergeCodes(m, target, source, c.mode);
    EXPECT_EQ(target[7], c.result) << c.target << " " << c.source << " mode " << c.mode;
  }
}

TEST_F(AvailabilityGridsTest, MergeStaysInsideTheWeek) {
  // With a source full of z, cells 0 to 59 change, while cell 60, just past the week, stays free.
  GridBuffer target = BlankGrid();
  GridBuffer source;
  source.fill('z');
  MergeCodes(m, target, source, ProhibitionMode);
  EXPECT_EQ(target[59], 'z');
  EXPECT_EQ(target[60], '.');  // 5 days of 6 hours: 60 half-hours
}

TEST_F(AvailabilityGridsTest, ItemsAreWrittenIntoTheirCells) {
  struct Case {
    const char* codes;
    int mode;
    std::string day0;  // the twelve half-hours of Monday
    std::string day4;  // of Friday
  };
  // Only Monday's cells 0 to 11 and Friday's cells 48 to 59 are checked. The first row marks cells
  // 2 to 5 on both days; the last marks all of Friday but only cell 0 of Monday.
  const std::vector<Case> cases = {
      {"@x26", 0, "..xxxx......", "..xxxx......"},
      {"Ao02", 0, "............", "............"},  // ordering codes wait for their own mode
      {"Ao02", 1, "oo..........", "............"},
      {"Fz0<", 0, "............", "............"},  // Saturday is not in the week
      {"2x26", 0, "............", "............"},  // a number of days is no grid item
      {"AB2@AI24Bi68", 0, "............", "............"},
      {"Ex0<Ap01", 0, "p...........", "xxxxxxxxxxxx"},
  };
  for (const auto& c : cases) {
    GridBuffer grid = BlankGrid();
    CodesIntoGrid(m, grid, c.codes, c.mode);
    EXPECT_EQ(std::string(grid.begin(), grid.begin() + 12), c.day0) << c.codes;
    EXPECT_EQ(std::string(grid.begin() + 48, grid.begin() + 60), c.day4) << c.codes;
  }
}

TEST_F(AvailabilityGridsTest, AssignmentGridGathersEveryLimitOfItsConnection) {
  b.Week(1, 3);
  b.Subject("MAT");
  b.Group("1A");
  b.Group("1B");
  b.Teacher("ANA");
  b.Teacher("LUIS");
  b.Room("R1");
  SetGrid(EntityKind::Teacher, 0, "x.....");
  SetGrid(EntityKind::Room, 0, ".....z");
  SetGrid(EntityKind::Teacher, 1, "....x.");
  b.Conditions(EntityKind::Group, 0, "Ap23");
  const int a = b.Assign("MAT", "1A", "ANA", "R1", "1", "1");
  b.Conditions(a, "Ap12");
  const int other = b.Assign("MAT", "1B", "LUIS", "*", "1", "1");
  const int apart = b.Assign("MAT", "1B", "LUIS", "R1", "1", "1");

  // For a alone, ANA's x, R1's z and the p cells from group 1A's and a's own conditions give
  // "xpp..z".
  GridBuffer grid = BlankGrid();
  AssignmentGrid(m, a, grid, ProhibitionMode);
  EXPECT_EQ(Week(grid), "xpp..z");
  // Once a and other are connected, LUIS's x at cell 4 joins a's grid. apart is not connected, so
  // it gets only LUIS's and R1's cells.
  b.Connect(a, 4, "1").Connect(other, 4, "1");
  grid = BlankGrid();
  AssignmentGrid(m, a, grid, ProhibitionMode);
  EXPECT_EQ(Week(grid), "xpp.xz");
  grid = BlankGrid();
  AssignmentGrid(m, apart, grid, ProhibitionMode);
  EXPECT_EQ(Week(grid), "....xz");
}

TEST_F(AvailabilityGridsTest, FreeCellsLeaveOutWhatItemsKeepFree) {
  const GridBuffer blank = BlankGrid();
  // Items take cells out of the 60: "2x26" removes 8, "@z02" removes 10 and "9x26" removes 20.
  EXPECT_EQ(FreeCells(m, blank, ""), 60);
  EXPECT_EQ(FreeCells(m, blank, "2x26"), 52);
  EXPECT_EQ(FreeCells(m, blank, "@z02"), 50);
  EXPECT_EQ(FreeCells(m, blank, "9x26"), 40);  // nine days are the five of the week
  GridBuffer grid = BlankGrid();
  for (int h = 2; h < 6; ++h) grid[static_cast<std::size_t>(h)] = 'x';  // Monday's range is prohibited anyway
  EXPECT_EQ(FreeCells(m, grid, "2x26"), 52);
  // Cells already marked x are not taken off twice by an item, and p and o cells still count as
  // free: 60 - 4 x cells = 56.
  grid[0] = 'p';
  grid[1] = 'o';
  EXPECT_EQ(FreeCells(m, grid, ""), 56);
}

TEST_F(AvailabilityGridsTest, PermitsAreCountedPerHalfHour) {
  // One day of two hours gives four cells, so the grids below are whole weeks.
  b.Week(1, 2);
  b.Teacher("ANA");
  b.Teacher("LUIS");
  b.Group("1A");
  SetGrid(EntityKind::Teacher, 0, "x...");
  SetGrid(EntityKind::Teacher, 1, ".z.p");
  test::FakeUserInterface ui;
  PermitCounts counts;
  SlotPermitCounts(m, ui, "*", "*", "*", "*", 2, counts);
  EXPECT_EQ(counts, (PermitCounts{1, 1, 1, 1, 2, 0, 2, 0}));
  // The "AN*" filter leaves out LUIS, and the last argument changes which counts are made from the
  // same grids.
  SlotPermitCounts(m, ui, "*", "*", "AN*", "*", 2, counts);
  EXPECT_EQ(counts, (PermitCounts{0, 1, 1, 0, 1, 0, 1, 0}));
  SlotPermitCounts(m, ui, "*", "*", "*", "*", 1, counts);
  EXPECT_EQ(counts, (PermitCounts{1, 0, 1, 0, 1, 0, 1, 0}));
  // Each run shows a working text first and a blank one last, and never nests the busy indicator
  // deeper than one.
  ASSERT_FALSE(ui.statusTexts[0].empty());
  EXPECT_EQ(ui.statusTexts[0].front(), " - Trabajando . . .");
  EXPECT_EQ(ui.statusTexts[0].back(), " ");
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_EQ(ui.maxBusyDepth, 1);
}

TEST_F(AvailabilityGridsTest, AConnectionIsCountedOnceForItsMatchingMembers) {
  b.Week(1, 2);
  b.Subject("MAT");
  b.Group("1A");
  b.Group("1B");
  b.Teacher("ANA");
  b.Teacher("LUIS");
  SetGrid(EntityKind::Teacher, 0, "x...");
  SetGrid(EntityKind::Teacher, 1, "..z.");
  const int a = b.Assign("MAT", "1A", "ANA", "", "1", "1");
  const int c = b.Assign("MAT", "1B", "LUIS", "", "1", "1");
  b.Connect(a, 4, "1").Connect(c, 4, "1");
  b.Assign("MAT", "1A", "ANA", "", "1", "1");
  test::FakeUserInterface ui;
  PermitCounts counts;
  // The connection's merged grid "x.z." once, the third assignment's "x..." once.
  SlotPermitCounts(m, ui, "*", "*", "*", "*", 0, counts);
  EXPECT_EQ(counts, (PermitCounts{0, 2, 2, 0, 1, 1, 2, 0}));
  // Chosen through one member, a connection still brings the grids of all of them.
  SlotPermitCounts(m, ui, "*", "*", "ANA", "*", 0, counts);
  EXPECT_EQ(counts, (PermitCounts{0, 2, 2, 0, 1, 1, 2, 0}));
  SlotPermitCounts(m, ui, "*", "*", "LUIS", "*", 0, counts);
  EXPECT_EQ(counts, (PermitCounts{0, 1, 1, 0, 0, 1, 1, 0}));
}

}  // namespace
}  // namespace vestrado
