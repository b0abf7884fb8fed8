// Subject names typed row after row into their list: Tab walks the cells
// that are typed (the row number is the program's), past the last one to
// the next row, and past the last row to a new one. Insert puts a row of a
// number of its own after the current row. The saved file holds what was
// typed and every other subject as it was.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/FixedText.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/DataGrid.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/ModelCompare.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// A subject name as typed: code, long code, name, weight.
struct TypedSubject {
  const char* abrev;
  const char* abrev8;
  const char* nombre;
  const char* pond;
};

constexpr const char* TypedFields[] = {"ABREV", "ABREV8", "NOMBRE", "POND"};

class SubjectNamesRowsTest : public DataWindowTest {
 protected:
  DataGrid& Names() { return Grid("DBGridNomAsg"); }
  // A copy of the example school on its subject names, as saved before any change.
  Model OpenExampleSubjects() {
    dataPath = (folder / "Ejemplo.DAT").string();
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
    OpenDataWindow(dataPath);
    Page("TabNomAsg");
    return SaveAndRead(dataPath);
  }
  void Click(int row, const char* field) {
    DataGrid& grid = Names();
    const QModelIndex at = grid.Model()->index(row, grid.Model()->ColumnOf(field));
    grid.scrollTo(at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
  }
  // Types the subject into the row the cursor is on, from the cell the
  // cursor stands in, each cell left by Tab: every key goes where the focus is.
  void TypeRow(const TypedSubject& s) {
    DataGrid& grid = Names();
    const int row = grid.currentIndex().row();
    const char* texts[] = {s.abrev, s.abrev8, s.nombre, s.pond};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(s.abrev) + " " + TypedFields[i]);
      ASSERT_EQ(grid.currentIndex().row(), row);
      ASSERT_EQ(grid.Model()->FieldName(grid.currentIndex().column()), TypedFields[i]);
      // The cell typed into is in sight, and so is the row's number.
      const QRect cell = grid.visualRect(grid.currentIndex());
      EXPECT_TRUE(grid.viewport()->rect().contains(cell)) << "the cell is shown whole";
      if (std::string(TypedFields[i]) != "NOMBRE" && std::string(TypedFields[i]) != "POND") {
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0) << "the row number is shown";
      }
      for (QChar c : QString::fromLatin1(texts[i])) QTest::keyClicks(QApplication::focusWidget(), QString(c));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }
  // The numbers the list shows, top to bottom.
  std::vector<int> Numbers() {
    std::vector<int> numbers;
    DbfTableModel& rows = *Names().Model();
    for (int r = 0; r < rows.rowCount(); ++r) numbers.push_back(std::atoi(rows.CellText(r, "N").c_str()));
    return numbers;
  }
  std::string dataPath;
};

// The subject name a typed row makes, with the defaults of a new row: the
// palette colour of its number, black letters, brush style 4.
SubjectName Made(const TypedSubject& s, int number) {
  SubjectName made{};
  SetField(made.ABREV, s.abrev);
  SetField(made.ABREV8, s.abrev8);
  SetField(made.NOMBRE, s.nombre);
  made.POND = static_cast<std::uint8_t>(std::atoi(s.pond));
  made.COLORFONDO = PaletteColour(number);
  made.ESTILOFOND = 4;
  made.COLORFUENT = 0;
  return made;
}

// The subject names before, with those typed put in at their places.
Model WithSubjects(const Model& before, const std::vector<std::pair<int, SubjectName>>& added) {
  Model expected = before;
  for (const auto& [at, subject] : added) {
    expected.SubjectNames.insert(expected.SubjectNames.begin() + at, subject);
    expected.SubjectNames.pop_back();
    ++expected.SubjectNameCount;
  }
  return expected;
}

std::vector<int> OneTo(int count) {
  std::vector<int> numbers;
  for (int n = 1; n <= count; ++n) numbers.push_back(n);
  return numbers;
}

