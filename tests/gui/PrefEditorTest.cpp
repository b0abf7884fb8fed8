// The availability and preference editor driven as the data frame drives
// it: loaded from a teacher's table row, typed into, written back into the
// row and the model, its clipboard, an assignment's merged grid, placement.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "core/dbf/Table.h"
#include "core/model/ConditionCodes.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/common/Text.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/dataentry/PrefEditorHost.h"
#include "gui/dataentry/PrefGridModel.h"
#include "gui/dataentry/PrefPlacement.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

// Stands in for the data frame that hosts the editor. The teacher table is always the current
// record table and the assignment table comes straight from the data module. It also counts closes
// and keeps the object name of the last translated form, so the tests can check what the editor
// asked of its host.
class FakeEditorHost : public PreferenceEditorHost {
 public:
  FakeEditorHost(Model& model, UserInterface& ui, DataModule& dm) : model_(model), ui_(ui), dm_(dm) {}
  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  dbf::Table* CurrentRecordTable() override { return &dm_.TablaProf; }
  dbf::Table* AssignmentsTable() override { return &dm_.TablaAsig; }
  void PreferenceEditorClosed() override { ++closed; }
  // The frame rectangle and client size are the same fixed values the placement test passes
  // straight to PlaceOnLayout and PlaceOnShow.
  QRect DataFrameGeometry() const override { return {20, 30, 600, 400}; }
  QSize MainClientSize() const override { return {1000, 700}; }
  // Returned by reference, so the editor reads and writes the remembered window rectangle that is
  // kept in rect.
  std::array<int, 4>& PreferenceWindowRect() override { return rect; }
  void TranslateForm(QWidget* form) override { translated = form->objectName(); }

  int closed = 0;
  QString translated;
  std::array<int, 4> rect{0, 0, 0, 0};

 private:
  Model& model_;
  UserInterface& ui_;
  DataModule& dm_;
};

class PrefEditorTest : public ::testing::Test {
 protected:
  // The week has 5 days of 6 hours. Each teacher row starts with 60 dots in CUAD1, two characters
  // for each of the 30 hours, so every test begins from an empty grid in both the table and the
  // model.
  void SetUp() override {
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    ASSERT_TRUE(dm.TablaProf.Open());
    ASSERT_TRUE(dm.TablaAsig.Open());
    school.Week(5, 6);
    school.Subject("MAT");
    school.Group("1A");
    school.Room("A1");
    for (const char* code : {"ANA", "LUIS"}) {
      school.Teacher(code);
      ASSERT_TRUE(dm.TablaProf.Append());
      dm.TablaProf.FieldByName("ABREV").SetAsString(code);
      dm.TablaProf.FieldByName("CUAD1").SetAsString(std::string(60, '.'));
      ASSERT_TRUE(dm.TablaProf.Post());
    }
  }
  void TearDown() override { dm.CloseAllTables(); }

  // As the data frame's LoadPreferenceEditor does for the teacher on the row.
  void LoadCurrentTeacher(TFormPref& editor) {
    // The grid text is CUAD1 followed by CUAD2, since a grid may not fit in one field; here CUAD2
    // stays empty.
    dbf::Table& t = dm.TablaProf;
    editor.Load(PrefTeacher, t.FieldByName("ABREV").AsString(),
                t.FieldByName("CUAD1").AsString() + t.FieldByName("CUAD2").AsString(),
                t.FieldByName("PREF").AsString());
    editor.Reload();
  }
  bool OnTeacher(const char* code) { return dm.TablaProf.Locate("ABREV", code); }
  const Entity& Teacher(int i) { return model.Teachers[static_cast<std::size_t>(i)]; }

  TempFolder dir;
  DataModule dm{dir.Path()};
  Model model;
  SchoolBuilder school{model};
  FakeUserInterface ui;
  FakeEditorHost host{model, ui, dm};
};

