// A solution is read against the data's connections: a ring whose `next`
// links close but that cuts a connection's block in two, or runs two blocks
// into one, is refused with the sessions named; what the program itself
// writes (classes split up by the user, a solution made before the data
// changed) is read as it was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "core/base/FixedText.h"
#include "core/editing/SessionEditing.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/files/SolutionRecord.h"
#include "core/model/Apila.h"
#include "core/model/AssignmentKeys.h"
#include "tests/files/SolutionTestSchool.h"
#include "tests/support/ConnectionRingCheck.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

namespace fs = std::filesystem;

constexpr const char* Incompatible = "Archivo incompatible.";
constexpr std::size_t NextField = 46;
constexpr std::size_t RowField = 75;
constexpr std::size_t ColumnField = 76;

void SetNext(std::string& solution, int session, int next) {
  test::SetRecordField16(solution, session, NextField, next);
}

// The first session of the ring of a session of an undamaged file.
int RingHead(const std::string& solution, int session) {
  while (session > 0 && test::RecordField16(solution, session, NextField) == session - 1) --session;
  return session;
}

// Swaps two sessions' records but for their links.
void SwapClasses(std::string& solution, int a, int b) {
  const std::size_t at = test::RecordFieldAt(solution, a, 0);
  const std::size_t bt = test::RecordFieldAt(solution, b, 0);
  const int nextA = test::RecordField16(solution, a, NextField);
  const int nextB = test::RecordField16(solution, b, NextField);
  for (std::size_t k = 0; k < SessionFileRecordSize; ++k) std::swap(solution[at + k], solution[bt + k]);
  SetNext(solution, a, nextA);
  SetNext(solution, b, nextB);
}

// The shipped example's data and solution. Its connection 4 places three
// two-hour classes side by side (rings 974-979 and 980-985, each two columns
// of three rows); connections 1, 2 and 3 two one-hour classes each (rings
// 842-843 and 844-845, 850-851 and 852-853, 846-847 and 848-849).
class ExampleConnections : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path examples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
    fs::copy_file(examples / "Ejemplo.DAT", dir / "EJEMPLO.DAT");
    shipped = test::ReadBytes(examples / "Ejemplo.R01");
    ASSERT_TRUE(AllocateModel(model));
    model.DataPath = (dir / "EJEMPLO.DAT").string();
    ASSERT_TRUE(ReadDataFile(model, ui, model.DataPath));
    good = dir.Write("BUENA.R01", shipped).string();
    for (const auto& [first, last] : {std::pair(974, 979), std::pair(980, 985), std::pair(842, 843),
                                      std::pair(844, 845), std::pair(848, 849), std::pair(850, 851)}) {
      ASSERT_EQ(test::RecordField16(shipped, first, NextField), last) << first;
    }
  }

  // Reads the damaged bytes with the shipped solution in memory: "" when
  // the file is read, else the reason given after the file's name.
  std::string Refusal(const std::string& bytes) {
    EXPECT_TRUE(ReadSolutionFile(model, ui, good));
    EXPECT_TRUE(ui.messages.empty());
    const std::string path = dir.Write("MALA.R01", bytes).string();
    ui.messages.clear();
    const bool read = ReadSolutionFile(model, ui, path);
    std::string reason;
    if (!read) {
      const std::string head = std::string(Incompatible) + "\n" + path + "\n";
      EXPECT_EQ(ui.messages.size(), 1u);
      EXPECT_FALSE(model.SolutionExists);
      if (!ui.messages.empty()) {
        EXPECT_EQ(ui.messages[0].text.substr(0, head.size()), head);
        reason = ui.messages[0].text.substr(std::min(head.size(), ui.messages[0].text.size()));
        EXPECT_FALSE(reason.empty());
      }
    }
    ui.messages.clear();
    return reason;
  }

  test::TempFolder dir;
  Model model;
  test::FakeUserInterface ui;
  std::string shipped;
  std::string good;
};

