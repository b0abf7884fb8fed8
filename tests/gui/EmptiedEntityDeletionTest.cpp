// A group, a teacher and a room whose classes the user deleted in the data
// window and saved can be deleted themselves: the refusal "tiene asignaturas"
// counts only the classes that are still there, and the saved file is the
// school without them.
#include <QApplication>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/DataGrid.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/ModelCompare.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

// Two groups; E2B alone has P03 and the room A2B. With E2B's classes left
// out, the school the user keeps.
Model School(bool withE2B) {
  Model school;
  SchoolBuilder b(school);
  b.Week(5, 6);
  for (const char* subject : {"MAT", "LEN"}) b.Subject(subject);
  b.Group("E1A", "ESO", "1");
  if (withE2B) b.Group("E2B", "ESO", "2");
  b.Teacher("P01");
  b.Teacher("P02");
  if (withE2B) b.Teacher("P03");
  b.Room("A1A");
  if (withE2B) b.Room("A2B");
  b.Assign("MAT", "E1A", "P01", "A1A", "3", "111");
  b.Assign("LEN", "E1A", "P02", "A1A", "2", "11");
  if (withE2B) {
    b.Assign("MAT", "E2B", "P01", "A2B", "3", "111");
    b.Assign("LEN", "E2B", "P03", "A2B", "2", "11");
  }
  school.DataLoaded = true;
  return school;
}

class EmptiedEntityDeletionTest : public DataWindowTest {
 protected:
  std::vector<int> RowsWhere(const char* grid, const char* field, const char* text) {
    std::vector<int> rows;
    for (int r = 0; r < Rows(grid).rowCount(); ++r) {
      if (Rows(grid).CellText(r, field) == text) rows.push_back(r);
    }
    return rows;
  }
  // The list's row made current, then its navigator's "-" pressed and the
  // question answered.
  void DeleteListRow(const char* grid, const char* button, const char* code) {
    const std::vector<int> row = RowsWhere(grid, "ABREV", code);
    ASSERT_EQ(row.size(), 1u) << code;
    Grid(grid).setCurrentIndex(Rows(grid).index(row[0], 0));
    ui.answers = {Answer::Yes};
    Find<QToolButton>(button)->click();
    QApplication::processEvents();
  }
  std::string Said() const {
    std::string said;
    for (const ShownMessage& m : ui.messages) said += m.text + "\n";
    return said;
  }
};

TEST_F(EmptiedEntityDeletionTest, AGroupTeacherAndRoomWhoseClassesWereDeletedAndSavedCanBeDeleted) {
  const std::string path = (folder / "ESCUELA.DAT").string();
  {
    Model school = School(true);
    SilentUserInterface silent;
    ASSERT_TRUE(WriteDataFile(school, silent, path));
  }
  OpenDataWindow(path);
  Page("TabGrupos");
  {
    const std::vector<int> row = RowsWhere("DBGridGrup", "ABREV", "E2B");
    ASSERT_EQ(row.size(), 1u);
    Grid("DBGridGrup").setCurrentIndex(Rows("DBGridGrup").index(row[0], 0));
    QApplication::processEvents();
  }
  const std::vector<int> e2b = RowsWhere("DBGridAsigGrup", "GRUP", "E2B");
  ASSERT_EQ(e2b.size(), 2u);
  DeleteRows("DBGridAsigGrup", e2b);
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  ASSERT_FALSE(model.DataModified);
  ASSERT_EQ(model.AssignmentCount, 2);

  ui.messages.clear();
  const struct {
    const char* page;
    const char* grid;
    const char* button;
    const char* code;
  } emptied[] = {{"TabGrupos", "DBGridGrup", "wwNavButton8", "E2B"},
                 {"TabProfes", "DBGridProf", "wwDBNavigator1Delete", "P03"},
                 {"TabAulas", "DBGridAula", "wwNavButton22", "A2B"}};
  for (const auto& e : emptied) {
    SCOPED_TRACE(e.code);
    Page(e.page);
    DeleteListRow(e.grid, e.button, e.code);
    EXPECT_EQ(Said().find("tiene asignaturas"), std::string::npos) << Said();
    EXPECT_TRUE(RowsWhere(e.grid, "ABREV", e.code).empty());
  }
  // A teacher who still has classes keeps the refusal.
  Page("TabProfes");
  DeleteListRow("DBGridProf", "wwDBNavigator1Delete", "P01");
  EXPECT_NE(Said().find("Este profesor tiene asignaturas"), std::string::npos) << Said();
  EXPECT_EQ(RowsWhere("DBGridProf", "ABREV", "P01").size(), 1u);

  const Model expected = AsReadBack(School(false), folder);
  EXPECT_TRUE(SameDataSet(expected, SaveAndRead(path)));
}

}  // namespace
}  // namespace vestrado::test