// SetCurrentCell takes the row and then the column, while CurrentCell returns a QPoint of the
// column and then the row. Each day takes two columns, and the second is hidden when there are no
// half hours.
TEST_F(PrefEditorTest, TypedCodesReachTheRowAndTheModelWhenTheGridIsLeft) {
  TFormPref editor(host);
  EXPECT_EQ(host.translated, QStringLiteral("FormPref"));
  ASSERT_TRUE(OnTeacher("ANA"));
  LoadCurrentTeacher(editor);
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Preferencias: ANA"));
  // Without half hours each day shows one column.
  EXPECT_FALSE(editor.gridPref->isColumnHidden(0));
  EXPECT_TRUE(editor.gridPref->isColumnHidden(1));
  EXPECT_FALSE(editor.gridPref->isColumnHidden(8));
  // Column 10 belongs to a sixth day, which is hidden in a five-day week.
  EXPECT_TRUE(editor.gridPref->isColumnHidden(10));

  // With 6 hours a day and two characters per hour, Tuesday's third hour is (1*6+2)*2, so it lands
  // on characters 16 and 17 of the expected string below.
  editor.SetCurrentCell(2, 2);  // third hour of Tuesday
  editor.TypeKey(QLatin1Char('X'));
  EXPECT_TRUE(model.DataModified);
  // A typed code moves the cursor to the same hour of the next day; from the last day it wraps to
  // the first day of the next hour.
  EXPECT_EQ(editor.CurrentCell(), QPoint(4, 2));  // on to Wednesday
  editor.SetCurrentCell(0, 8);                    // the last day: on to the next hour
  editor.TypeKey(QLatin1Char('q'));
  EXPECT_EQ(editor.CurrentCell(), QPoint(0, 1));
  editor.TypeKey(QLatin1Char(' '));
  editor.TypeKey(QLatin1Char(' '));
  EXPECT_EQ(editor.CurrentCell(), QPoint(0, 1));  // Space stays
  EXPECT_EQ(editor.Grid().Shown()[2], 'x');

  // The flag is cleared first so that the write-back on leaving the grid is seen to set it again.
  model.DataModified = false;
  editor.gridPrefExit();
  std::string expected(60, '.');
  expected[16] = expected[17] = 'x';
  expected[2] = expected[3] = 'x';
  EXPECT_EQ(dm.TablaProf.FieldByName("CUAD1").AsString(), expected);
  // All 60 characters fit in CUAD1, so CUAD2 is written back empty.
  EXPECT_EQ(dm.TablaProf.FieldByName("CUAD2").AsString(), "");
  EXPECT_EQ(std::string(Teacher(0).grid.begin(), Teacher(0).grid.begin() + 60), expected);
  EXPECT_TRUE(model.DataModified);
  // LUIS's record in the model is untouched by an edit made on ANA.
  EXPECT_EQ(Teacher(1).grid[16], '.');

  // Left again without a change: the flag stays as it was.
  model.DataModified = false;
  editor.gridPrefExit();
  EXPECT_FALSE(model.DataModified);
}

// The stored form of a condition is its round trip through codes. Lowercase input is expected to
// store as the same text that "Lx(1,2)" gives, in the edit box, in the row's PREF field and, as
// codes, in the model.
TEST_F(PrefEditorTest, TheConditionTextIsNormalisedStoredAndWinsOverTypedCells) {
  TFormPref editor(host);
  ASSERT_TRUE(OnTeacher("ANA"));
  LoadCurrentTeacher(editor);
  editor.EditPref->setPlainText(QStringLiteral("lx(1,2)"));
  editor.EditPrefExit();
  const std::string text = CodesToText(TextToCodes(model, "Lx(1,2)"));
  EXPECT_EQ(ToAnsi(editor.EditPref->toPlainText()), text);
  EXPECT_EQ(dm.TablaProf.FieldByName("PREF").AsString(), text);
  EXPECT_EQ(std::string(Teacher(0).PREF), TextToCodes(model, text));
  EXPECT_TRUE(model.DataModified);
  // The cell the condition covers shows the condition's code. A code typed on it then goes only to
  // the stored grid, while the shown grid keeps the condition's code.
  const int covered = PreferenceGrid::CellIndex(model, 1, 0);
  EXPECT_EQ(editor.Grid().Shown()[static_cast<std::size_t>(covered)], 'x');
  editor.SetCurrentCell(1, 0);
  editor.TypeKey(QLatin1Char('p'));
  EXPECT_EQ(editor.Grid().Shown()[static_cast<std::size_t>(covered)], 'x');
  EXPECT_EQ(editor.Grid().Stored()[static_cast<std::size_t>(covered)], '.');
}

