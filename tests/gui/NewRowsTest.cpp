// New rows of the data window in the running program: a subject or an
// assignment row inserted with the Insert key and left as inserted is no
// data (Esc, moving to another row, changing the page or saving takes it
// back); a teacher, group or room row is stored at once.
#include <QAbstractButton>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "core/files/DataFile.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

class NewRowsTest : public AppShellTest {
 protected:
  TMarcoDatos& OpenSchool() {
    dataPath = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    window.resize(1100, 760);
    window.show();
    dialogs.answers = {QString::fromStdString(dataPath)};
    window.FileOpen();
    EXPECT_TRUE(model.DataLoaded);
    return *window.MarcoDatos();
  }
  // Clicks the tab of the page as the user does.
  void ClickTab(const char* page) {
    QTabWidget* pages = form->MarcoDatos()->PageControl();
    const int index = pages->indexOf(pages->findChild<QWidget*>(QString::fromLatin1(page)));
    ASSERT_GE(index, 0) << page;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(pages->currentIndex(), index) << page;
  }
  // Clicks the first row's second cell of the grid.
  DataGrid& FocusGrid(const char* name) {
    DataGrid* grid = form->MarcoDatos()->Grid(QString::fromLatin1(name));
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(0, 1)).center());
    QApplication::processEvents();
    EXPECT_TRUE(grid->hasFocus()) << name;
    return *grid;
  }
  std::string dataPath;
};

TEST_F(NewRowsTest, AnUntypedSubjectRowIsTakenBackByEscMovingChangingPageOrSaving) {
  OpenSchool();
  DataGrid& grid = FocusGrid("DBGridNomAsg");
  DbfTableModel& rows = *grid.Model();
  ASSERT_EQ(rows.rowCount(), 1);

  QTest::keyClick(&grid, Qt::Key_Insert);
  ASSERT_EQ(rows.rowCount(), 2);
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.CellText(0, "ABREV"), "MAT");

  // Moving to the other row.
  QTest::keyClick(&grid, Qt::Key_Insert);
  ASSERT_EQ(rows.rowCount(), 2);
  const int inserted = grid.currentIndex().row();
  QTest::keyClick(&grid, inserted == 0 ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.CellText(grid.currentIndex().row(), "ABREV"), "MAT");

  // Changing the page: no empty subject, no findings.
  QTest::keyClick(&grid, Qt::Key_Insert);
  ASSERT_EQ(rows.rowCount(), 2);
  ClickTab("TabAsig");
  EXPECT_EQ(model.SubjectNameCount, 1);
  EXPECT_FALSE(model.ErrorsPresent);
  ClickTab("TabNomAsg");
  EXPECT_EQ(rows.rowCount(), 1);

  // Saving.
  QTest::keyClick(&FocusGrid("DBGridNomAsg"), Qt::Key_Insert);
  ASSERT_EQ(rows.rowCount(), 2);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  Model read;
  AllocateModel(read);
  SilentUserInterface silent;
  ASSERT_TRUE(ReadDataFile(read, silent, dataPath));
  EXPECT_EQ(read.SubjectNameCount, 1);
  EXPECT_EQ(std::string(read.SubjectNames[0].ABREV), "MAT");
}

TEST_F(NewRowsTest, ATypedNewSubjectIsKeptAndEscBeforeLeavingTakesItBack) {
  OpenSchool();
  DataGrid& grid = FocusGrid("DBGridNomAsg");
  DbfTableModel& rows = *grid.Model();
  QTest::keyClick(&grid, Qt::Key_Insert);
  int row = grid.currentIndex().row();
  ASSERT_TRUE(rows.setData(rows.index(row, rows.ColumnOf("ABREV")), QStringLiteral("FIS")));
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_EQ(rows.rowCount(), 1);

  QTest::keyClick(&grid, Qt::Key_Insert);
  row = grid.currentIndex().row();
  ASSERT_TRUE(rows.setData(rows.index(row, rows.ColumnOf("ABREV")), QStringLiteral("FIS")));
  ASSERT_TRUE(rows.setData(rows.index(row, rows.ColumnOf("NOMBRE")), QStringLiteral("Fisica")));
  ClickTab("TabAsig");
  ASSERT_EQ(model.SubjectNameCount, 2);
  EXPECT_TRUE(std::string(model.SubjectNames[0].ABREV) == "FIS" || std::string(model.SubjectNames[1].ABREV) == "FIS");
}

TEST_F(NewRowsTest, OnlyTeacherGroupAndRoomRowsAreStoredAtOnce) {
  // A new assignment comes with the Insert key in its grid; a teacher, group
  // or room with the "+" of the page's navigator.
  struct Case {
    const char* page;
    const char* grid;
    const char* plusButton;
    std::function<int(const Model&)> count;
    bool storedAtOnce;
  };
  const Case cases[] = {
      {"TabAsig", "DBGridAsig", nullptr, [](const Model& m) { return m.AssignmentCount; }, false},
      {"TabProfes", "DBGridProf", "wwDBNavigator1Insert", [](const Model& m) { return m.TeacherCount; }, true},
      {"TabGrupos", "DBGridGrup", "wwNavButton7", [](const Model& m) { return m.GroupCount; }, true},
      {"TabAulas", "DBGridAula", "wwNavButton21", [](const Model& m) { return m.RoomCount; }, true},
  };
  OpenSchool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    ClickTab(c.page);
    const int before = c.count(model);
    DataGrid& grid = FocusGrid(c.grid);
    const int rows = grid.Model()->rowCount();
    if (c.plusButton == nullptr) {
      QTest::keyClick(&grid, Qt::Key_Insert);
    } else {
      auto* plus = form->MarcoDatos()->findChild<QAbstractButton*>(QString::fromLatin1(c.plusButton));
      ASSERT_NE(plus, nullptr);
      plus->click();
    }
    ASSERT_EQ(grid.Model()->rowCount(), rows + 1);
    ClickTab("TabNomAsg");
    EXPECT_EQ(c.count(model), before + (c.storedAtOnce ? 1 : 0));
  }
}

}  // namespace
}  // namespace vestrado::test