TEST_F(ExampleConnections, RingsThatBreakTheConnectionsBlocksAreRefused) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string reason;
  };
  const std::string together = " van juntas en su conexi\xF3n, pero est\xE1n en anillos distintos.";
  const std::string apart = " no van juntas en su conexi\xF3n, pero est\xE1n en el mismo anillo.";
  const std::vector<Case> cases = {
      {"the two hours of ring 974 cut into a ring for each hour",
       [](std::string& s) {
         SetNext(s, 974, 976);
         SetNext(s, 977, 979);
       },
       "Las sesiones n.\xBA 975 y n.\xBA 978" + together},
      {"the two hours of ring 980 cut into a ring for each hour",
       [](std::string& s) {
         SetNext(s, 980, 982);
         SetNext(s, 983, 985);
       },
       "Las sesiones n.\xBA 981 y n.\xBA 984" + together},
      {"the two one-hour blocks of connection 1 run into one ring",
       [](std::string& s) {
         SetNext(s, 842, 845);
         SetNext(s, 844, 843);
       },
       "Las sesiones n.\xBA 844 y n.\xBA 845" + apart},
      {"blocks of connections 3 and 2 run into one ring",
       [](std::string& s) {
         SetNext(s, 848, 851);
         SetNext(s, 850, 849);
       },
       "Las sesiones n.\xBA 850 y n.\xBA 851" + apart},
      {"the columns of ring 974 in the other order",
       [](std::string& s) {
         for (int k = 0; k < 3; ++k) SwapClasses(s, 974 + k, 977 + k);
       },
       "En su conexi\xF3n la sesi\xF3n n.\xBA 978 va antes que la n.\xBA 977, pero su anillo las tiene al rev\xE9s."},
      {"the second row of ring 852 moved onto the first",
       [](std::string& s) { s[test::RecordFieldAt(s, 853, RowField)] = 0; },
       "Las sesiones n.\xBA 853 y n.\xBA 854 est\xE1n en la misma casilla de su conexi\xF3n."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = shipped;
    c.damage(bytes);
    EXPECT_EQ(Refusal(bytes), c.reason);
  }
}

// What the program writes is read back as written: a connection whose
// classes the user split apart (each column its own ring), and a solution
// made before the data changed the blocks of a connection.
TEST_F(ExampleConnections, SplitUpClassesAndSolutionsOfEarlierDataAreReadAsWritten) {
  ASSERT_TRUE(ReadSolutionFile(model, ui, good));
  // The grids, as the data window builds them.
  model.AssignmentKeysStale = true;
  ASSERT_TRUE(AsignaClav(model, ui));
  ASSERT_TRUE(DisaggregateSession(model, 974));
  const std::string split = (dir / "PARTIDA.R01").string();
  ASSERT_TRUE(WriteSolutionFile(model, ui, split));
  ASSERT_EQ(test::RecordField16(test::ReadBytes(split), 974, NextField), 976);
  Model other;
  ASSERT_TRUE(AllocateModel(other));
  ASSERT_TRUE(ReadDataFile(other, ui, model.DataPath));
  EXPECT_TRUE(ReadSolutionFile(other, ui, split));
  EXPECT_TRUE(SolutionFileHolds(other, split));
  EXPECT_TRUE(ui.messages.empty());

  // The first class of connection 1 now runs two hours: its blocks of one
  // hour become one block of two, which the shipped file holds as two rings.
  Assignment& first = other.Assignments[103];
  ASSERT_EQ(first.NCON, 1);
  SetField(first.SESICON, "2");
  SetField(first.SESI, "2");
  ui.messages.clear();
  EXPECT_TRUE(ReadSolutionFile(other, ui, good));
  for (const auto& m : ui.messages) EXPECT_EQ(m.text.find(Incompatible), std::string::npos) << m.text;
  EXPECT_EQ(other.LastSession, 985);
}

// The seeded mangler: the shipped solution with one of its rings, or one of
// its classes' grid places, damaged at random. Every file is either refused
// with a reason, or read as a sound timetable in which every block of the
// data's connections that the file holds whole stands as one ring, placed
// together.
TEST_F(ExampleConnections, EveryManglingIsRefusedWithAReasonOrReadTrueToTheConnections) {
  std::vector<int> connected;
  for (int i = 0; i <= 985; ++i) {
    const int ncon = test::RecordField16(shipped, i, 58);
    if (ncon >= 0 && ncon < 1000) connected.push_back(i);
  }
  ASSERT_EQ(connected.size(), 24u);
  std::mt19937 random(68);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int connectionRefusals = 0;
  for (int round = 0; round < 240; ++round) {
    std::string bytes = shipped;
    std::string what;
    const int near = connected[static_cast<std::size_t>(pick(static_cast<int>(connected.size())))];
    switch (round % 4) {
      case 0: {  // swap the links of any two sessions
        const int a = pick(986);
        const int b = (a + 1 + pick(985)) % 986;
        what = "swap next " + std::to_string(a) + " " + std::to_string(b);
        const int na = test::RecordField16(bytes, a, NextField);
        SetNext(bytes, a, test::RecordField16(bytes, b, NextField));
        SetNext(bytes, b, na);
        break;
      }
      case 1: {  // swap the links of the head of a connection's ring and a session near it
        const int head = RingHead(bytes, near);
        const int by = pick(14) - 7;
        const int b = std::clamp(head + (by >= 0 ? by + 1 : by), 0, 985);
        what = "swap next " + std::to_string(head) + " " + std::to_string(b);
        const int na = test::RecordField16(bytes, head, NextField);
        SetNext(bytes, head, test::RecordField16(bytes, b, NextField));
        SetNext(bytes, b, na);
        break;
      }
      case 2: {  // move a class of a connection to another row or column
        const std::size_t field = pick(2) == 0 ? RowField : ColumnField;
        char& place = bytes[test::RecordFieldAt(bytes, near, field)];
        const int to = (place + 1 + pick(4)) % 5;
        what = "move " + std::to_string(near) + (field == RowField ? " to row " : " to column ") + std::to_string(to);
        place = static_cast<char>(to);
        break;
      }
      default: {  // lengthen or shorten the ring of a class of a connection
        const int first = RingHead(bytes, near);
        const int by = pick(4) - 2;
        const int last = test::RecordField16(bytes, first, NextField) + (by >= 0 ? by + 1 : by);
        what = "ring " + std::to_string(first) + " to " + std::to_string(last);
        SetNext(bytes, first, last);
        break;
      }
    }
    SCOPED_TRACE(what);
    const std::string reason = Refusal(bytes);
    if (!reason.empty()) {
      if (reason.find(" van juntas en su conexi\xF3n") != std::string::npos) ++connectionRefusals;
      continue;
    }
    EXPECT_TRUE(test::CheckSolutionInvariants(model));
    EXPECT_EQ(test::ConnectionRingProblems(model), "");
  }
  // The mangler reached the connections' own refusals.
  EXPECT_GT(connectionRefusals, 0);
}

