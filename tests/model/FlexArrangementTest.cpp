#include "core/model/FlexArrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vestrado {
namespace {

constexpr int Conn = 7;

// Grids are written one string per row: '.' empty, an upper-case letter a
// one-unit session of assignment letter - 'A', a lower-case letter the first
// part of a split session and '+' each further part of it.
class FlexArrangementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(m));
    m.AssignmentKeys.assign(static_cast<std::size_t>(m.AssignmentCapacity) + 5, AssignmentKey{});
  }

  void Build(const std::vector<std::string>& rows, bool flexible = true) {
    const int columns = static_cast<int>(rows.front().size());
    m.Days = 1;
    m.HoursPerDay = columns;
    m.HalfHourMode = 0;
    Connection& c = m.Connections[Conn];
    c.flexible = flexible ? 1 : 0;
    c.rows = static_cast<int>(rows.size());
    c.columns = columns;
    c.grid.assign(static_cast<std::size_t>((c.rows + 1) * columns + 1), ConnectionCell{});
    int splitId = 0;
    for (int r = 0; r < c.rows; ++r) {
      const std::string& row = rows[static_cast<std::size_t>(r)];
      for (int col = 0; col < columns; ++col) {
        const char ch = row[static_cast<std::size_t>(col)];
        if (ch == '.') continue;
        ConnectionCell& cell = *m.ConnectionCellAt(Conn, r, col);
        cell.length = 2;
        cell.part = 0;
        cell.count = 1;
        cell.splitId = static_cast<std::int16_t>(NoneIndex);
        if (ch >= 'A' && ch <= 'Z') {
          cell.assignment = ch - 'A';
        } else if (ch >= 'a' && ch <= 'z') {
          cell.assignment = ch - 'a';
          int parts = 1;
          while (col + parts < columns && row[static_cast<std::size_t>(col + parts)] == '+') ++parts;
          for (int p = 0; p < parts; ++p) {
            ConnectionCell& part = *m.ConnectionCellAt(Conn, r, col + p);
            part = cell;
            part.part = static_cast<std::int16_t>(p);
            part.count = static_cast<std::int16_t>(parts);
            part.splitId = static_cast<std::int16_t>(splitId);
          }
          ++splitId;
          col += parts - 1;
        }
      }
    }
  }

  std::vector<std::string> Rows() const {
    const Connection& c = m.Connections[Conn];
    std::vector<std::string> rows;
    for (int r = 0; r < c.rows; ++r) {
      std::string row;
      for (int col = 0; col < c.columns; ++col) {
        const ConnectionCell& cell = *m.ConnectionCellAt(Conn, r, col);
        if (cell.assignment < 0) {
          row += '.';
        } else if (cell.count <= 1) {
          row += static_cast<char>('A' + cell.assignment);
        } else {
          row += cell.part == 0 ? static_cast<char>('a' + cell.assignment) : '+';
        }
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::string Markers() const {
    const Connection& c = m.Connections[Conn];
    std::string markers;
    for (int col = 0; col < c.columns; ++col) {
      markers += std::to_string(m.ConnectionCellAt(Conn, c.rows, col)->length);
    }
    return markers;
  }

  Model m;
};

ColumnClashTest NoClash() {
  return [](const Model&, int, int, int) { return false; };
}

// Clashes when an assignment stands in one of the listed (assignment, column) places.
ColumnClashTest ClashAt(std::set<std::pair<int, int>> places) {
  return [places](const Model&, int, int assignment, int column) {
    return places.count({assignment, column}) > 0;
  };
}

struct WorkedExample {
  const char* name;
  std::vector<std::string> start;
  std::set<std::pair<int, int>> clashes;  // (assignment, column) refused
  std::vector<int> tied;                  // assignments sharing ordinary connection 5
  std::vector<std::pair<int, int>> placed;  // (row, column) of cells already placed
  std::vector<std::vector<std::string>> arrangements;  // in the order they are reached
};

// The odometer's worked examples. Row 0 never moves; level 1 is row 1, level
// 2 row 2; the deepest level turns first, one valid position per call, and a
// level that comes back to where it began lets the level above it turn. The
// start arrangement is not reached again before the odometer ends.
const std::vector<WorkedExample>& WorkedExamples() {
  static const std::vector<WorkedExample> examples = {
      {"two rows: level 1 takes each of the three columns once",
       {"AAA.", "B..."}, {}, {}, {},
       {{"AAA.", "..B."}, {"AAA.", ".B.."}}},
      {"two rows: a clash skips a position",
       {"AAA.", "B..."}, {{1, 2}}, {}, {},
       {{"AAA.", ".B.."}}},
      {"two rows: a start that clashes is left, and the odometer still ends on it",
       {"AAA.", "B..."}, {{1, 0}}, {}, {},
       {{"AAA.", "..B."}, {"AAA.", ".B.."}}},
      {"two rows: a two-part session is never cut at the ends of the used width",
       {"AAAA", "b+.."}, {}, {}, {},
       {{"AAAA", "..b+"}, {"AAAA", ".b+."}}},
      {"two rows: a placed cell keeps its column and the columns after it",
       {"AAAA", "B..C"}, {}, {}, {{1, 3}},
       {{"AAAA", "..BC"}, {"AAAA", ".B.C"}}},
      {"two rows: nothing moves when the first column holds a placed cell",
       {"AAA.", "B..."}, {}, {}, {{0, 0}},
       {}},
      {"three rows: every pair of positions once, level 2 fastest",
       {"AAA.", "B...", "C..."}, {}, {}, {},
       {{"AAA.", "B...", "..C."},
        {"AAA.", "B...", ".C.."},
        {"AAA.", "..B.", "C..."},
        {"AAA.", "..B.", "..C."},
        {"AAA.", "..B.", ".C.."},
        {"AAA.", ".B..", "C..."},
        {"AAA.", ".B..", "..C."},
        {"AAA.", ".B..", ".C.."}}},
      {"three rows: clashes with row 0 thin out each level",
       {"AAA.", "B...", "C..."}, {{1, 1}, {2, 2}}, {}, {},
       {{"AAA.", "B...", ".C.."},
        {"AAA.", "..B.", "C..."},
        {"AAA.", "..B.", ".C.."}}},
      {"three rows: a level tied to a shallower one moves only with it",
       {"AAA.", "B...", "C..."}, {}, {1, 2}, {},
       {{"AAA.", "..B.", "..C."}, {"AAA.", ".B..", ".C.."}}},
  };
  return examples;
}

TEST_F(FlexArrangementTest, WorkedExamplesVisitEveryArrangementOnce) {
  for (const WorkedExample& example : WorkedExamples()) {
    SCOPED_TRACE(example.name);
    // The table itself: no arrangement twice, the start not among them.
    std::set<std::vector<std::string>> distinct(example.arrangements.begin(), example.arrangements.end());
    ASSERT_EQ(distinct.size(), example.arrangements.size());
    ASSERT_EQ(distinct.count(example.start), 0u);

    Build(example.start);
    for (int assignment : example.tied) m.AssignmentKeys[static_cast<std::size_t>(assignment)].NCON = 5;
    for (auto [row, column] : example.placed) m.ConnectionCellAt(Conn, row, column)->startSlot = column;
    m.FlexArrangementCounters.fill(0);
    const ColumnClashTest clash = ClashAt(example.clashes);

    for (std::size_t i = 0; i < example.arrangements.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "step " << i + 1);
      EXPECT_TRUE(NextFlexArrangement(m, Conn, clash));
      EXPECT_EQ(Rows(), example.arrangements[i]);
    }
    // Then the odometer ends on the start arrangement and stays there.
    EXPECT_FALSE(NextFlexArrangement(m, Conn, clash));
    EXPECT_EQ(Rows(), example.start);
    EXPECT_FALSE(NextFlexArrangement(m, Conn, clash));
    EXPECT_EQ(Rows(), example.start);
    // Starting over visits the same arrangements again.
    if (!example.arrangements.empty()) {
      m.FlexArrangementCounters.fill(0);
      EXPECT_TRUE(NextFlexArrangement(m, Conn, clash));
      EXPECT_EQ(Rows(), example.arrangements.front());
    }
  }
}

TEST_F(FlexArrangementTest, PositionsAreKeptBetweenCalls) {
  Build({"AAA.", "B...", "C..."});
  EXPECT_TRUE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(m.FlexArrangementCounters[1], 0);
  EXPECT_EQ(m.FlexArrangementCounters[2], 1);
  EXPECT_TRUE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_TRUE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(m.FlexArrangementCounters[1], 1);
  EXPECT_EQ(m.FlexArrangementCounters[2], 0);

  // Positions left by a wider grid end the odometer instead of running on.
  m.FlexArrangementCounters[1] = 99;
  const auto before = Rows();
  EXPECT_FALSE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(Rows(), before);
}

TEST_F(FlexArrangementTest, ArrangeFlexLevelCountsRotations) {
  Build({"AAAA", "b+..", "C..."});
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, 1, NoClash()), 2);  // "b..+" would cut the session
  EXPECT_EQ(Rows()[1], "..b+");
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, 3, NoClash()), 0);  // no such row
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, -1, NoClash()), 0);

  // No other valid position: a full turn back to where the row was.
  Build({"AAAA", "B...", "C..."});
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, 2, ClashAt({{2, 1}, {2, 2}, {2, 3}})), 4);
  EXPECT_EQ(Rows()[2], "C...");

  // Tied to a shallower row: the used width, and nothing moves.
  m.AssignmentKeys[1].NCON = 5;
  m.AssignmentKeys[2].NCON = 5;
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, 2, NoClash()), 4);
  EXPECT_EQ(Rows()[2], "C...");
  EXPECT_EQ(ArrangeFlexLevel(m, Conn, 1, NoClash()), 1);
  EXPECT_EQ(Rows()[1], "...B");
  EXPECT_EQ(Rows()[2], "...C");
}

