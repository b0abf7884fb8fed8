// Every field that the data window's lists and record editors let the user
// type into, walked with what a user does: a value that fits, a key past
// what the field holds, a paste past it, a refused key given up with
// Escape, a paste of a short text. After each the file is saved and
// compared whole: the same as before when nothing was to be taken, else
// the file of the value taken, and nothing else, written into the row's
// cell through its table.
#include <QPointer>
#include <QTest>

#include "tests/gui/EditorEntryFixture.h"
#include "tests/gui/EditorWalk.h"

namespace vestrado::test {
namespace {

class EditorWalkTest : public EditorEntryTest {
 protected:
  // Walks the editable columns of a list (or the record editors beside it,
  // named by field) on one of its rows.
  void Walk(const char* page, const char* list, int row, const std::vector<std::pair<std::string, const char*>>& editors = {});
  // Walks the assignments shown beside a list for one of the list's rows
  // (the master's row clicked first, as the user chooses whose they are).
  void WalkBeside(const char* page, const char* master, int masterRow, const char* list, int row) {
    master_ = master;
    masterRow_ = masterRow;
    Walk(page, list, row);
  }

 private:
  // One act on one field; the file saved after it, compared.
  void Act1(const char* page, DataGrid& grid, const dbf::Bookmark& mark, const std::string& field, const char* editor,
            Act act);
  // The editor of the field, focused and emptied of nothing yet.
  QLineEdit* OpenEditor(DataGrid& grid, const dbf::Bookmark& mark, const std::string& field, const char* editor);
  int RowOfMark(DataGrid& grid, const dbf::Bookmark& mark) {
    const int row = grid.Model()->RowOf(mark);
    EXPECT_GE(row, 0) << "the row walked is still listed";
    return row;
  }
  // Writes a text into the row's cell through its table (the grid's model).
  const char* master_ = nullptr;
  int masterRow_ = 0;
  void SetCell(DataGrid& grid, const dbf::Bookmark& mark, const std::string& field, const QString& text) {
    DbfTableModel& rows = *grid.Model();
    const int row = RowOfMark(grid, mark);
    if (row < 0) return;
    if (rows.index(row, rows.ColumnOf(field)).data().toString() == text) return;
    EXPECT_TRUE(rows.setData(rows.index(row, rows.ColumnOf(field)), text)) << text.toStdString();
  }