// The issue's own form: a connection of one class of two hours, one row of
// two columns, its two sessions' links swapped into two rings of one. Read
// as they stand they would be two classes of an hour free to move apart.
TEST(SolutionConnectionRings, AClassOfTwoHoursInOneRowCutInTwoIsRefused) {
  for (const bool flexible : {false, true}) {
    SCOPED_TRACE(flexible ? "flexible connection" : "ordinary connection");
    Model model;
    test::SchoolBuilder school(model);
    school.Week(5, 6);
    school.Subject("MAT");
    school.Group("1A");
    school.Teacher("ANA");
    school.Room("A1");
    const int a = school.Assign("MAT", "1A", "ANA", "A1", "2", "2");
    if (flexible) {
      school.ConnectFlexible(a, 6, 1, "2");
    } else {
      school.Connect(a, 5, "2");
    }
    test::FakeUserInterface ui;
    model.AssignmentKeysStale = true;
    ASSERT_TRUE(AsignaClav(model, ui));
    model.Stack.NumerarOrder = {{a, 0, 0.0F}};
    ASSERT_TRUE(Apila(model, ui));
    ASSERT_EQ(model.LastSession, 1);
    ASSERT_EQ(model.SessionAt(0)->next, 1);
    ASSERT_EQ(model.SessionAt(1)->gridRow, 0);
    model.SessionAt(0)->startSlot = 2;
    model.SessionAt(1)->startSlot = 4;
    test::TempFolder dir;
    const std::string path = (dir / "X.R01").string();
    ASSERT_TRUE(WriteSolutionFile(model, ui, path));
    ASSERT_TRUE(ReadSolutionFile(model, ui, path));
    ASSERT_TRUE(ui.messages.empty());

    std::string bytes = test::ReadBytes(path);
    SetNext(bytes, 0, 0);
    SetNext(bytes, 1, 1);
    const std::string cut = dir.Write("X.R02", bytes).string();
    EXPECT_FALSE(ReadSolutionFile(model, ui, cut));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, std::string(Incompatible) + "\n" + cut +
                                       "\nLas sesiones n.\xBA 1 y n.\xBA 2 van juntas en su conexi\xF3n, pero "
                                       "est\xE1n en anillos distintos.");
    EXPECT_FALSE(model.SolutionExists);
  }
}

// Every solution the project ships or keeps for its tests is read over its
// data without a word and holds, written again, the same bytes.
TEST(SolutionConnectionRings, EverySolutionKeptBesideItsDataIsReadAsWritten) {
  const fs::path examples = fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples";
  const fs::path data = VESTRADO_TEST_DATA;
  std::vector<std::pair<fs::path, fs::path>> files = {{examples / "Ejemplo.DAT", examples / "Ejemplo.R01"}};
  for (const char* run : {"p2", "p4", "p6", "adv-p2", "adv-p4"}) {
    files.emplace_back(data / "small-school.DAT", data / ("small-school-" + std::string(run) + ".R01"));
  }
  for (const auto& [school, solution] : files) {
    SCOPED_TRACE(solution.filename().string());
    Model model;
    ASSERT_TRUE(AllocateModel(model));
    test::FakeUserInterface ui;
    model.DataPath = school.string();
    ASSERT_TRUE(ReadDataFile(model, ui, model.DataPath));
    ui.messages.clear();
    EXPECT_TRUE(ReadSolutionFile(model, ui, solution.string()));
    for (const auto& m : ui.messages) ADD_FAILURE() << m.text;
    EXPECT_TRUE(SolutionFileHolds(model, solution.string()));
  }
}

}  // namespace
}  // namespace vestrado
