// A key or a paste that the field cannot hold is refused with one message,
// shown as the program shows it; the editor stays open with the text it
// had, nothing reaches the record until the user confirms a whole value,
// and Escape leaves the stored one. The wizards' grids take a value the
// same way.
#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include "core/base/FixedText.h"
#include "core/tables/TemplateFolders.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "tests/gui/EditorEntryFixture.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado::test {
namespace {

struct RefusedCase {
  const char* page;
  const char* list;
  std::vector<std::pair<const char*, const char*>> row;
  const char* field;
  const char* editor;  // the record editor's name; none for the list's cell
  QString typed;       // its keys past the field's hold are refused, each with a word
  const char* told;
  std::size_t refused = 1;
};

std::vector<RefusedCase> RefusedCases() {
  const QString longName(44, QLatin1Char('N'));
  return {
      {"TabAsig", "DBGridAsig", {{"ASIG", "ING"}, {"GRUP", "1A"}}, "NCON", nullptr, QStringLiteral("5000"), "3 cifras"},
      {"TabAsig", "DBGridAsig", {{"ASIG", "GEH"}, {"GRUP", "1A"}}, "NHORAS", nullptr, QStringLiteral("1000"),
       "3 cifras"},
      {"TabAsig", "DBGridAsig", {{"ASIG", "VAL"}, {"GRUP", "1A"}}, "NIVELCON", nullptr, QStringLiteral("77"),
       "una sola cifra"},
      {"TabAsig", "DBGridAsig", {{"ASIG", "BIO"}, {"GRUP", "1A"}}, "NCONFLEX", nullptr, QStringLiteral("1234"),
       "3 cifras"},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "NOMBRE", nullptr, longName, "m\xE1ximo 40", 4},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "MAXHDIA", nullptr, QStringLiteral("300"), "entre 0 y 127"},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "ABREV", nullptr, QStringLiteral("P0019"), "m\xE1ximo 4"},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "NOMBRE", "wwDBEditNombreProf", longName, "m\xE1ximo 40", 4},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "MAXHDIA", "wwDBEditMaxHDia", QStringLiteral("300"),
       "entre 0 y 127"},
      {"TabProfes", "DBGridProf", {{"ABREV", "P011"}}, "ABREV", "wwDBEditAbrevProf", QStringLiteral("P0019"),
       "m\xE1ximo 4"},
  };
}

TEST_F(EditorEntryTest, ARefusedKeyLeavesTheEditorOpenWithItsTextAndEscapeKeepsTheStoredValue) {
  OpenExample();
  const std::string before = Saved();
  for (const RefusedCase& c : RefusedCases()) {
    SCOPED_TRACE(std::string(c.list) + " " + c.field + (c.editor != nullptr ? " editor " : " cell ") +
                 c.typed.toStdString());
    Page(c.page);
    DataGrid& list = Grid(c.list);
    const int row = RowWhere(*list.Model(), c.row);
    ASSERT_GE(row, 0);
    const QModelIndex cell = list.Model()->index(row, list.Model()->ColumnOf(c.field));
    const QString stored = cell.data().toString();
    QPointer<QLineEdit> edit;
    if (c.editor != nullptr) {
      list.setCurrentIndex(cell);
      edit = Find<QLineEdit>(c.editor);
      QTest::mouseClick(edit, Qt::LeftButton);
    } else {
      edit = OpenCell(list, cell);
    }
    ASSERT_NE(edit, nullptr);
    ui.messages.clear();
    Enter(edit, c.typed, false);
    ASSERT_FALSE(edit.isNull()) << "the editor stays open";
    // A message for each refused key (one for the code, not a second one
    // for a duplicate), and the editor as it was before the first of them.
    EXPECT_EQ(ui.messages.size(), c.refused);
    EXPECT_EQ(Told(c.told), static_cast<int>(c.refused));
    EXPECT_EQ(edit->text(), c.typed.chopped(static_cast<int>(c.refused)));
    if (c.editor == nullptr) {
      EXPECT_EQ(list.indexWidget(cell), edit) << "the cell's editor stays open";
    }
    EXPECT_EQ(cell.data().toString(), stored) << "nothing reaches the record before the user confirms";
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    if (c.editor != nullptr) {
      EXPECT_EQ(edit->text(), stored);
      list.setFocus();  // the user moves on
      QApplication::processEvents();
    } else {
      EXPECT_EQ(list.indexWidget(cell), nullptr);
    }
    EXPECT_EQ(list.Model()->index(row, cell.column()).data().toString(), stored);
  }
  EXPECT_TRUE(Saved() == before) << "the saved file is the one before the typing";
}

