// The combination chooser: its navigation, the rows of a combination and
// the answer it gives the search.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "gui/generation/CombinationRows.h"
#include "gui/generation/TFormCambios.h"
#include "tests/gui/GenerationFakes.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

// The day names given to CombinationRows for its placement columns.
const std::array<std::string, 7> kDays = {"Lunes", "Martes", "Mi\xE9rcoles", "Jueves", "Viernes", "S\xE1" "bado",
                                          "Domingo"};

// ChooserAnswer returns the shown index only for Poner with shown below count, as in {Poner, 2, 3}
// → 2. Poner at shown 3 of 3, or 0 of 0, gives -1. Alto gives -2, and every other result,
// including a bare 2, gives -1.
TEST(CombinationChooser, AnswerNeverNamesAnEntryTheSearchDidNotFill) {
  const struct {
    int result, shown, count, answer;
  } cases[] = {
      {TFormCambios::PonerResult, 2, 3, 2},   {TFormCambios::PonerResult, 0, 0, -1},
      {TFormCambios::PonerResult, 3, 3, -1},  {TFormCambios::NoPonerResult, 1, 3, -1},
      {TFormCambios::ClosedResult, 1, 3, -1}, {2, 1, 3, -1},
      {TFormCambios::AltoResult, 1, 3, -2},   {TFormCambios::SalvarEstadoResult, 0, 1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooserAnswer(c.result, c.shown, c.count), c.answer) << c.result << " " << c.shown << " " << c.count;
  }
}

class CombinationChooserTest : public GenerationTest {
 protected:
  // Two rings: a split session (parts 0 and 1) and a connection ring of two members.
  void MakeRings() {
    SchoolBuilder school(model);
    school.Subject("MAT");
    school.Subject("LEN");
    school.Group("1A");
    school.Teacher("ANA");
    school.Room("R1");
    MakeSessions(4);
    auto& s = model.Sessions;
    // Every session first gets the same subject, group and teacher, no second group, teacher or
    // room, and length 2.
    for (auto& x : s) {
      x.subject = 0, x.group = 0, x.teacher = 0, x.room = NoneIndex, x.chosenRoom = NoneIndex;
      x.group2 = x.teacher2 = x.room2 = NoneIndex, x.chosenTeacher = NoneIndex;
      x.length = 2, x.count = 1;
    }
    model.AssignmentCount = 2;
    model.Assignments[0].NCON = NoneIndex;
    // Assignment 1 carries connection 12 of type 'L', which rows show in columns 7 and 6.
    model.Assignments[1].NCON = 12;
    model.Assignments[1].TIPO = 'L';
    // Sessions 0 and 1 point to each other through next, as parts 0 and 1 of a count of 2.
    s[0].assignment = 0, s[0].next = 1, s[0].part = 0, s[0].count = 2, s[0].length = 1;
    s[1].assignment = 0, s[1].next = 0, s[1].part = 1, s[1].count = 2, s[1].length = 1;
    s[2].assignment = 1, s[2].next = 3, s[2].subject = 1, s[2].room = 0;
    // A teacher of AnyIndex shows as an empty cell until a teacher is chosen.
    s[3].assignment = 1, s[3].next = 2, s[3].subject = 1, s[3].teacher = AnyIndex;
    s[2].length = 3;  // an hour and a half
    auto& c = model.Combinations[0];
    c.moveCount = 2;
    c.moves[0] = {1, 14, -1};  // the split session: was not placed
    c.moves[1] = {3, -1, 3};   // the connection: left unplaced
  }
};

