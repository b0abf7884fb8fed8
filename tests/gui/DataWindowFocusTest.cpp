// The data window as the focus moves through it in the running program: the
// crosstab's first click after the page or a side editor had the focus, the
// grids of assignments entered and left, and the preference command over
// the pages that have no record for its editor.
#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/model/Crosstab.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/LookupComboDlg.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

class DataWindowFocusTest : public DataWindowTest {
 protected:
  // Two teachers and two groups; ANA teaches MAT to both groups and LEN to
  // 1A, LUIS teaches LEN to 1B.
  TMarcoDatos& Open() {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6);
    b.Subject("MAT");
    b.Subject("LEN");
    b.Group("1A");
    b.Group("1B");
    b.Teacher("ANA");
    b.Teacher("LUIS");
    b.Room("A1");
    b.Assign("MAT", "1A", "ANA", "A1", "2", "11");
    b.Assign("LEN", "1A", "ANA", "A1", "2", "11");
    b.Assign("MAT", "1B", "ANA", "A1", "2", "11");
    b.Assign("LEN", "1B", "LUIS", "A1", "2", "11");
    school.DataLoaded = true;
    const std::string path = (folder / "FOCO.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(WriteDataFile(school, silent, path));
    return OpenDataWindow(path);
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  void ClickCell(QAbstractItemView& view, int row, int column, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = view.visualRect(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, cell.center());
  }
  int ColumnOf(const char* grid, const char* field) { return Grid(grid).Model()->ColumnOf(field); }
  bool On(const char* item) { return form->ItemStateEnabled(QString::fromLatin1(item)); }
  QAction* Popup(const char* item) {
    return Find<QMenu>("PopupMenu1")->findChild<QAction*>(QString::fromLatin1(item));
  }
};

TEST_F(DataWindowFocusTest, TheFirstClickOnTheCrosstabAfterThePageOrASideEditorKeepsTheCurrentCell) {
  TMarcoDatos& frame = Open();
  Page("TabPGA");
  TCrosstabPage& page = *frame.CrosstabPage();
  CrosstabTable& table = *Find<CrosstabTable>("OvcTablePGA");
  auto current = [&page] { return std::pair(page.CurrentRow(), page.CurrentColumn()); };
  ASSERT_EQ(current(), std::pair(1, 1));  // ANA x 1A
  LookupComboDlg* subject = Find<LookupComboDlg>("wwDBLookupComboDlgAsig2");
  ASSERT_NE(subject, nullptr);
  const QString shown = subject->Text();

  // A press and drag from ANA x 1A to LUIS x 1B right after the page shows
  // moves nothing and chooses nothing.
  const int assignments = model.AssignmentCount;
  QTest::mousePress(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(0, 0)).center());
  QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(1, 1)).center());
  EXPECT_EQ(current(), std::pair(1, 1));
  EXPECT_EQ(subject->Text(), shown);
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("LEN")) << "ANA's later one";
  EXPECT_EQ(table.model()->index(1, 1).data().toString(), QStringLiteral("LEN")) << "LUIS's own";
  EXPECT_EQ(model.AssignmentCount, assignments);

  // The next click chooses LUIS x 1B.
  ClickCell(table, 1, 1);
  EXPECT_EQ(current(), std::pair(2, 2));
  EXPECT_EQ(subject->Text(), QStringLiteral("LEN"));

  // Neither the arrow keys nor typed letters move the current cell.
  table.setFocus();
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_M}) {
    QTest::keyClick(&table, key);
    EXPECT_EQ(current(), std::pair(2, 2)) << key;
    EXPECT_EQ(table.currentIndex(), table.model()->index(1, 1)) << key;
  }

  // A side editor had the focus: the click that leaves it keeps the cell,
  // the one after chooses.
  QLineEdit* hours = Find<QLineEdit>("EdNHoras");
  QTest::mouseClick(hours, Qt::LeftButton);
  ASSERT_TRUE(hours->hasFocus());
  ClickCell(table, 0, 1);
  EXPECT_EQ(current(), std::pair(2, 2));
  EXPECT_TRUE(table.hasFocus());
  ClickCell(table, 0, 1);
  EXPECT_EQ(current(), std::pair(1, 2));

  // A button is no side editor: the click after it chooses at once.
  Find("BNuevaAsig")->click();
  ClickCell(table, 0, 0);
  EXPECT_EQ(current(), std::pair(1, 1));
  // A click on the codes heading the columns chooses nothing but is the
  // click that leaves the editor.
  QTest::mouseClick(hours, Qt::LeftButton);
  QHeaderView& heading = *table.horizontalHeader();
  QTest::mouseClick(heading.viewport(), Qt::LeftButton, {}, QPoint(heading.sectionViewportPosition(1) + 5, 5));
  EXPECT_EQ(current(), std::pair(1, 1));
  ClickCell(table, 1, 0);
  EXPECT_EQ(current(), std::pair(2, 1));

  // Shown again, the page is back to teachers by groups whatever was chosen,
  // and its first click is spent again.
  Find("BAsigColum")->click();
  ASSERT_EQ(page.Engine().ColumnKind(), 'A');
  Page("TabAsig");
  Page("TabPGA");
  EXPECT_EQ(page.Engine().RowKind(), 'P');
  EXPECT_EQ(page.Engine().ColumnKind(), 'G');
  EXPECT_TRUE(Find("BGrupColum")->isChecked());
  const auto before = current();
  ClickCell(table, before.first == 1 ? 1 : 0, 1);
  EXPECT_EQ(current(), before);
}

