// Every field that the data window's lists and record editors let the user
// type into, walked with what a user does: a value that fits, a key past
// what the field holds, a paste past it, a refused key given up with
// Escape, a paste of a short text. After each the file is saved and
// compared whole: the same as before when nothing was to be taken, else
// the file of the value taken, and nothing else, written into the row's
// cell through its table.
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <limits>

#include "core/tables/InputMasks.h"
#include "tests/gui/EditorEntryFixture.h"

namespace vestrado::test {
namespace {

// What the user types into a field: a value that fits, one whose last key
// is refused and a short one to paste.
struct FieldValues {
  QString fits, past, shortText;
};

// Values by what the field holds: a number within its range, a number of
// so many digits as its mask takes, or a text of its width.
FieldValues ValuesFor(const std::string& field, int width) {
  if (const auto range = StoredNumberRange(field)) {
    // A number whose digits but the last fit within the range.
    QString past = QString::number(range->highest);
    past = QString(past.size(), QLatin1Char('9'));
    if (CheckNumberEntry(*range, past.toStdString()) != NumberEntry::Refused) past += QLatin1Char('9');
    while (CheckNumberEntry(*range, past.chopped(1).toStdString()) != NumberEntry::Fits) past.remove(0, 1);
    return {QStringLiteral("7"), past, QStringLiteral("5")};
  }
  int digits = 0;
  while (digits < 40 && FitsAssignmentMask(field, std::string(static_cast<std::size_t>(digits + 1), '1'))) ++digits;
  if (digits < 40) return {QStringLiteral("2"), QString(digits + 1, QLatin1Char('1')), QStringLiteral("3")};
  // Texts: new codes are of no other row.
  const int w = std::max(1, width);
  return {QStringLiteral("QZX").left(w), QString(w, QLatin1Char('Q')) + QLatin1Char('W'), QStringLiteral("R")};
}

enum class Act { Fits, KeyPast, PastePast, KeyThenEscape, PasteShort };

const char* Name(Act act) {
  switch (act) {
    case Act::Fits: return "fits";
    case Act::KeyPast: return "key past";
    case Act::PastePast: return "paste past";
    case Act::KeyThenEscape: return "key refused, Escape";
    case Act::PasteShort: return "short paste";
  }
  return "";
}

class EditorWalkTest : public EditorEntryTest {
 protected:
  // Walks the editable columns of a list (or the record editors beside it,
  // named by field) on one of its rows.
  void Walk(const char* page, const char* list, int row, const std::vector<std::pair<std::string, const char*>>& editors = {});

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
  const int at = RowOfMark(grid, mark);
  if (at >= 0) {
    // Connection numbers are shown in three digits.
    const QString shown = rows.index(at, rows.ColumnOf(field)).data().toString();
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
  SetCell(grid, mark, field, stored);
  if (makesPools) {
    baseline = Saved();
  } else {
    EXPECT_TRUE(Saved() == baseline) << "only the field changed";
  }
  SetCell(grid, mark, field, expected);
  EXPECT_TRUE(Saved() == saved) << "the file of the value taken";
  SetCell(grid, mark, field, stored);
  EXPECT_TRUE(Saved() == baseline);
}

void EditorWalkTest::Walk(const char* page, const char* list, int row,
                          const std::vector<std::pair<std::string, const char*>>& editors) {
  OpenExample();
  Page(page);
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
    for (Act act : {Act::Fits, Act::KeyPast, Act::PastePast, Act::KeyThenEscape, Act::PasteShort}) {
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