TEST_F(CombinationChooserTest, RowsListPartZeroOfSplitSessionsAndEveryConnectionMember) {
  MakeRings();
  const auto rows = CombinationRows(model, model.Combinations[0], kDays);
  // Part 1 of the split session adds no row. The connection ring is listed from the moved session
  // 3 (LEN, no teacher) to its partner 2 (room R1).
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "  1");
  EXPECT_EQ(rows[0][1], "MAT");
  EXPECT_EQ(rows[0][3], "ANA");
  EXPECT_EQ(rows[0][4], "");
  EXPECT_EQ(rows[0][5], "2");  // (count - part) x unit half-hours
  EXPECT_EQ(rows[0][7], "");     // no connection
  EXPECT_EQ(rows[0][8], "");     // was not placed
  EXPECT_EQ(rows[0][9], "Martes(2)");
  EXPECT_EQ(rows[1][1], "LEN");
  EXPECT_EQ(rows[1][3], "");     // "*" not chosen yet
  EXPECT_EQ(rows[2][4], "R1");
  // A length of 3 half-hours is shown as 1,5 hours.
  EXPECT_EQ(rows[2][5], "1,5");  // hours with the decimal comma
  EXPECT_EQ(rows[2][6], "L");
  EXPECT_EQ(rows[2][7], "12");
  EXPECT_EQ(rows[2][8], "Lunes(2,5)");
  EXPECT_EQ(rows[2][9], "");     // left unplaced
}

TEST_F(CombinationChooserTest, NavigationStopsAtTheEndsAndPonerAppliesTheShownEntry) {
  MakeRings();
  model.Combinations[1] = model.Combinations[0];
  model.Combinations[2] = model.Combinations[0];
  // Only the third entry's score differs; it is read while that entry is shown and reads "12,2".
  model.Combinations[2].score = 12.25f;
  model.TeacherCount = 1;
  std::vector<std::string> actual;
  std::string score;
  bool saveEnabled = true;
  shell->scripts.push_back([&](QDialog& d) {
    auto& chooser = dynamic_cast<TFormCambios&>(d);
    const auto label = [&](const char* name) { return d.findChild<QLabel*>(name)->text().toStdString(); };
    actual.push_back(label("LActual"));
    // Anterior at the first entry and Siguiente at the last both leave "Actual" unchanged.
    chooser.BAnteriorClick();
    actual.push_back(label("LActual"));
    Click(d, "BUltima");
    actual.push_back(label("LActual"));
    score = label("labValor");
    chooser.BSiguienteClick();
    actual.push_back(label("LActual"));
    Click(d, "BAnterior");
    actual.push_back(label("LActual"));
    EXPECT_EQ(label("LCombinaciones"), "Combinaciones: 3");
    const auto* rows = d.findChild<QTableWidget*>("StringGridCambios");
    EXPECT_EQ(rows->item(2, 7)->text().toStdString(), "12");
    // Hours and figures read with the decimal comma.
    EXPECT_EQ(rows->item(2, 5)->text().toStdString(), "1,5");
    EXPECT_EQ(rows->item(2, 8)->text().toStdString(), "Lunes(2,5)");
    EXPECT_EQ(label("labHuecospm"), "0,00");
    saveEnabled = d.findChild<QPushButton*>("BSalvarEstado")->isEnabled();
    // Saving the state leaves the dialog open, so BPoner is pressed afterwards on the same entry.
    Click(d, "BSalvarEstado");
    Click(d, "BPoner");
    return d.result();
  });
  // Poner on the entry labelled "Actual: 2" returns 1, a zero-based index.
  EXPECT_EQ(ChooseCombination(*shell, model, 3, nullptr), 1);
  EXPECT_EQ(actual, (std::vector<std::string>{"Actual: 1", "Actual: 1", "Actual: 3", "Actual: 3", "Actual: 2"}));
  EXPECT_EQ(score, "12,2");
  EXPECT_TRUE(saveEnabled);
  EXPECT_EQ(shell->savedStates, 1);
  // The busy indicator is back at depth 0 after the chooser closes.
  EXPECT_EQ(ui.busyDepth, 0);

  shell->scripts.push_back([](QDialog& d) {
    Click(d, "BAlto");
    return d.result();
  });
  // BAlto gives -2, the search's answer for stopping.
  EXPECT_EQ(ChooseCombination(*shell, model, 3, nullptr), -2);
  // The close box applies none.
  EXPECT_EQ(ChooseCombination(*shell, model, 3, nullptr), -1);
}

}  // namespace
}  // namespace vestrado::test
