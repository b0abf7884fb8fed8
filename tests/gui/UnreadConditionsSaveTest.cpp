// A teacher's condition text with an item that cannot be read, typed into
// the data window of the example school: the data file keeps conditions as
// codes, so a save would keep only the items before it. The text stays as
// typed until the user corrects it, and a save that would lose part of it
// asks first: No leaves the file as it was and the text as typed.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/model/ConditionCodes.h"
#include "core/tables/UnreadConditions.h"
#include "gui/common/Text.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/support/TempFolder.h"
#include "tests/gui/DataWindowFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class UnreadConditionsSaveTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    dataPath = folder / "Ejemplo.DAT";
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
    OpenDataWindow(dataPath.string());
    // The file as the program saves it untouched: the base of the expected ones.
    form->Action(QStringLiteral("MSalvarDatos"))->trigger();
    baseline = ReadBytes(dataPath);
  }

  // The saved file as it must be with the teacher's conditions read from text.
  std::string Expected(const std::string& teacher, const std::string& text) {
    Model expected;
    AllocateModel(expected);
    FakeUserInterface quiet;
    const fs::path path = folder / "expected.dat";
    {
      std::ofstream out(path, std::ios::binary);
      out << baseline;
    }
    EXPECT_TRUE(ReadDataFile(expected, quiet, path.string()));
    bool found = false;
    for (int t = 0; t < expected.TeacherCount; ++t) {
      Entity* e = expected.EntityAt(EntityKind::Teacher, t);
      if (FieldText(e->ABREV) != teacher) continue;
      TextToCodes(expected, text, e->PREF);
      found = true;
    }
    EXPECT_TRUE(found) << teacher;
    EXPECT_TRUE(WriteDataFile(expected, quiet, path.string()));
    return ReadBytes(path);
  }

  // The teacher's row clicked, the conditions typed over, another row clicked.
  void TypeConditions(const std::string& teacher, const QString& text) {
    DataGrid& teachers = Grid("DBGridProf");
    ClickRow(teachers, teacher);
    TFormPref& editor = *form->MarcoDatos()->FormPref();
    QTest::mouseClick(editor.EditPref->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(editor.EditPref, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.EditPref, text);
    ClickRow(teachers, teachers.Model()->CellText(0, "ABREV"));
    ClickRow(teachers, teacher);
    QApplication::processEvents();
  }
  void ClickRow(DataGrid& grid, const std::string& code) {
    DbfTableModel& rows = *grid.Model();
    for (int r = 0; r < rows.rowCount(); ++r) {
      if (rows.CellText(r, "ABREV") != code) continue;
      const QModelIndex at = rows.index(r, rows.ColumnOf("ABREV"));
      grid.scrollTo(at);
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
      return;
    }
    ADD_FAILURE() << "no row " << code;
  }
  QString Shown() const { return form->MarcoDatos()->FormPref()->EditPref->toPlainText(); }

  fs::path dataPath;
  std::string baseline;
};

TEST_F(UnreadConditionsSaveTest, ASaveThatWouldLoseConditionsAsksAndNoKeepsTheFileAndTheText) {
  Page("TabProfes");
  const std::string teacher = "P006";
  const QString wrong = QStringLiteral("Lx(1,2) Mq(3,4) Jz(5,6)");
  TypeConditions(teacher, wrong);
  EXPECT_TRUE(ui.Showed("Mq(3,4)"));
  EXPECT_EQ(Shown(), wrong);

  // Salvar datos asks; No: nothing is written and the text stays.
  ui.messages.clear();
  ui.answers = {Answer::No};
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            UnreadConditionQuestion(ui, UnreadCondition{teacher, "Mq(3,4)"}));
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ReadBytes(dataPath), baseline);
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(Shown(), wrong);

  // Corrected, the save asks nothing and keeps every item.
  const QString right = QStringLiteral("Lx(1,2) Mz(3,4) Jz(5,6)");
  TypeConditions(teacher, right);
  ui.messages.clear();
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  EXPECT_EQ(ReadBytes(dataPath), Expected(teacher, ToAnsi(right)));

  // Wrong again, and Sí: the file keeps the items before the one not read,
  // as the question said.
  TypeConditions(teacher, wrong);
  ui.messages.clear();
  ui.answers = {Answer::Yes};
  form->Action(QStringLiteral("MSalvarDatos"))->trigger();
  EXPECT_TRUE(ui.Showed("Mq(3,4)"));
  EXPECT_EQ(ReadBytes(dataPath), Expected(teacher, "Lx(1,2)"));
}

// Closing the program with the text not corrected: the closing question's
// Sí runs the same save, and its No keeps the window open.
TEST_F(UnreadConditionsSaveTest, ClosingWithConditionsNotReadKeepsTheWindowOpenOnNo) {
  Page("TabProfes");
  TypeConditions("P006", QStringLiteral("Lx(1,2) Mq(3,4) Jz(5,6)"));
  ui.messages.clear();
  ui.answers = {Answer::Yes, Answer::No};  // save the changes?, then lose the conditions?
  EXPECT_FALSE(form->close());
  EXPECT_EQ(ReadBytes(dataPath), baseline);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Shown(), QStringLiteral("Lx(1,2) Mq(3,4) Jz(5,6)"));
}

}  // namespace
}  // namespace vestrado::test