// Cutting empties both the grid and the condition of ANA and enables Paste. The write-back happens
// only when the editor loses the activation, so the row is checked after FormDeactivate.
TEST_F(PrefEditorTest, CutOnOneTeacherAndPasteOnAnother) {
  TFormPref editor(host);
  ASSERT_TRUE(OnTeacher("ANA"));
  dm.TablaProf.Edit();
  std::string grid(60, '.');
  grid[0] = 'z';
  dm.TablaProf.FieldByName("CUAD1").SetAsString(grid);
  dm.TablaProf.FieldByName("PREF").SetAsString("p(1,2)");
  ASSERT_TRUE(dm.TablaProf.Post());
  LoadCurrentTeacher(editor);
  EXPECT_FALSE(editor.BPegar->isEnabled());
  editor.BCortarClick();
  EXPECT_TRUE(editor.BPegar->isEnabled());
  editor.FormDeactivate();  // the editor loses the activation
  EXPECT_EQ(dm.TablaProf.FieldByName("CUAD1").AsString(), std::string(60, '.'));
  EXPECT_EQ(dm.TablaProf.FieldByName("PREF").AsString(), "");

  ASSERT_TRUE(OnTeacher("LUIS"));
  LoadCurrentTeacher(editor);
  editor.BPegarClick();
  editor.FormDeactivate();
  EXPECT_EQ(dm.TablaProf.FieldByName("CUAD1").AsString(), grid);
  EXPECT_EQ(dm.TablaProf.FieldByName("PREF").AsString(), CodesToText(TextToCodes(model, "p(1,2)")));
  EXPECT_EQ(Teacher(1).grid[0], 'z');
  EXPECT_EQ(Teacher(0).grid[0], '.');
}

// The table has moved to LUIS before the editor writes back. The row under the cursor is left
// alone, but the model's record for the teacher that was loaded still gets the typed code.
TEST_F(PrefEditorTest, NoRowOfAnotherRecordIsWritten) {
  TFormPref editor(host);
  ASSERT_TRUE(OnTeacher("ANA"));
  LoadCurrentTeacher(editor);
  editor.SetCurrentCell(0, 0);
  editor.TypeKey(QLatin1Char('z'));
  // The frame moved on before the editor wrote back.
  ASSERT_TRUE(OnTeacher("LUIS"));
  editor.gridPrefExit();
  EXPECT_EQ(dm.TablaProf.FieldByName("CUAD1").AsString(), std::string(60, '.'));
  EXPECT_EQ(Teacher(0).grid[0], 'z');  // the model's record still gets its grid
  EXPECT_EQ(Teacher(1).grid[0], '.');
}