TEST_F(FlexArrangementTest, MarkerRowEndsABlockWhereNoSessionContinues) {
  Build({"AAAA", "b+.."});
  EXPECT_TRUE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(Rows()[1], "..b+");
  EXPECT_EQ(Markers(), "1233");

  // One row: nothing moves, but the marker row is renumbered.
  Build({"a+.C"});
  EXPECT_FALSE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(Markers(), "1123");
}

TEST_F(FlexArrangementTest, OrdinaryConnectionsAndMissingGridsAreLeftAlone) {
  Build({"AAA.", "B..."}, false);
  EXPECT_FALSE(NextFlexArrangement(m, Conn, NoClash()));
  EXPECT_EQ(Rows()[1], "B...");
  EXPECT_EQ(m.ConnectionCellAt(Conn, 2, 0)->length, 255);  // marker row untouched
  EXPECT_FALSE(NextFlexArrangement(m, 8, NoClash()));         // no grid
  EXPECT_FALSE(NextFlexArrangement(m, NoneIndex, NoClash()));
}

TEST_F(FlexArrangementTest, BlockNumbersNeverReachTheUnusedValue) {
  std::string wide(280, '.');
  wide[0] = 'A';
  wide[279] = 'B';
  Build({wide});
  m.Days = 7;
  m.HoursPerDay = 20;
  RenumberFlexBlocks(m, Conn);
  for (int col = 0; col < 280; ++col) {
    const int marker = m.ConnectionCellAt(Conn, 1, col)->length;
    EXPECT_GE(marker, 1);
    EXPECT_LE(marker, 254);
  }
  EXPECT_EQ(m.ConnectionCellAt(Conn, 1, 253)->length, 254);
  EXPECT_EQ(m.ConnectionCellAt(Conn, 1, 254)->length, 1);
}

}  // namespace
}  // namespace vestrado