// A name pasted past the width of a teacher's cell is refused whole: the
// cell keeps its name, confirmed or not.
TEST_F(EditorEntryTest, ANamePastedPastTheWidthOfATeachersCellIsRefusedAndTheNameKept) {
  OpenExample();
  const std::string before = Saved();
  Page("TabProfes");
  DataGrid& list = Grid("DBGridProf");
  const int row = RowWhere(*list.Model(), {{"ABREV", "P011"}});
  ASSERT_GE(row, 0);
  const QModelIndex cell = list.Model()->index(row, list.Model()->ColumnOf("NOMBRE"));
  const QString stored = cell.data().toString();
  ASSERT_FALSE(stored.isEmpty());
  for (Qt::Key confirm : {Qt::Key_Return, Qt::Key_Tab}) {
    QPointer<QLineEdit> edit = OpenCell(list, cell);
    ASSERT_NE(edit, nullptr);
    ui.messages.clear();
    QApplication::clipboard()->setText(QStringLiteral("Mar\u00EDa de los \u00C1ngeles Fern\u00E1ndez-Villaverde Ruiz"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Told("m\xE1ximo 40"), 1);
    ASSERT_FALSE(edit.isNull()) << "the editor stays open";
    EXPECT_EQ(edit->text(), stored);
    QTest::keyClick(edit, confirm);
    QApplication::processEvents();
    EXPECT_EQ(list.Model()->index(row, cell.column()).data().toString(), stored);
  }
  EXPECT_TRUE(Saved() == before);
}

// A code another teacher has is not taken when confirmed: the message says
// why and the cell's editor stays open for the user to correct it.
TEST_F(EditorEntryTest, AConfirmedCodeOfAnotherTeacherKeepsTheEditorOpenWithOneMessage) {
  OpenExample();
  const std::string before = Saved();
  Page("TabProfes");
  DataGrid& list = Grid("DBGridProf");
  const int row = RowWhere(*list.Model(), {{"ABREV", "P011"}});
  ASSERT_GE(row, 0);
  const QModelIndex cell = list.Model()->index(row, list.Model()->ColumnOf("ABREV"));
  QLineEdit* edit = OpenCell(list, cell);
  ASSERT_NE(edit, nullptr);
  ui.messages.clear();
  Enter(edit, QStringLiteral("P001"), false);
  QTest::keyClick(edit, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Told("Este profesor ya existe."), 1);
  EXPECT_EQ(list.indexWidget(cell), edit);
  EXPECT_EQ(edit->text(), QStringLiteral("P001"));
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(list.Model()->CellText(row, "ABREV"), "P011");
  EXPECT_TRUE(Saved() == before);
}

// The group wizard over a template of the level and course of one of the
// school's teacher pools, with the pool's subject common in it.
class GroupWizardEntryTest : public EditorEntryTest {
 protected:
  void WritePoolTemplate() {
    ASSERT_GT(model.PoolCount, 0);
    const TeacherPool& pool = model.TeacherPools[0];
    subject = std::string(FieldText(pool.ASIG));
    level = std::string(FieldText(pool.NIVEL));
    course = std::string(FieldText(pool.CURSO));
    TemplateContent content{{{subject, subject, subject, 1}, {"ZZQ", "ZZQ", "Otra", 1}},
                            {{level, course}},
                            {{level + course, subject, "C", "2", "11"}, {level + course, "ZZQ", "C", "1", "1"}}};
    WriteTemplate(TemplatesRoot(folder.Path()) / "general", content);
  }
  // The row of the wizard's grid for the subject.
  static int SubjectRow(AnadirTableModel& rows, const std::string& code) {
    for (int r = 0; r < rows.rowCount(); ++r) {
      if (rows.Text(r, "ASIG").trimmed() == FromAnsi(code)) return r;
    }
    return -1;
  }
  std::string subject, level, course;
};

TEST_F(GroupWizardEntryTest, APoolIsFoundWithoutItsPageShownAndATypedCodeReplacesTheCellsCode) {
  TMarcoDatos& frame = OpenExample();
  WritePoolTemplate();
  Page("TabGrupos");
  std::string teacher = Rows("DBGridProf").CellText(0, "ABREV");
  std::string other = Rows("DBGridProf").CellText(1, "ABREV");
  QString star, typed;
  frame.RunDialog = [&](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirGrupo&>(dialog);
    wizard.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard));
    wizard.wwDBLookupComboNivCur()->setCurrentText(FromAnsi(level + course));
    wizard.EdGrupo()->setText(QStringLiteral("Z"));
    AnadirGrid& grid = *wizard.DBGridAsigGrup();
    AnadirTableModel& rows = *grid.Model();
    const int pooled = SubjectRow(rows, subject);
    const int plain = SubjectRow(rows, "ZZQ");
    EXPECT_GE(pooled, 0) << subject;
    EXPECT_GE(plain, 0);
    if (pooled < 0 || plain < 0) return 2;
    // "*" names the pool of the subject.
    grid.setFocus();
    grid.setCurrentIndex(rows.index(pooled, 1));
    TypeIntoCell(grid, QStringLiteral("*"), Qt::Key_Return);
    star = rows.Text(pooled, "PROF").trimmed();
    // Typed over a code, the code typed takes its place.
    EXPECT_TRUE(rows.setData(rows.index(plain, 1), FromAnsi(teacher), Qt::EditRole));
    grid.setCurrentIndex(rows.index(plain, 1));
    TypeIntoCell(grid, FromAnsi(other), Qt::Key_Return);
    typed = rows.Text(plain, "PROF").trimmed();
    return 2;
  };
  ui.messages.clear();
  Find("BAnadirGrupo")->click();
  EXPECT_EQ(Told("bolsa"), 0);
  EXPECT_EQ(star, QStringLiteral("*"));
  EXPECT_EQ(typed, FromAnsi(other));
}