TEST_F(DataWindowFocusTest, TheAssignmentGridUnderATeacherStartsOnEdificioAndForgetsItsCommandsWhenLeft) {
  Open();
  Page("TabProfes");
  DataGrid& teachers = Grid("DBGridProf");
  DataGrid& grid = Grid("DBGridAsigProf");
  const int edificio = ColumnOf("DBGridAsigProf", "EDIFICIO");
  ASSERT_GE(edificio, 0);
  ASSERT_EQ(grid.Model()->rowCount(), 3) << "ANA's three assignments";
  teachers.setFocus(Qt::MouseFocusReason);

  // Entering: on EDIFICIO, every row command off but Suprimir línea.
  grid.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(grid.currentIndex().column(), edificio);
  EXPECT_TRUE(On("MSuprimirLinea"));
  EXPECT_TRUE(Popup("MSuprimirLinea")->isEnabled());
  for (const char* item : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MRecuperarLinea", "MBuscar", "SpeedButtonCorta",
                           "SpeedButtonCopia", "SpeedButtonPega"}) {
    EXPECT_FALSE(On(item)) << item;
  }

  // A row chosen and copied inside the grid, then the focus goes to the
  // teachers: the selection and Pegar, Cortar, Copiar, Recuperar línea go.
  auto copyFirstRow = [&] {
    ClickCell(grid, 0, ColumnOf("DBGridAsigProf", "ASIG"), Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{0}));
    EXPECT_TRUE(On("MCortar"));
    form->Action(QStringLiteral("MCopiar"))->trigger();
    EXPECT_TRUE(On("MPegar"));
    EXPECT_TRUE(On("SpeedButtonPega"));
  };
  copyFirstRow();
  ClickCell(teachers, 0, 1);
  EXPECT_TRUE(grid.SelectedRows().empty());
  EXPECT_EQ(grid.currentIndex().column(), edificio);
  for (const char* item : {"MCortar", "MCopiar", "MPegar", "MRecuperarLinea", "SpeedButtonCorta", "SpeedButtonCopia",
                           "SpeedButtonPega"}) {
    EXPECT_FALSE(On(item)) << item;
    if (item[0] == 'M') {
      EXPECT_FALSE(Popup(item)->isEnabled()) << item;
    }
  }

  // The navigator takes no focus: moving to the next teacher with the focus
  // still in the grid forgets the same.
  grid.setFocus(Qt::TabFocusReason);
  copyFirstRow();
  ASSERT_TRUE(grid.hasFocus());
  Find("wwDBNavigator1Next")->click();
  EXPECT_EQ(teachers.Model()->CellText(teachers.Model()->CurrentRow(), "ABREV"), "LUIS");
  EXPECT_TRUE(grid.hasFocus());
  EXPECT_FALSE(On("MPegar"));
  EXPECT_TRUE(grid.SelectedRows().empty());
  EXPECT_EQ(grid.currentIndex().column(), edificio);

  // A cell edited in the grid is no leaving: the copied row stays pasteable.
  copyFirstRow();
  const QModelIndex hours = grid.Model()->index(0, ColumnOf("DBGridAsigProf", "NHORAS"));
  grid.setCurrentIndex(hours);
  grid.edit(hours);
  QTest::keyClick(grid.focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(On("MPegar"));
}

