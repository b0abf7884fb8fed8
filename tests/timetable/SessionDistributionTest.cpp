// The session editor's picture of an assignment's or a connection's
// sessions: its size by the unit of the hour mode, the subject colours, the
// wider cells of lessons that go on, and a connection's header of blocks.
#include <gtest/gtest.h>

#include "core/timetable/SessionDistribution.h"
#include "tests/support/ViewSchool.h"

namespace vestrado {
namespace {

class SessionDistributionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::BuildViewSchool(model, school)); }
  std::int32_t Colour(int subject) const { return model.SubjectNames[static_cast<std::size_t>(subject)].COLORFONDO; }

  Model model;
  test::ViewSchool school;
};

TEST_F(SessionDistributionTest, AnAssignmentHasOneCellPerUnitOfItsHours) {
  const int mat = test::RingHeads(model, school.matA)[0];
  const SessionDistribution whole = BuildSessionDistribution(model, mat);
  EXPECT_EQ(whole.connection, NoneIndex);
  EXPECT_EQ(whole.columns, 2);  // two hours
  EXPECT_EQ(whole.rows, 1);
  EXPECT_EQ(whole.At(0, 1).colour, Colour(school.mat));
  model.HalfHourMode = 1;
  EXPECT_EQ(BuildSessionDistribution(model, mat).columns, 4);
  // No session shown: nothing to picture.
  EXPECT_EQ(BuildSessionDistribution(model, -1).columns, 0);
}

TEST_F(SessionDistributionTest, AConnectionShowsItsBlocksAboveItsGridRows) {
  Connection& connection = model.Connections[7];
  connection.rows = 2;
  connection.columns = 4;
  connection.grid.assign(static_cast<std::size_t>((connection.rows + 1) * connection.columns + 1), ConnectionCell{});
  auto cell = [&](int row, int column) -> ConnectionCell& { return *model.ConnectionCellAt(7, row, column); };
  cell(0, 0) = ConnectionCell{school.matA, 2, 0, 2};
  cell(0, 1) = ConnectionCell{school.matA, 2, 1, 2};
  cell(1, 2) = ConnectionCell{school.lenB, 2, 0, 1};
  cell(2, 0).length = 1;  // the block markers
  cell(2, 1).length = 1;
  cell(2, 2).length = 2;
  model.Assignments[static_cast<std::size_t>(school.matA)].NCON = 7;

  const SessionDistribution shown = BuildSessionDistribution(model, test::RingHeads(model, school.matA)[0]);
  EXPECT_EQ(shown.connection, 7);
  EXPECT_EQ(shown.firstRowHeight, 3);
  ASSERT_EQ(shown.columns, 3);  // the last column holding an assignment is 2
  ASSERT_EQ(shown.rows, 3);
  // Header: block 1 white over two columns, block 2 black.
  EXPECT_EQ(shown.At(0, 0).colour, 0xFFFFFF);
  EXPECT_TRUE(shown.At(0, 0).wider);
  EXPECT_FALSE(shown.At(0, 1).wider);
  EXPECT_EQ(shown.At(0, 2).colour, 0x000000);
  // Grid rows: MAT's lesson goes on into its second cell; empty cells are white.
  EXPECT_EQ(shown.At(1, 0).colour, Colour(school.mat));
  EXPECT_TRUE(shown.At(1, 0).wider);
  EXPECT_FALSE(shown.At(1, 1).wider);
  EXPECT_EQ(shown.At(1, 2).colour, 0xFFFFFF);
  EXPECT_EQ(shown.At(2, 2).colour, Colour(school.len));
}

}  // namespace
}  // namespace vestrado