TEST_F(SubjectNamesRowsTest, RowsTypedWithTabFromNuevosDatosAreSavedAsTyped) {
  dataPath = (folder / "Nuevo.DAT").string();
  StartNuevosDatos(dataPath);
  Page("TabNomAsg");
  const Model before = SaveAndRead(dataPath);
  ASSERT_EQ(Names().Model()->rowCount(), 0);

  QTest::mouseClick(Names().viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(Names().hasFocus());
  QTest::keyClick(&Names(), Qt::Key_Insert);
  const TypedSubject typed[] = {{"MAT", "MATEMAT", "Matematicas", "5"},
                                {"LEN", "LENGUA", "Lengua Castellana y Literatura", "4"},
                                {"ING", "INGLES", "Ingles", "3"}};
  for (const TypedSubject& s : typed) TypeRow(s);
  // The last Tab opened a fourth row, which is left untyped.
  EXPECT_EQ(Numbers(), OneTo(4));
  std::vector<std::pair<int, SubjectName>> added;
  for (int i = 0; i < 3; ++i) added.emplace_back(i, Made(typed[i], i + 1));
  EXPECT_TRUE(SameDataSet(WithSubjects(before, added), SaveAndRead(dataPath)));
  EXPECT_EQ(Numbers(), OneTo(3)) << "the untyped row is gone";
}

TEST_F(SubjectNamesRowsTest, InsertAndTabOnTheExampleAddRowsOfTheirOwnNumberAndChangeNoOtherSubject) {
  const Model before = OpenExampleSubjects();
  const int count = Names().Model()->rowCount();
  ASSERT_EQ(count, before.SubjectNameCount);
  ASSERT_EQ(Numbers(), OneTo(count));

  // Insert on the fourth subject: the new row is the fifth, numbered 5.
  Click(3, "NOMBRE");
  QTest::keyClick(&Names(), Qt::Key_Insert);
  ASSERT_EQ(Names().currentIndex().row(), 4);
  const TypedSubject middle{"NUE", "NUEVA", "Asignatura nueva", "2"};
  TypeRow(middle);
  // Tab went on to the subject after it, which nothing typed changes.
  EXPECT_EQ(Names().currentIndex().row(), 5);
  EXPECT_EQ(Names().Model()->FieldName(Names().currentIndex().column()), "ABREV");
  EXPECT_EQ(Numbers(), OneTo(count + 1));

  // Tab past the last cell of the last subject opens a new row, twice.
  Click(count, "POND");
  QTest::keyClick(&Names(), Qt::Key_Tab);
  ASSERT_EQ(Names().Model()->rowCount(), count + 2);
  const TypedSubject last[] = {{"TIC", "INFORMAT", "Tecnologias de la Informacion", "1"},
                               {"GRI", "GRIEGO", "Griego", "3"}};
  for (const TypedSubject& s : last) TypeRow(s);
  EXPECT_EQ(Numbers(), OneTo(count + 4));

  const Model saved = SaveAndRead(dataPath);
  EXPECT_TRUE(SameDataSet(WithSubjects(before, {{4, Made(middle, 5)},
                                               {count + 1, Made(last[0], count + 2)},
                                               {count + 2, Made(last[1], count + 3)}}),
                          saved));
}

// Pegar puts the rows copied right after the current row, each with a
// number of its own; Recuperar línea brings a suppressed row back with its
// number, the rows from there on moving by one.
TEST_F(SubjectNamesRowsTest, PastedAndRecoveredSubjectsTakeNumbersOfTheirOwn) {
  const Model before = OpenExampleSubjects();
  const int count = Names().Model()->rowCount();
  const QModelIndex copied = Names().Model()->index(2, Names().Model()->ColumnOf("ABREV"));
  QTest::mouseClick(Names().viewport(), Qt::LeftButton, Qt::ControlModifier, Names().visualRect(copied).center());
  ASSERT_EQ(Names().SelectedRows(), std::vector<int>{2});
  form->Action(QStringLiteral("MCopiar"))->trigger();
  Click(5, "ABREV");
  form->Action(QStringLiteral("MPegar"))->trigger();
  ASSERT_EQ(Names().Model()->rowCount(), count + 1);
  EXPECT_EQ(Names().Model()->CellText(6, "ABREV"), Names().Model()->CellText(2, "ABREV"));
  EXPECT_EQ(Numbers(), OneTo(count + 1));
  // The first subject suppressed (after the question) and brought back.
  Click(0, "ABREV");
  ui.answers = {Answer::Yes};
  form->Action(QStringLiteral("MSuprimirLinea"))->trigger();
  ASSERT_EQ(Names().Model()->rowCount(), count);
  Click(4, "ABREV");
  form->Action(QStringLiteral("MRecuperarLinea"))->trigger();
  EXPECT_EQ(Numbers(), OneTo(count + 1));
  EXPECT_TRUE(SameDataSet(WithSubjects(before, {{6, before.SubjectNames[2]}}), SaveAndRead(dataPath)));
}

}  // namespace
}  // namespace vestrado::test