TEST_F(DataWindowFocusTest, TheAssignmentsGridHoldsTheFilterWhileFocusedAndFindsItsRowAgain) {
  TMarcoDatos& frame = Open();
  Page("TabAsig");
  DataGrid& grid = Grid("DBGridAsig");
  ASSERT_EQ(grid.Model()->rowCount(), 4);
  grid.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(grid.currentIndex().column(), ColumnOf("DBGridAsig", "EDIFICIO"));
  EXPECT_TRUE(On("MFiltro"));
  EXPECT_TRUE(On("SpeedButtonFiltro"));
  ClickCell(grid, 2, ColumnOf("DBGridAsig", "PROF"));
  ASSERT_EQ(grid.Model()->CurrentRow(), 2);

  // The errors pane takes the focus: the filter goes off.
  Grid("gridErrores").setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(On("MFiltro"));
  EXPECT_FALSE(On("SpeedButtonFiltro"));
  EXPECT_EQ(grid.currentIndex().column(), ColumnOf("DBGridAsig", "EDIFICIO"));

  // Through the teachers page and back (its commit reopens the assignments)
  // the grid comes back to the third row when it takes the focus.
  Page("TabProfes");
  Page("TabAsig");
  ASSERT_EQ(grid.Model()->CurrentRow(), 0) << "the reopened table starts at its first row";
  grid.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(grid.Model()->CurrentRow(), 2);
  EXPECT_EQ(grid.Model()->CellText(2, "PROF"), services.Data()->TablaAsig.FieldByName("PROF").AsString());
  EXPECT_TRUE(On("MFiltro"));

  // A finding of the fourth row, double-clicked in the errors pane, is the
  // row the grid keeps when it next takes the focus, not the one it was
  // left on.
  DbfTableModel& rows = *grid.Model();
  ASSERT_TRUE(rows.setData(rows.index(3, rows.ColumnOf("NHORAS")), QStringLiteral("0")));
  ClickCell(grid, 0, rows.ColumnOf("PROF"));
  Page("TabProfes");
  ASSERT_TRUE(model.ErrorsPresent);
  DataGrid& errors = Grid("gridErrores");
  dbf::Table& findings = services.Data()->TablaErrores;
  int finding = -1;
  for (int r = 0; r < errors.Model()->rowCount() && finding < 0; ++r) {
    errors.Model()->SetCurrentRow(r);
    if (findings.FieldByName("TABLA").AsString() == "ASIG" && findings.FieldByName("LINEA").AsInteger() >= 0) {
      finding = r;
    }
  }
  ASSERT_GE(finding, 0);
  const QPoint line = errors.visualRect(errors.Model()->index(finding, 0)).center();
  QTest::mouseClick(errors.viewport(), Qt::LeftButton, {}, line);  // the window takes the click first
  QTest::mouseDClick(errors.viewport(), Qt::LeftButton, {}, line);
  ASSERT_EQ(frame.ActiveTab(), DataTab::Assignments);
  ASSERT_EQ(rows.CurrentRow(), 3);
  grid.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(rows.CurrentRow(), 3);
}

TEST_F(DataWindowFocusTest, ThePreferenceCommandIsOffOverTheCrosstabAndTheSummaryAndTheEditorHidden) {
  TMarcoDatos& frame = Open();
  QAction* button = form->Action(QStringLiteral("SpeedButtonPref"));
  auto expectCommand = [&](bool enabled, bool checked, const char* page) {
    EXPECT_EQ(On("SpeedButtonPref"), enabled) << page;
    EXPECT_EQ(button->isEnabled(), enabled) << page;
    EXPECT_EQ(Popup("MPreferencias")->isEnabled(), enabled) << page;
    EXPECT_EQ(button->isChecked(), checked) << page;
    EXPECT_EQ(Popup("MPreferencias")->isChecked(), checked) << page;
  };
  auto editorShown = [&frame] { return frame.FormPref() != nullptr && frame.FormPref()->isVisible(); };

  expectCommand(true, true, "TabNomAsg");
  EXPECT_FALSE(editorShown());
  Page("TabProfes");
  expectCommand(true, true, "TabProfes");
  EXPECT_TRUE(editorShown());
  for (const char* page : {"TabPGA", "TabResPref"}) {
    Page(page);
    expectCommand(false, true, page);
    EXPECT_FALSE(editorShown()) << page;
    button->trigger();
    EXPECT_FALSE(editorShown()) << page;
  }
  // Back on the groups, the editor is there again for the current group.
  Page("TabGrupos");
  expectCommand(true, true, "TabGrupos");
  ASSERT_TRUE(editorShown());
  EXPECT_EQ(frame.FormPref()->Grid().Kind(), 'g');

  // Not wanted: hidden on the assignments too, and the button stays up.
  button->trigger();
  expectCommand(true, false, "TabGrupos");
  EXPECT_FALSE(editorShown());
  Page("TabAsig");
  EXPECT_FALSE(editorShown());
  Page("TabResPref");
  expectCommand(false, false, "TabResPref");
  Page("TabAulas");
  expectCommand(true, false, "TabAulas");
  button->trigger();
  EXPECT_TRUE(editorShown());
  EXPECT_EQ(frame.FormPref()->Grid().Kind(), 'a');
}

}  // namespace
}  // namespace vestrado::test