 public:
  std::string baseline;
};

QLineEdit* EditorWalkTest::OpenEditor(DataGrid& grid, const dbf::Bookmark& mark, const std::string& field,
                                      const char* editor) {
  DbfTableModel& rows = *grid.Model();
  const int row = RowOfMark(grid, mark);
  if (row < 0) return nullptr;
  const QModelIndex cell = rows.index(row, rows.ColumnOf(field));
  if (editor == nullptr) return OpenCell(grid, cell);
  grid.setCurrentIndex(cell);
  auto* edit = Find<QLineEdit>(editor);
  if (edit != nullptr) QTest::mouseClick(edit, Qt::LeftButton);
  QApplication::processEvents();
  return edit;
}

void EditorWalkTest::Act1(const char* page, DataGrid& grid, const dbf::Bookmark& mark, const std::string& field,
                          const char* editor, Act act) {
  SCOPED_TRACE(std::string(grid.objectName().toStdString()) + " " + field + (editor != nullptr ? " editor " : " cell ") +
               Name(act));
  DbfTableModel& rows = *grid.Model();
  const int row = RowOfMark(grid, mark);
  if (row < 0) return;
  const QString stored = rows.index(row, rows.ColumnOf(field)).data().toString();
  const FieldValues values = ValuesFor(field, rows.TextWidth(field));
  QPointer<QLineEdit> edit = OpenEditor(grid, mark, field, editor);
  ASSERT_NE(edit, nullptr);
  ui.messages.clear();
  QString expected = stored;
  switch (act) {
    case Act::Fits:
      Enter(edit, values.fits, false);
      expected = values.fits;
      break;
    case Act::KeyPast:
    case Act::KeyThenEscape:
      Enter(edit, values.past, false);
      ASSERT_FALSE(edit.isNull()) << "the editor stays open";
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused key";
      EXPECT_EQ(edit->text(), values.past.chopped(1));
      if (act == Act::KeyPast) expected = values.past.chopped(1);
      break;
    case Act::PastePast:
      Enter(edit, values.past, true);
      ASSERT_FALSE(edit.isNull()) << "the editor stays open";
      EXPECT_EQ(ui.messages.size(), 1u) << "one word for the refused paste";
      EXPECT_EQ(edit->text(), stored);
      break;
    case Act::PasteShort:
      Enter(edit, values.shortText, true);
      expected = values.shortText;
      break;
  }
  if (act == Act::KeyThenEscape) {
    QTest::keyClick(edit, Qt::Key_Escape);
    if (editor != nullptr) {
      EXPECT_EQ(edit->text(), stored);
    }
  } else {
    QTest::keyClick(edit, Qt::Key_Return);
  }
  QApplication::processEvents();
  grid.setFocus();  // the user moves on to the list
  QApplication::processEvents();
  Page(page);
  const std::string saved = Saved();
  if (expected == stored) {
    EXPECT_TRUE(saved == baseline) << "the file saved before";
    return;
  }
  // A value that gives the assignment to another teacher, group, room or
  // connection takes it from the grid beside the list: the list of every
  // assignment, over the same table, shows it still.
  DataGrid& table = master_ != nullptr && grid.Model()->RowOf(mark) < 0 ? Grid("DBGridAsig") : grid;
  const int at = RowOfMark(table, mark);
  if (at >= 0) {
    // Connection numbers are shown in three digits.
    const QString shown = table.Model()->index(at, table.Model()->ColumnOf(field)).data().toString();
    bool number = false;
    const int value = shown.toInt(&number);
    EXPECT_TRUE(shown == expected || (number && value == expected.toInt())) << shown.toStdString();
  }
  // A group's level, course and letter name the pools of its teachers: a
  // pool made for the value taken stays when the value is given back.
  const bool makesPools = grid.objectName() == QStringLiteral("DBGridGrup") &&
                          (field == "NIVEL" || field == "CURSO" || field == "GRUPO");
  // The value taken, and nothing else: given back through the table, the
  // file is the one before; written through the table, the one saved.
  SetCell(table, mark, field, stored);
  if (makesPools) {
    baseline = Saved();
  } else {
    EXPECT_TRUE(Saved() == baseline) << "only the field changed";
  }
  SetCell(table, mark, field, expected);
  EXPECT_TRUE(Saved() == saved) << "the file of the value taken";
  SetCell(table, mark, field, stored);
  EXPECT_TRUE(Saved() == baseline);
  // Given back, the assignment is shown beside the list again.
  if (&table != &grid) grid.Reload();
}

void EditorWalkTest::Walk(const char* page, const char* list, int row,
                          const std::vector<std::pair<std::string, const char*>>& editors) {
  OpenExample();
  Page(page);
  if (master_ != nullptr) {
    DataGrid& owner = Grid(master_);
    ASSERT_GT(owner.Model()->rowCount(), masterRow_);
    const QModelIndex at = owner.Model()->index(masterRow_, owner.Model()->ColumnOf("ABREV"));
    owner.scrollTo(at);
    QTest::mouseClick(owner.viewport(), Qt::LeftButton, {}, owner.visualRect(at).center());
    QApplication::processEvents();
  }
  baseline = Saved();
  DataGrid& grid = Grid(list);
  DbfTableModel& rows = *grid.Model();
  ASSERT_GT(rows.rowCount(), row);
  const dbf::Bookmark mark = rows.RowBookmark(row);
  std::vector<std::pair<std::string, const char*>> fields = editors;
  if (fields.empty()) {
    for (int c = 0; c < rows.columnCount(); ++c) {
      if (rows.flags(rows.index(row, c)) & Qt::ItemIsEditable) fields.emplace_back(rows.FieldName(c), nullptr);
    }
  }
  ASSERT_FALSE(fields.empty());
  for (const auto& [field, editor] : fields) {
    for (Act act : EveryAct) {
      Act1(page, grid, mark, field, editor, act);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(EditorWalkTest, SubjectNamesList) { Walk("TabNomAsg", "DBGridNomAsg", 1); }
TEST_F(EditorWalkTest, TeachersList) { Walk("TabProfes", "DBGridProf", 1); }
TEST_F(EditorWalkTest, RoomsList) { Walk("TabAulas", "DBGridAula", 1); }
TEST_F(EditorWalkTest, GroupsList) { Walk("TabGrupos", "DBGridGrup", 1); }
TEST_F(EditorWalkTest, AssignmentsList) { Walk("TabAsig", "DBGridAsig", 1); }
TEST_F(EditorWalkTest, TeacherPoolsList) { Walk("TabAsigProf", "DBGridAsigDeProf", 0); }

// The assignments beside the lists of teachers, rooms, groups and
// connections, of the row chosen in the list.
TEST_F(EditorWalkTest, TeacherAssignmentsBesideTheList) {
  WalkBeside("TabProfes", "DBGridProf", 1, "DBGridAsigProf", 0);
}
TEST_F(EditorWalkTest, RoomAssignmentsBesideTheList) { WalkBeside("TabAulas", "DBGridAula", 1, "DBGridAsigAula", 0); }
TEST_F(EditorWalkTest, GroupAssignmentsBesideTheList) {
  WalkBeside("TabGrupos", "DBGridGrup", 1, "DBGridAsigGrup", 0);
}
TEST_F(EditorWalkTest, ConnectionAssignmentsBesideTheList) {
  WalkBeside("TabConex", "DBGridConexList", 0, "DBGridConex", 0);
}

TEST_F(EditorWalkTest, TeacherRecordEditors) {
  Walk("TabProfes", "DBGridProf", 1,
       {{"N", "wwDBEditNumProf"}, {"ABREV", "wwDBEditAbrevProf"}, {"NOMBRE", "wwDBEditNombreProf"},
        {"MAXHDIA", "wwDBEditMaxHDia"}, {"MINHDIA", "wwDBEditMinHDia"}, {"DEPART", "wwDBLookupDepartProfEdit"}});
}
TEST_F(EditorWalkTest, GroupRecordEditors) {
  Walk("TabGrupos", "DBGridGrup", 1,
       {{"N", "wwDBEdit1"}, {"ABREV", "wwDBEditAbrevGrup"}, {"TURNO", "wwDBEditTurno"},
        {"MAXALUM", "wwDBEditMaxAlumGrup"}, {"NIVEL", "wwDBEditNivel"}, {"CURSO", "wwDBEditCurso"},
        {"GRUPO", "wwDBEditGrupo"}});
}
TEST_F(EditorWalkTest, RoomRecordEditors) {
  Walk("TabAulas", "DBGridAula", 1,
       {{"N", "wwDBEditNumAula"}, {"ABREV", "wwDBEditAbrevAula"}, {"NOMBRE", "wwDBEditNombreAula"},
        {"MAXALUM", "wwDBEditMaxAlumAula"}, {"EDIFICIO", "wwDBEditEdificio"}});
}

}  // namespace
}  // namespace vestrado::test
