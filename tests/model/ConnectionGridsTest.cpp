/*
 * Checks the grids AsignaClav builds for connections. Rows hold members (levels, for the flexible
 * connection), and there is one column per hour, or per half-hour when half-hours are on. An extra
 * row past the last has a length field that marks blocks. Render turns a grid into one text per
 * row so that whole layouts compare as strings. Ordinary connection 5 is built from pattern
 * strings, and flexible connection 8 places members level by level, trying orderings within each
 * level; ColumnClash decides whether an assignment may share a column. The permutation and
 * factorial helpers are checked last.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/base/SafeFormat.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/ConnectionGrids.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

// One text per grid row, one character per column.
struct GridText {
  std::vector<std::string> parts;    // '.' empty, else the part number
  std::vector<std::string> counts;   // part counts
  std::vector<std::string> splits;   // '-' no split id, else the split id
  std::vector<std::string> offsets;  // offsets of every cell
  std::string marker;                // '.' no block, else the block number
};

// Only 0 to 9 give digit characters, so expected texts assume single-digit values.
char Digit(int v) { return static_cast<char>('0' + v); }

GridText Render(const Model& m, int connection) {
  GridText text;
  const Connection& c = m.Connections[static_cast<std::size_t>(connection)];
  for (int row = 0; row < c.rows; ++row) {
    std::string parts, counts, splits, offsets;
    for (int col = 0; col < c.columns; ++col) {
      const ConnectionCell& cell = *m.ConnectionCellAt(connection, row, col);
      // Empty cells show '.' in the part, count and split texts, but every cell's offset is
      // printed.
      const bool empty = cell.assignment < 0;
      parts += empty ? '.' : Digit(cell.part);
      counts += empty ? '.' : Digit(cell.count);
      splits += empty ? '.' : cell.splitId == NoneIndex ? '-' : Digit(cell.splitId);
      offsets += Digit(cell.offset);
    }
    text.parts.push_back(parts);
    text.counts.push_back(counts);
    text.splits.push_back(splits);
    text.offsets.push_back(offsets);
  }
  for (int col = 0; col < c.columns; ++col) {
    // The row past the last holds the marker; a length of 255 means no block there.
    const int block = m.ConnectionCellAt(connection, c.rows, col)->length;
    text.marker += block == 255 ? '.' : Digit(block);
  }
  return text;
}

// A member of an ordinary connection with a group and a teacher of its own.
int Member(test::SchoolBuilder& b, const std::string& connected, int ncon = 5) {
  // Naming the group and teacher after the assignment count gives each member its own, so members
  // never share a teacher.
  const std::string suffix = std::to_string(b.model().AssignmentCount);
  b.Group("G" + suffix);
  b.Teacher("T" + suffix);
  const int a = b.Assign("S", "G" + suffix, "T" + suffix, "", "9", "9");
  b.Connect(a, ncon, connected);
  return a;
}

// A member of flexible connection 8 with a group of its own.
int Flexible(test::SchoolBuilder& b, int level, const std::string& connected, const std::string& teacher,
             int ncon = NoneIndex) {
  // The caller chooses the teacher, so tests can make members clash.
  const std::string group = JoinTexts({"G", std::to_string(b.model().AssignmentCount)});
  b.Group(group);
  const int a = b.Assign("S", group, teacher, "", "9", "9");
  b.ConnectFlexible(a, 8, level, connected);
  // Setting NCON also puts the member in an ordinary connection; NoneIndex leaves it in none.
  b.AssignmentRef(a).NCON = static_cast<std::int16_t>(ncon);
  return a;
}

class ConnectionGridsTest : public ::testing::Test {
 protected:
  Model m;
  test::SchoolBuilder b{m};
  test::FakeUserInterface ui;
};

TEST_F(ConnectionGridsTest, OrdinaryPatternsGiveTheirCells) {
  struct Case {
    const char* name;
    int days, hours;
    bool halfHours;
    std::vector<std::string> patterns;
    GridText expected;
  };
  // In the first case, the two-hour pattern fills columns 0 and 1 as parts 0 and 1 of one session
  // of count 2 with split id 0. The one-hour pattern's single cell has count 1 and no split id. In
  // the last case, a three-hour pattern in a two-column week keeps count 3 on its two cells.
  const std::vector<Case> cases = {
      {"two and one hours", 1, 6, false, {"2", "1"},
       {{"01....", "0....."}, {"22....", "1....."}, {"00....", "-....."}, {"000000", "000000"}, "11...."}},
      {"a gap between sessions", 1, 6, false, {"1.1"},
       {{"0.0..."}, {"1.1..."}, {"-.-..."}, {"000000"}, "1.3..."}},
      {"a parenthesised group", 1, 6, false, {"(21)"},
       {{"012..."}, {"333..."}, {"000..."}, {"000000"}, "111..."}},
      {"separate sessions", 1, 3, false, {"11", "2"},
       {{"00.", "01."}, {"11.", "22."}, {"--.", "00."}, {"010", "000"}, "11."}},
      {"an hour and a half", 1, 3, true, {"1\xBD"},
       {{"012..."}, {"333..."}, {"000..."}, {"000000"}, "111..."}},
      {"a half hour then an hour", 1, 3, true, {"0\xBD" "1"},
       {{"001..."}, {"122..."}, {"-00..."}, {"000000"}, "122..."}},
      {"a gap inside a group", 1, 3, true, {"(1.1)"},
       {{"01.00."}, {"22.11."}, {"00.--."}, {"000000"}, "11123."}},
      {"split ids run on over the rows", 1, 3, false, {"2", "2"},
       {{"01.", "01."}, {"22.", "22."}, {"00.", "11."}, {"000", "000"}, "11."}},
      {"a block that reaches the end of the week", 1, 3, false, {"3", ".2"},
       {{"012", ".01"}, {"333", ".22"}, {"000", ".11"}, {"000", "011"}, "111"}},
      {"a block on the last column alone", 1, 3, false, {"..1"},
       {{"..0"}, {"..1"}, {"..-"}, {"000"}, "..3"}},
      {"a pattern longer than the week", 1, 2, false, {"3"},
       {{"01"}, {"33"}, {"00"}, {"00"}, "11"}},
  };
  for (const auto& c : cases) {
    // Each case needs its own week, so it gets a fresh model, builder and interface.
    Model model;
    test::SchoolBuilder builder(model);
    builder.Week(c.days, c.hours, c.halfHours);
    for (const auto& p : c.patterns) Member(builder, p);
    test::FakeUserInterface quiet;
    ASSERT_TRUE(AsignaClav(model, quiet)) << c.name;
    // Member puts every pattern in connection 5.
    const GridText got = Render(model, 5);
    EXPECT_EQ(got.parts, c.expected.parts) << c.name;
    EXPECT_EQ(got.counts, c.expected.counts) << c.name;
    EXPECT_EQ(got.splits, c.expected.splits) << c.name;
    EXPECT_EQ(got.offsets, c.expected.offsets) << c.name;
    EXPECT_EQ(got.marker, c.expected.marker) << c.name;
  }
}

// The assignment of a cell, -1 when empty.
int At(const Model& m, int connection, int row, int col) { return m.ConnectionCellAt(connection, row, col)->assignment; }

TEST_F(ConnectionGridsTest, AFlexibleLevelAlignsOnASharedConnection) {
  b.Week(1, 6);
  b.Teacher("T1");
  b.Teacher("T2");
  b.Teacher("T3");
  const int p = Flexible(b, 1, "1", "T1");
  // a and c are also in connection 5, which pulls c into a's column on the second level.
  const int a = Flexible(b, 1, "1", "T2", 5);
  const int c = Flexible(b, 2, "1", "T3", 5);
  ASSERT_TRUE(AsignaClav(m, ui));
  // The two levels give two rows.
  ASSERT_EQ(m.Connections[8].rows, 2);
  EXPECT_EQ(At(m, 8, 0, 0), p);
  EXPECT_EQ(At(m, 8, 0, 1), a);
  EXPECT_EQ(At(m, 8, 1, 0), -1);  // free, but the member sits under its partner
  EXPECT_EQ(At(m, 8, 1, 1), c);
  EXPECT_EQ(Render(m, 8).marker, "12....");
  EXPECT_EQ(m.AssignmentKeyAt(c)->placedInGrid, 1);
}

TEST_F(ConnectionGridsTest, AClashForcesTheNextOrdering) {
  b.Week(1, 6);
  b.Teacher("T1");
  b.Teacher("T2");
  Flexible(b, 1, "1", "T1");
  // Y shares T1 with the level-1 member in column 0, so it cannot go there.
  const int y = Flexible(b, 2, "1", "T1");
  const int z = Flexible(b, 2, "2", "T2");
  ASSERT_TRUE(AsignaClav(m, ui));
  // In member order the row would not be compact (Y pushed to column 1 by
  // the clash, Z to columns 2 and 3); the second ordering is.
  EXPECT_EQ(At(m, 8, 1, 0), z);
  EXPECT_EQ(At(m, 8, 1, 1), z);
  EXPECT_EQ(At(m, 8, 1, 2), y);
  EXPECT_EQ(Render(m, 8).parts[1], "010...");
  EXPECT_EQ(Render(m, 8).marker, "112...");
  GridBuildStats stats;
  ASSERT_TRUE(BuildConnectionGrid(m, ui, 8, &stats));
  // One ordering is tried for level 1, and two for level 2: the member order, which is not taken,
  // and the second.
  EXPECT_EQ(stats.orderingsTried, 3);
}

TEST_F(ConnectionGridsTest, AFlexibleConnectionWithoutLevelsGetsNoGrid) {
  b.Week(1, 6);
  b.Teacher("T1");
  Flexible(b, 1, "1", "T1");
  Flexible(b, NoneIndex, "1", "T1");
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_FALSE(m.Connections[8].HasGrid());
  EXPECT_FALSE(BuildConnectionGrid(m, ui, 8));
  EXPECT_FALSE(BuildConnectionGrid(m, ui, 9));     // no members
  EXPECT_FALSE(BuildConnectionGrid(m, ui, 1000));  // no connection
  EXPECT_FALSE(BuildConnectionGrid(m, ui, NoneIndex));
}

TEST_F(ConnectionGridsTest, ALargeLevelEndsAfterABoundedNumberOfOrderings) {
  b.Week(1, 16);
  b.Teacher("T");
  const int x = Flexible(b, 1, "9", "T");  // columns 0 to 8
  for (int i = 0; i < 15; ++i) Flexible(b, 2, "1", "T");  // only columns 9 to 15 stay free of T
  ASSERT_TRUE(AsignaClav(m, ui));
  GridBuildStats stats;
  ASSERT_TRUE(BuildConnectionGrid(m, ui, 8, &stats));
  // One ordering for the first level; for the second every ordering fails,
  // so two capped phases run out and the third takes its first ordering.
  EXPECT_EQ(stats.orderingsTried, 1 + 2 * MaxOrderingsPerPhase + 1);
  EXPECT_EQ(At(m, 8, 0, 8), x);
  // The ordering the third phase takes still places seven members, one in each free column from 9
  // to 15.
  EXPECT_EQ(Render(m, 8).parts[1], ".........0000000");
}

TEST_F(ConnectionGridsTest, ClashesFollowTheConnectionsOfBothSides) {
  b.Week(1, 6);
  for (const char* t : {"T1", "T2", "T3"}) b.Teacher(t);
  const int x = Flexible(b, 1, "1", "T1", 3);
  const int y = Flexible(b, 1, "1", "T2", 4);
  const int z = Flexible(b, 1, "1", "T1", 4);
  const int w = Flexible(b, 1, "1", "T2");
  // A probe is a one-hour assignment outside connection 8, optionally in an ordinary connection,
  // used to ask whether it may take a member's column.
  auto probe = [&](const char* teacher, int ncon) {
    const std::string group = JoinTexts({"P", std::to_string(m.AssignmentCount)});
    b.Group(group);
    const int p = b.Assign("S", group, teacher, "", "1", "1");
    if (ncon != NoneIndex) b.Connect(p, ncon, "1");
    return p;
  };
  const int free1 = probe("T1", NoneIndex);
  const int with3 = probe("T3", 3);
  const int free2 = probe("T2", NoneIndex);
  const int with4 = probe("T3", 4);
  ASSERT_TRUE(AsignaClav(m, ui));
  ASSERT_EQ(At(m, 8, 0, 0), x);
  ASSERT_EQ(At(m, 8, 0, 1), y);
  ASSERT_EQ(At(m, 8, 0, 2), z);
  ASSERT_EQ(At(m, 8, 0, 3), w);
  struct Case {
    int assignment, column;
    bool clash;
  };
  const std::vector<Case> cases = {
      {free1, 0, true},   // X's connection has T1
      {free1, 1, true},   // Y's connection has T1 through Z
      {free1, 3, false},  // W teaches with T2
      {free2, 3, true},   // neither connected: the same teacher
      {with3, 0, false},  // the same connection
      {with3, 1, true},   // connections 3 and 4 share T1
      {with3, 3, false},  // connection 3 has no T2
      {with4, 3, true},   // connection 4 has T2 through Y
      {x, 0, false},      // itself
  };
  for (const auto& c : cases) {
    // True means the assignment clashes with what stands in that column.
    EXPECT_EQ(ColumnClash(m, 8, c.assignment, c.column), c.clash) << c.assignment << " at " << c.column;
  }
}

TEST(PermutationTest, OrderingsAndFactorials) {
  const std::vector<std::vector<std::uint8_t>> three = {{2, 1, 0}, {1, 2, 0}, {2, 0, 1},
                                                        {0, 2, 1}, {1, 0, 2}, {0, 1, 2}};
  std::vector<std::uint8_t> order;
  for (int mth = 0; mth < 6; ++mth) {
    NthPermutation(3, mth, order);
    EXPECT_EQ(order, three[static_cast<std::size_t>(mth)]) << mth;
  }
  NthPermutation(1, 0, order);
  EXPECT_EQ(order, (std::vector<std::uint8_t>{0}));
  NthPermutation(2, 0, order);
  EXPECT_EQ(order, (std::vector<std::uint8_t>{0, 1}));
  // An index of 7 is past 2! and still gives an ordering.
  NthPermutation(2, 7, order);
  EXPECT_EQ(order, (std::vector<std::uint8_t>{1, 0}));
  // Past 12 members the count of orderings needs more than 32 bits.
  NthPermutation(13, Factorial(13) - 1, order);
  EXPECT_EQ(order, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  NthPermutation(15, 0, order);
  EXPECT_EQ(order, (std::vector<std::uint8_t>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(4), 24);
  EXPECT_EQ(Factorial(13), 6227020800LL);
  EXPECT_EQ(Factorial(20), 2432902008176640000LL);
  // 21! does not fit in 64 bits, so the result saturates at the largest int64 value.
  EXPECT_EQ(Factorial(21), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace vestrado
