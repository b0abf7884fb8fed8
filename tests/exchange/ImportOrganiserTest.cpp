// The import from the group organiser.
#include <gtest/gtest.h>

#include "core/exchange/ImportFrame.h"
#include "tests/exchange/ExchangeFixture.h"

namespace vestrado::test {
namespace {

TEST(OrganiserPatternTest, OneHourSessionsWhileTheHoursFitTheDaysElseTwoHourSessions) {
  const struct {
    float hours;
    const char* pattern;
  } cases[] = {
      {3, "111"},     {5, "11111"},          {6, "222"},
      {7, "2221"},    {0, ""},               {5.5F, "221"},
      {30, "22222222222222"}, {29, "222222222222221"}, {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OrganiserPattern(c.hours, 5), c.pattern) << c.hours;
  // With 30 days the 20 hours would fit as ones, but a kind stops at 14 sessions.
  EXPECT_EQ(OrganiserPattern(20, 30), "11111111111111") << "at most fourteen sessions of a kind";
}

class ImportOrganiserTest : public ExchangeTest {
 protected:
  // The group type row: TNCG, TNC, then (subject, connection, division) per slot.
  static std::vector<std::string> TypeRow(const std::string& tncg, const std::string& tnc,
                                          const std::vector<std::array<std::string, 3>>& slots) {
    // The slots are laid out by part: all 20 subjects, then all 20 connections, then all 20
    // divisions. Slot i lands at positions 2+i, 22+i and 42+i, and absent slots are empty.
    std::vector<std::string> row{tncg, tnc};
    for (int part = 0; part < 3; ++part) {
      for (std::size_t i = 0; i < 20; ++i) row.push_back(i < slots.size() ? slots[i][static_cast<std::size_t>(part)] : "");
    }
    return row;
  }
  // The 62 fields match the layout of TypeRow.
  void WriteTipgrup(const Rows& rows) {
    std::vector<std::string> fields{"TNCG:10", "TNC:4"};
    for (const char* f : {"ASIG", "CON", "DIV"}) {
      for (int i = 1; i <= 20; ++i) fields.push_back(f + std::to_string(i) + ":4");
    }
    WriteTable(Scratch(), "TIPGRUP.DBF", fields, rows);
  }
  // Three groups; hours per NIVEL and CURSO; CONEX keys out of order, with T1C1 twice and one
  // empty NCON.
  void WriteCommon() {
    WriteTable(Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
               {{"1A", "M", "ESO", "1", "A"}, {"1B", "M", "ESO", "1", "B"}, {"2A", "M", "ESO", "2", "A"}});
    WriteTable(Scratch(), "ASIGCURT.DBF", {"NIVEL:5", "CURSO:3", "ASIG:4", "HORAS:5"},
               {{"ESO", "1", "MAT", "4"}, {"ESO", "1", "ING", "7"}, {"ESO", "1", "EF", "2"}, {"ESO", "2", "MAT", "9"}});
    WriteTable(Scratch(), "CONEX.DBF", {"TNCCON:8", "NCON:N"}, {{"T2C1", "77"}, {"T1C1", "55"}, {"T1C1", ""}});
  }
};

// MESO1A matches group 1A. Row 1 keeps MAT, both ING and FR. In row 2 the repeated mat and ING are
// left out, the empty slot is skipped, and EF is added.
TEST_F(ImportOrganiserTest, EverySubjectOfEveryGroupOfItsTypeBecomesOneAssignment) {
  WriteCommon();
  WriteTipgrup({
      TypeRow("MESO1A", "T1", {{"MAT", "", ""}, {"ING", "C1", "1"}, {"ING", "C1", "2"}, {"FR", "", ""}}),
      // The same group again: MAT repeats (in other letter case) and is left out; EF is new.
      TypeRow("MESO1A", "T2", {{"mat", "", ""}, {"EF", "C1", ""}, {"", "", ""}, {"ING", "", "1"}}),
  });
  // The day count feeds OrganiserPattern: MAT 4 gives "1111", ING 7 gives "2221", EF 2 gives "11".
  model.Days = 5;
  ASSERT_TRUE(RunImport(ImportRoute::GroupOrganiser));

  EXPECT_EQ(Column(Program(), "asig", "N"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(Program(), "asig", "ASIG"), (std::vector<std::string>{"MAT", "ING", "ING", "FR", "EF"}));
  EXPECT_EQ(Column(Program(), "asig", "GRUP"), (std::vector<std::string>(5, "1A")));
  EXPECT_EQ(Column(Program(), "asig", "PROF"), (std::vector<std::string>(5, "")));
  // FR has no ASIGCURT row for ESO 1, so its hours and SESI stay empty.
  EXPECT_EQ(Column(Program(), "asig", "NHORAS"), (std::vector<std::string>{"4", "7", "7", "", "2"}));
  EXPECT_EQ(Column(Program(), "asig", "SESI"), (std::vector<std::string>{"1111", "2221", "2221", "", "11"}));
  // CONEX in the order of TNCCON: T1C1, T1C1, T2C1 get 1, 1 and 2.
  EXPECT_EQ(Column(Scratch(), "CONEX", "NCON"), (std::vector<std::string>{"2", "1", "1"}));
  // The reading into the model writes connection numbers back in their three-digit form.
  EXPECT_EQ(Column(Program(), "asig", "NCON"), (std::vector<std::string>{"", "001", "001", "", "002"}));
  // Only assignments with a connection get SESICON, equal to their SESI.
  EXPECT_EQ(Column(Program(), "asig", "SESICON"), (std::vector<std::string>{"", "2221", "2221", "", "11"}));
  ASSERT_EQ(model.AssignmentCount, 5);
  // In the model the three-digit "001" is held as the number 1.
  EXPECT_EQ(model.Assignments[1].NCON, 1);
}

// Keys K0001..K1001 are numbered in key order. The first 999 get 1..999, and the two past them
// keep their old 7.
TEST_F(ImportOrganiserTest, ConnectionKeysPastTheLastNumberKeepTheirOldNumberButTieNoAssignment) {
  WriteCommon();
  Rows conex;
  for (int k = 1; k <= 1001; ++k) {
    char key[8];
    std::snprintf(key, sizeof key, "K%04d", k);
    conex.push_back({key, "7"});
  }
  WriteTable(Scratch(), "CONEX.DBF", {"TNCCON:8", "NCON:N"}, conex);
  // TNC "K" plus CON "0999" gives key K0999, numbered 999. ING's K1000 keeps 7, and its NCON is
  // left empty.
  WriteTipgrup({TypeRow("MESO1A", "K", {{"MAT", "0999", ""}, {"ING", "1000", ""}})});
  ASSERT_TRUE(RunImport(ImportRoute::GroupOrganiser));
  const auto numbers = Column(Scratch(), "CONEX", "NCON");
  ASSERT_EQ(numbers.size(), 1001u);
  EXPECT_EQ(numbers[998], "999");
  EXPECT_EQ(numbers[999], "7");
  EXPECT_EQ(numbers[1000], "7");
  // Number 7 now belongs to key K0007: the old number would tie ING to it.
  EXPECT_EQ(Column(Program(), "asig", "NCON"), (std::vector<std::string>{"999", ""}));
}

// Without TIPGRUP the import still succeeds, but the assignments and CONEX numbers are left as
// they were.
TEST_F(ImportOrganiserTest, WithoutGroupTypesTheWorkingAssignmentsStay) {
  WritePreviousSchool();
  WriteCommon();
  ASSERT_TRUE(RunImport(ImportRoute::GroupOrganiser));
  ASSERT_EQ(model.AssignmentCount, 1);
  EXPECT_EQ(Str(model.Assignments[0].ASIG), "OLD");
  EXPECT_EQ(Column(Scratch(), "CONEX", "NCON"), (std::vector<std::string>{"77", "55", ""})) << "not numbered";
}

// TBACH2C matches no group in GRUPOST. The error names TIPGRUP row 2 and the key, and Program
// stays as before.
TEST_F(ImportOrganiserTest, AGroupTypeOfNoGroupIsRefusedByItsKey) {
  WritePreviousSchool();
  WriteCommon();
  WriteTipgrup({TypeRow("MESO1A", "T1", {{"MAT", "", ""}}), TypeRow("TBACH2C", "T3", {{"MAT", "", ""}})});
  const auto program = Snapshot(Program());
  std::string error;
  EXPECT_FALSE(RunImport(ImportRoute::GroupOrganiser, &error));
  EXPECT_NE(error.find("La fila 2 de TIPGRUP (grupo \"TBACH2C\")"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(Program()), program);
}

// The organiser builds its keys from whole fields: TNCG is TURNO, NIVEL,
// CURSO and GRUPO each padded to its width, TNCCON is TNC padded and the
// connection code.
TEST_F(ImportOrganiserTest, PaddedKeysFindTheirGroupsAndConnections) {
  // "MESO  1  A" is M, "ESO" padded to 5, "1" padded to 3, then A; "T1  C1" is T1 padded to 4,
  // then C1.
  WriteCommon();
  WriteTable(Scratch(), "CONEX.DBF", {"TNCCON:8", "NCON:N"}, {{"T1  C1", ""}});
  WriteTipgrup({TypeRow("MESO  1  A", "T1", {{"MAT", "C1", ""}}), TypeRow("MESO  2  A", "T1", {{"MAT", "", ""}})});
  model.Days = 5;
  ASSERT_TRUE(RunImport(ImportRoute::GroupOrganiser));
  EXPECT_EQ(Column(Program(), "asig", "GRUP"), (std::vector<std::string>{"1A", "2A"}));
  // Only 1A's MAT has a connection; 2A's row has none.
  EXPECT_EQ(Column(Program(), "asig", "NCON"), (std::vector<std::string>{"001", ""}));
  EXPECT_EQ(Column(Program(), "asig", "SESICON"), (std::vector<std::string>{"1111", ""}));
}

TEST_F(ImportOrganiserTest, MissingTablesAndBadHoursAreRefusedAndNothingChanges) {
  WritePreviousSchool();
  WriteTipgrup({TypeRow("MESO1A", "T1", {{"MAT", "", ""}})});
  WriteTable(Scratch(), "GRUPOST.DBF", {"ABREV:4", "TURNO:1", "NIVEL:5", "CURSO:3", "GRUPO:1"},
             {{"1A", "M", "ESO", "1", "A"}});
  WriteTable(Scratch(), "CONEX.DBF", {"TNCCON:8", "NCON:N"}, {{"T1C1", "5"}});
  // Both folders are snapshotted before the first attempt, so the two refused runs are checked
  // together.
  const auto program = Snapshot(Program());
  const auto scratch = Snapshot(Scratch());
  std::string error;
  EXPECT_FALSE(RunImport(ImportRoute::GroupOrganiser, &error)) << "no ASIGCURT";
  EXPECT_NE(error.find("ASIGCURT"), std::string::npos) << error;
  // ASIGCURT now exists but its HORAS is no number.
  WriteTable(Scratch(), "ASIGCURT.DBF", {"NIVEL:5", "CURSO:3", "ASIG:4", "HORAS:5"}, {{"ESO", "1", "MAT", "x"}});
  EXPECT_FALSE(RunImport(ImportRoute::GroupOrganiser, &error)) << "hours that are no number";
  EXPECT_NE(error.find("HORAS"), std::string::npos) << error;
  EXPECT_EQ(Snapshot(Program()), program);
  auto scratchAfter = Snapshot(Scratch());
  // ASIGCURT.DBF was written by the test itself, so it is left out of the comparison. An unchanged
  // CONEX shows it was not renumbered by the refused runs.
  scratchAfter.erase("ASIGCURT.DBF");
  EXPECT_EQ(scratchAfter, scratch) << "CONEX is numbered only by an import that goes through";
}

}  // namespace
}  // namespace vestrado::test
