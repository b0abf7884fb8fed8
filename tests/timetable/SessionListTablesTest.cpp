// The session lists written into their working tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/dbf/Table.h"
#include "core/timetable/SessionListTables.h"
#include "core/model/Placement.h"
#include "core/tables/DataModule.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/ListSchool.h"
#include "tests/support/TempFolder.h"

namespace vestrado {
namespace {

// Day names passed to each fill, with seven entries whatever the model's week length is.
const std::array<std::string, 7> Days = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

// Each test gets fresh working tables in its own temporary folder. PrepareWorkingTables must
// succeed before any fill can open a table.
class SessionListTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    ASSERT_TRUE(test::BuildListSchool(model, school));
  }
  // The values of a field over the table's rows in its current order.
  static std::vector<std::string> Column(dbf::Table& table, const char* field) {
    // Walks the table from First to Eof in the order of its current index, and leaves the cursor
    // at Eof.
    std::vector<std::string> values;
    for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
    return values;
  }
  test::TempFolder dir;
  DataModule dm{dir.Path()};
  test::FakeUserInterface ui;
  Model model;
  test::ListSchool school;
  SessionListRules rules;
};

// Each list must fill its own named component and file. A fill leaves the table open, indexed on
// NUM, with one row for each session that ListedSessions returns for the same rules.
TEST_F(SessionListTablesTest, EachListFillsItsOwnTable) {
  const struct {
    SessionList list;
    const char* component;
    const char* file;
  } tables[] = {
      {SessionList::Unplaced, "TablaSinColocar", "SinColoc.DBF"},
      {SessionList::Placed, "TablaColocadas", "Coloc.DBF"},
      {SessionList::Fixed, "TablaFijas", "Fijas.DBF"},
      {SessionList::Marked, "TablaMarcadas", "Marcadas.DBF"},
      {SessionList::Reassigned, "TablaReasig", "Reasig.DBF"},
      {SessionList::BreakingProhibitions, "TablaNoProhib", "noprohib.DBF"},
      {SessionList::BreakingPreferences, "TablaNoPref", "noprefer.DBF"},
      {SessionList::BreakingAlternation, "TablaNoAlter", "noalter.DBF"},
  };
  // A cell check of -1 for every cell. The breaking lists get their rows from this rule.
  rules.cellCheck = [](int, int) { return -1; };
  for (const auto& t : tables) {
    dbf::Table& table = SessionListTable(dm, t.list);
    EXPECT_EQ(SessionListTableName(t.list), std::string(t.component));
    EXPECT_EQ(table.TableName(), t.file);
    ASSERT_TRUE(FillSessionList(table, model, t.list, rules, Days)) << table.LastError();
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.IndexName(), "NUM");
    EXPECT_EQ(table.RecordCount(), static_cast<int>(ListedSessions(model, t.list, rules).size())) << t.component;
  }
}

TEST_F(SessionListTablesTest, RowsAreNumberedInSessionOrderAndReplacedByTheNextFill) {
  dbf::Table& table = dm.TablaSinColocar;
  ASSERT_TRUE(FillSessionList(table, model, SessionList::Unplaced, rules, Days));
  // Session order, whatever order the stack gave the two.
  const bool lenFirst = school.lenHead < school.ingHead;
  const std::vector<std::string> asig = lenFirst ? std::vector<std::string>{"LEN", "ING"}
                                                 : std::vector<std::string>{"ING", "LEN"};
  EXPECT_EQ(Column(table, "NUM"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(Column(table, "ASIG"), asig);
  EXPECT_EQ(Column(table, "POSICION"),
            (std::vector<std::string>{std::to_string(std::min(school.lenHead, school.ingHead)),
                                      std::to_string(std::max(school.lenHead, school.ingHead))}));
  EXPECT_EQ(Column(table, "SESION"), lenFirst ? (std::vector<std::string>{"3", "1"})
                                              : (std::vector<std::string>{"1", "3"}));
  // Unplaced sessions have no day or hour, so this column holds only dots.
  EXPECT_EQ(Column(table, "DIAHORA"), (std::vector<std::string>{".......", "......."}));
  table.First();
  // CurrentListSession reads the session of the current row. That is the smaller head index, the
  // one on the first row.
  EXPECT_EQ(CurrentListSession(table), std::min(school.lenHead, school.ingHead));

  // Sorted by a column, then filled again: NUM order, the new rows only.
  ASSERT_TRUE(table.SetIndexName("ASIG"));
  EXPECT_EQ(Column(table, "ASIG"), (std::vector<std::string>{"ING", "LEN"}));
  // Removing the third MAT ring from its place adds a third unplaced session. The refill must go
  // back to NUM order even though the table was left sorted by ASIG.
  RemoveRing(model, school.matHeads[2]);
  ASSERT_TRUE(FillSessionList(table, model, SessionList::Unplaced, rules, Days));
  EXPECT_EQ(Column(table, "NUM"), (std::vector<std::string>{"1", "2", "3"}));
  std::vector<std::string> positions = Column(table, "POSICION");
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end(),
                             [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));
  // The removed MAT head appears once, so the refill replaced the old rows rather than adding to
  // them.
  EXPECT_EQ(std::count(positions.begin(), positions.end(), std::to_string(school.matHeads[2])), 1);

  // An empty list: no rows, no session.
  ASSERT_TRUE(FillSessionList(dm.TablaFijas, model, SessionList::Fixed, rules, Days));
  EXPECT_TRUE(dm.TablaFijas.IsEmpty());
  // An empty table has no current row and gives -1. The same holds after the table is closed.
  EXPECT_EQ(CurrentListSession(dm.TablaFijas), -1);
  dm.TablaFijas.Close();
  EXPECT_EQ(CurrentListSession(dm.TablaFijas), -1);
}

TEST_F(SessionListTablesTest, AFillThatCannotOpenItsTableFails) {
  test::TempFolder empty;
  // This folder has no working tables, so opening any of them fails.
  DataModule bare{empty.Path()};  // no working tables made
  EXPECT_FALSE(FillSessionList(bare.TablaSinColocar, model, SessionList::Unplaced, rules, Days));
  // A failed fill must still re-enable the table's controls, so no view stays frozen after the
  // failure.
  EXPECT_FALSE(bare.TablaSinColocar.ControlsDisabled());
}

}  // namespace
}  // namespace vestrado