// The room wizard's row edited stays under the cursor; the rows take their
// order when the user moves on.
TEST_F(EditorEntryTest, TheRoomWizardKeepsTheRowEditedUnderTheCursorUntilTheUserMovesOn) {
  TMarcoDatos& frame = OpenExample();
  Page("TabAulas");
  QString underCursor, stillThere, lastAfterMove;
  int rowAfterMove = -1;
  frame.RunDialog = [&](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirAulas&>(dialog);
    wizard.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard));
    AnadirGrid& grid = *wizard.Grid();
    AnadirTableModel& rows = *grid.Model();
    EXPECT_GE(rows.rowCount(), 3);
    if (rows.rowCount() < 3) return 2;
    grid.setFocus();
    grid.setCurrentIndex(rows.index(0, 0));
    TypeIntoCell(grid, QStringLiteral("ZZ9"), Qt::Key_Return);
    underCursor = rows.Text(grid.currentIndex().row(), "ABREV").trimmed();
    stillThere = rows.Text(0, "ABREV").trimmed();
    QTest::keyClick(&grid, Qt::Key_Down);
    QApplication::processEvents();
    lastAfterMove = rows.Text(rows.rowCount() - 1, "ABREV").trimmed();
    rowAfterMove = grid.currentIndex().row();
    wizard.findChild<QAbstractButton*>(QStringLiteral("BCancelar"))->click();
    return 2;
  };
  Find("BAnadirAulas")->click();
  EXPECT_EQ(underCursor, QStringLiteral("ZZ9"));
  EXPECT_EQ(stillThere, QStringLiteral("ZZ9"));
  EXPECT_EQ(lastAfterMove, QStringLiteral("ZZ9"));
  EXPECT_EQ(rowAfterMove, 0) << "the row below the one edited, now the first";
}

}  // namespace
}  // namespace vestrado::test