// An assignment's shown grid merges in its teacher's grid, so ANA's mark at index 4 appears there.
// Typing on a cell already covered that way leaves index 0 and the modified flag as they were. The
// condition text is stored in the assignment table's PREF field and in the model's assignment.
TEST_F(PrefEditorTest, AnAssignmentShowsItsMergedGridAndStoresItsText) {
  const int a = school.Assign("MAT", "1A", "ANA", "A1", "3", "111");
  model.Teachers[0].grid[4] = 'x';
  ASSERT_TRUE(dm.TablaAsig.Append());
  dm.TablaAsig.FieldByName("ASIG").SetAsString("MAT");
  ASSERT_TRUE(dm.TablaAsig.Post());
  TFormPref editor(host);
  editor.Load(PrefAssignment, "MAT", "", "", a);
  editor.Reload();
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Preferencias: MAT"));
  EXPECT_EQ(editor.Grid().Shown()[4], 'x');
  model.DataModified = false;
  editor.SetCurrentCell(2, 0);
  editor.TypeKey(QLatin1Char('x'));
  EXPECT_EQ(editor.Grid().Shown()[4], 'x');
  EXPECT_EQ(editor.Grid().Shown()[0], '.');
  EXPECT_FALSE(model.DataModified);
  EXPECT_NE(editor.stRecuento->text().indexOf(QStringLiteral("Tot:3 Real:3 Disp:")), -1) << editor.stRecuento->text().toStdString();

  editor.EditPref->setPlainText(QStringLiteral("x(1,2)"));
  editor.EditPrefExit();
  EXPECT_EQ(dm.TablaAsig.FieldByName("PREF").AsString(), CodesToText(TextToCodes(model, "x(1,2)")));
  EXPECT_EQ(std::string(model.Assignments[static_cast<std::size_t>(a)].PREF), TextToCodes(model, "x(1,2)"));
  EXPECT_TRUE(model.DataModified);
}

// The model has 6 rows, one for each hour, and 14 columns, two for each of seven days. The
// vertical header counts hours from 1. An accepted code paints its cell, a hidden half-hour column
// shows grey, a refused text beeps once, and days outside the week cannot be selected.
TEST_F(PrefEditorTest, TheGridModelShowsCodesColoursAndRefusesOtherTexts) {
  TFormPref editor(host);
  ASSERT_TRUE(OnTeacher("ANA"));
  LoadCurrentTeacher(editor);
  QAbstractItemModel* grid = editor.gridPref->model();
  EXPECT_EQ(grid->rowCount(), 6);
  EXPECT_EQ(grid->columnCount(), 14);
  EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), QStringLiteral("M"));
  EXPECT_EQ(grid->headerData(3, Qt::Vertical).toInt(), 4);
  EXPECT_TRUE(grid->setData(grid->index(0, 0), QStringLiteral("o")));
  EXPECT_EQ(grid->data(grid->index(0, 0)).toString(), QStringLiteral("o"));
  EXPECT_EQ(grid->data(grid->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 0x80));
  EXPECT_EQ(grid->data(grid->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_FALSE(grid->setData(grid->index(0, 0), QStringLiteral("q")));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(grid->flags(grid->index(0, 12)), Qt::NoItemFlags);  // the sixth day of a five-day week
}

TEST_F(PrefEditorTest, ClosingClearsTheWishAndTheWindowIsPlacedNearTheDataFrame) {
  struct Case {
    std::array<int, 4> remembered;
    QPoint placed;
  };
  const QRect frame(20, 30, 600, 400);
  const QSize client(1000, 700);
  // Each case places the window from the remembered rectangle and writes the placed corner back
  // into its first two entries. A remembered window that fits inside the client area keeps its
  // corner.
  for (const Case& c : {Case{{0, 0, 0, 0}, {845, 100}}, Case{{300, 200, 480, 500}, {300, 200}},
                        Case{{300, 690, 480, 900}, {300, 100}}, Case{{900, 50, 990, 300}, {825, 50}}}) {
    std::array<int, 4> rect = c.remembered;
    EXPECT_EQ(PlaceOnLayout(rect, frame, client), c.placed);
    EXPECT_EQ(rect[0], c.placed.x());
    EXPECT_EQ(rect[1], c.placed.y());
  }
  std::array<int, 4> offScreen{990, 40, 1100, 300};
  // At show time a window that would reach past the client's right edge is moved to another x and
  // keeps its y.
  EXPECT_EQ(PlaceOnShow(offScreen, frame, client), QPoint(630, 40));

  TFormPref editor(host);
  editor.show();
  // Closing a shown editor tells the host once and hides the window.
  editor.close();
  EXPECT_EQ(host.closed, 1);
  EXPECT_FALSE(editor.isVisible());
}

}  // namespace
}  // namespace vestrado::test
