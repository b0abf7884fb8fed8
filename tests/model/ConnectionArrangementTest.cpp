// "Otra combinación" stepping a flexible connection round to its first
// arrangement, and the picture of its grid.
#include "core/model/ConnectionArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/timetable/SessionDistribution.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/ConnectionGrids.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

// The assignments of the grid's lines, one text per line ('.' empty).
std::vector<std::string> Lines(const Model& m, int connection) {
  const Connection& c = m.Connections[static_cast<std::size_t>(connection)];
  std::vector<std::string> lines;
  for (int r = 0; r < c.rows; ++r) {
    std::string line;
    for (int col = 0; col < c.columns; ++col) {
      const int a = m.ConnectionCellAt(connection, r, col)->assignment;
      line += a < 0 ? '.' : static_cast<char>('0' + a);
    }
    lines.push_back(line);
  }
  return lines;
}

class ConnectionArrangementTest : public ::testing::Test {
 protected:
  // A member of flexible connection 8 with a group and a teacher of its own.
  int Flexible(int level, const std::string& connected) {
    const std::string suffix = std::to_string(m.AssignmentCount);
    b.Group("G" + suffix);
    b.Teacher("T" + suffix);
    const int a = b.Assign("S", "G" + suffix, "T" + suffix, "", "9", "9");
    b.ConnectFlexible(a, 8, level, connected);
    return a;
  }
  Model m;
  test::SchoolBuilder b{m};
  test::FakeUserInterface ui;
};

TEST_F(ConnectionArrangementTest, OtraCombinacionWrapsToTheFirstArrangement) {
  b.Week(1, 6);
  b.Subject("S");
  m.SubjectNames[0].COLORFONDO = 0x0000FF;
  Flexible(1, "2");
  Flexible(2, "1");
  Flexible(3, "1");
  ASSERT_TRUE(AsignaClav(m, ui));
  ASSERT_EQ(m.Connections[8].flexible, 1);
  const std::vector<std::string> first = Lines(m, 8);
  m.FlexArrangementCounters.fill(0);
  int steps = 0;
  std::vector<std::vector<std::string>> seen;
  while (NextConnectionArrangement(m, ui, 8) && steps < 100) {
    seen.push_back(Lines(m, 8));
    ++steps;
  }
  ASSERT_GE(steps, 1) << "the levels can move";
  ASSERT_LT(steps, 100);
  for (const auto& arrangement : seen) EXPECT_NE(arrangement, first);
  EXPECT_EQ(Lines(m, 8), first) << "after the last arrangement the first comes back";
  EXPECT_TRUE(NextConnectionArrangement(m, ui, 8));
  EXPECT_EQ(Lines(m, 8), seen.front());

  // The picture: a bar in the subject's colour per session cell, the two
  // hours of level 1's session joined into one.
  m.FlexArrangementCounters.fill(0);
  BuildConnectionGrid(m, ui, 8);
  const SessionDistribution picture = BuildConnectionDistribution(m, 8);
  EXPECT_EQ(picture.rows, m.Connections[8].rows + 1);
  int coloured = 0, joined = 0;
  for (int r = 1; r < picture.rows; ++r) {
    for (int c = 0; c < picture.columns; ++c) {
      coloured += picture.At(r, c).colour == 0x0000FF ? 1 : 0;
      joined += picture.At(r, c).wider ? 1 : 0;
    }
  }
  EXPECT_EQ(coloured, 4) << "two hours of level 1, one of each other level";
  EXPECT_EQ(joined, 1);
}

TEST_F(ConnectionArrangementTest, NumbersWithoutAConnectionStepNothing) {
  b.Week(1, 6);
  for (int n : {0, 3, 1000, NoneIndex}) EXPECT_FALSE(NextConnectionArrangement(m, ui, n)) << n;
}

}  // namespace
}  // namespace vestrado
