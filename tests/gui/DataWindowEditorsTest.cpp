// The data window's links to its other dialogs in the running program: the
// floating preference editor following the current record, the jump from a
// finding to its cell, the bulk-entry wizards, the colour dialog and the
// template manager of the main menu.
#include <QAbstractButton>
#include <QAction>
#include <QSpinBox>
#include <algorithm>

#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/Planti.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

// Fixture for these tests: AppShellTest with helpers that open a school in the data window, fetch
// a grid by its object name and make a row of it current.
class DataWindowEditorsTest : public AppShellTest {
 protected:
  // The file dialog's answer is queued before FileOpen because the open command takes the path
  // from that queue.
  TMarcoDatos& OpenSchool() {
    const std::string path = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(path)};
    window.FileOpen();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }
  // Assumes a data window is open: both the window and the named grid are dereferenced without a
  // check.
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  // Making a grid row current is what side editors such as the preference editor follow; the
  // column defaults to 0.
  void MoveTo(const char* grid, int row, int column = 0) {
    DataGrid& g = Grid(grid);
    g.setCurrentIndex(g.Model()->index(row, column));
  }
};

TEST_F(DataWindowEditorsTest, ThePreferenceEditorFollowsTheTeacherAndWritesItsGridIntoTheModel) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Teachers);
  ASSERT_NE(frame.FormPref(), nullptr);
  TFormPref& editor = *frame.FormPref();
  EXPECT_TRUE(editor.isVisible());
  MoveTo("DBGridProf", 0);
  // Kind 'p' marks a teacher grid, and its ABREV must match the current teacher row.
  EXPECT_EQ(editor.Grid().Kind(), 'p');
  EXPECT_EQ(editor.Grid().Abrev(), Grid("DBGridProf").Model()->CellText(0, "ABREV"));
  MoveTo("DBGridProf", 1);
  const std::string code = Grid("DBGridProf").Model()->CellText(1, "ABREV");
  EXPECT_EQ(editor.Grid().Abrev(), code);

  // A forbidden hour typed into the grid reaches that teacher of the model.
  auto forbidden = [this](const std::string& abrev) {
    // Looks only at the first TeacherCount teachers; a code not found among them counts as having
    // no forbidden hour.
    for (int i = 0; i < model.TeacherCount; ++i) {
      const auto& t = model.Teachers[static_cast<std::size_t>(i)];
      if (abrev == t.ABREV) return std::find(t.grid.begin(), t.grid.end(), 'x') != t.grid.end();
    }
    return false;
  };
  ASSERT_FALSE(forbidden(code));
  // Types 'x' into editor cell (0,1); the test expects it in the model only after gridPrefExit,
  // then also in that row's CUAD1 column.
  editor.SetCurrentCell(0, 1);
  editor.TypeKey(QLatin1Char('x'));
  editor.gridPrefExit();
  EXPECT_TRUE(forbidden(code));
  EXPECT_EQ(Grid("DBGridProf").Model()->CellText(1, "CUAD1").find('x') != std::string::npos, true);

  // The toggle hides it; the subject names never show it.
  frame.MPreferenciasClick();
  EXPECT_FALSE(editor.isVisible());
  frame.MPreferenciasClick();
  EXPECT_TRUE(editor.isVisible());
  frame.ShowTab(DataTab::SubjectNames);
  EXPECT_FALSE(editor.isVisible());
}

TEST_F(DataWindowEditorsTest, ADoubleClickOnAFindingSelectsTheFaultyCell) {
  TMarcoDatos& frame = OpenSchool();
  struct Case {
    DataTab page;
    const char* grid;
    const char* field;
    const char* value;
    const char* table;
  };
  // The finding names its field by the validation's own numbers: the jump
  // lands on that field, whatever its place in the table.
  const Case cases[] = {
      {DataTab::SubjectNames, "DBGridNomAsg", "POND", "9", "NOMASG"},
      {DataTab::Assignments, "DBGridAsig", "NHORAS", "0", "ASIG"},
      {DataTab::Assignments, "DBGridAsig", "TIPO", "X", "ASIG"},
  };
  // Each case makes row 0 invalid, commits by showing the teachers page, selects the second row of
  // the findings, double-clicks it and checks the jump, then restores row 0 so that the next case
  // starts with no error of its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    frame.ShowTab(c.page);
    DbfTableModel& rows = *Grid(c.grid).Model();
    // The original text is kept for the restore at the end of the case.
    const std::string before = rows.CellText(0, c.field);
    ASSERT_TRUE(rows.setData(rows.index(0, rows.ColumnOf(c.field)), QString::fromLatin1(c.value)));
    // Showing another page is the commit point that runs the checks and fills the findings.
    frame.ShowTab(DataTab::Teachers);
    ASSERT_TRUE(model.ErrorsPresent);
    DbfTableModel& errors = *Grid("gridErrores").Model();
    ASSERT_GE(errors.rowCount(), 2);
    // The finding is read through the data module's table, so the grid's current row is expected
    // to be that table's current record.
    errors.SetCurrentRow(1);
    dbf::Table& findings = services.Data()->TablaErrores;
    ASSERT_EQ(findings.FieldByName("TABLA").AsString(), c.table);
    frame.gridErroresDblClick();
    EXPECT_EQ(frame.ActiveTab(), c.page);
    const QModelIndex at = Grid(c.grid).currentIndex();
    EXPECT_EQ(at.row(), 0);
    EXPECT_EQ(rows.FieldName(at.column()), c.field);
    EXPECT_TRUE(model.ErrorsPresent) << "the jump keeps the findings";
    EXPECT_GE(errors.rowCount(), 2);
    // Mended for the next case.
    ASSERT_TRUE(rows.setData(rows.index(0, rows.ColumnOf(c.field)), QString::fromStdString(before)));
    frame.ShowTab(DataTab::Teachers);
  }
}

TEST_F(DataWindowEditorsTest, TheTeacherWizardAddsTeachersThatReachTheModel) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Teachers);
  const int before = model.TeacherCount;
  // Cleared first, so the later assertion proves that the wizard set it.
  model.DataModified = false;
  // RunDialog is replaced by a lambda that drives the wizard instead of running it modally: two
  // teachers, add the block, OK, and return the wizard's own result.
  frame.RunDialog = [](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirProfes&>(dialog);
    wizard.EdNumProf()->setValue(2);
    wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
    wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    return wizard.result();
  };
  frame.BAnadirProfesClick();
  // With the three teachers of COLEGIO.DAT, the count becomes 5, and the grid shows the same 5
  // rows.
  EXPECT_EQ(model.TeacherCount, before + 2);
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(Grid("DBGridProf").Model()->rowCount(), before + 2);

  // A cancelled wizard still marks the data and commits.
  model.DataModified = false;
  // The rooms wizard is cancelled, yet DataModified is still expected, and the teacher count stays
  // at before + 2.
  frame.RunDialog = [](QDialog&) { return TFormColor::ResultCancel; };
  frame.BAnadirAulasClick();
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(model.TeacherCount, before + 2);
}

TEST_F(DataWindowEditorsTest, AChosenColourReachesTheSubjectAndACancelledOneChangesNothing) {
  TMarcoDatos& frame = OpenSchool();
  // -1 is a sentinel; a different value afterwards shows that the dialog ran and was given a
  // preset colour.
  int preset = -1;
  frame.RunDialog = [&preset](QDialog& dialog) {
    auto& colours = dynamic_cast<TFormColor&>(dialog);
    preset = colours.ColorFondo;
    // Each field the dialog returns lands in subject 0: COLORFONDO, COLORFUENT and ESTILOFOND.
    colours.ColorFondo = 0x0000FF;
    colours.ColorLetra = 0x00FF00;
    colours.EstiloFondo = 2;
    return TFormColor::ResultOk;
  };
  frame.BColorAsigClick();
  EXPECT_NE(preset, -1);
  EXPECT_EQ(model.SubjectNames[0].COLORFONDO, 0x0000FF);
  EXPECT_EQ(model.SubjectNames[0].COLORFUENT, 0x00FF00);
  EXPECT_EQ(model.SubjectNames[0].ESTILOFOND, 2);

  // On cancel, the colour changed in the dialog must be dropped, so COLORFONDO keeps 0x0000FF from
  // the first run.
  frame.RunDialog = [](QDialog& dialog) {
    dynamic_cast<TFormColor&>(dialog).ColorFondo = 0x123456;
    return TFormColor::ResultCancel;
  };
  frame.BColorAsigClick();
  EXPECT_EQ(model.SubjectNames[0].COLORFONDO, 0x0000FF);
}

TEST_F(DataWindowEditorsTest, TheTemplateManagerAndThePreferenceButtonAreRouted) {
  TMainForm& window = StartForm();
  bool opened = false;
  // The runner only records whether the dialog it was handed is a TMarcoPlanti.
  window.SetModalRunner([&opened](QDialog& dialog) {
    opened = dynamic_cast<TMarcoPlanti*>(&dialog) != nullptr;
    return 0;
  });
  for (const char* name : {"MConfigurarPlantillas", "MConfigurarplantillas0"}) {
    // Reset on each pass, so one action's result cannot stand in for the next.
    opened = false;
    ASSERT_TRUE(window.IsRouted(QString::fromLatin1(name))) << name;
    window.Action(QString::fromLatin1(name))->trigger();
    EXPECT_TRUE(opened) << name;
  }
  EXPECT_TRUE(window.IsRouted(QStringLiteral("SpeedButtonPref")));
}

}  // namespace
}  // namespace vestrado::test

namespace vestrado::test {
namespace {

TEST_F(DataWindowEditorsTest, SortingTeachersReordersTheModelUnlessASolutionExists) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Teachers);
  auto codes = [this] {
    std::vector<std::string> out;
    for (int i = 0; i < model.TeacherCount; ++i) out.push_back(model.Teachers[static_cast<std::size_t>(i)].ABREV);
    return out;
  };
  auto names = [this] {
    std::vector<std::string> out;
    for (int i = 0; i < model.TeacherCount; ++i) out.push_back(model.Teachers[static_cast<std::size_t>(i)].name);
    return out;
  };
  // Names that sort against the codes' order.
  DbfTableModel& grid = *Grid("DBGridProf").Model();
  const std::vector<std::string> before = codes();
  ASSERT_EQ(before.size(), 3u);
  // Gives each row the name 'C' minus its code's index in model order: codes ANA, LUIS, PEP (index
  // 0, 1, 2) get C, B, A, so name order is the reverse of code order.
  for (int r = 0; r < 3; ++r) {
    const std::string code = grid.CellText(r, "ABREV");
    const auto at = std::find(before.begin(), before.end(), code) - before.begin();
    ASSERT_TRUE(grid.setData(grid.index(r, grid.ColumnOf("NOMBRE")), QString(QChar('C' - static_cast<int>(at)))));
  }
  // After this call the model is expected in name order: codes reversed, names A, B, C.
  frame.BOrdenarProfClick(3);
  std::vector<std::string> reversed(before.rbegin(), before.rend());
  EXPECT_EQ(codes(), reversed);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(grid.CellText(0, "NOMBRE"), "A") << "the table shows the new stored order";
  EXPECT_TRUE(frame.PreferenceEditorWanted());

  model.SolutionExists = true;
  // Messages are cleared so that exactly one refusal can be counted.
  ui.messages.clear();
  frame.BOrdenarProfClick(2);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No se puede reordenar mientras haya una soluci\xF3n abierta");
  // The refused call leaves the order of the first sort in place.
  EXPECT_EQ(codes(), reversed);
}

}  // namespace
}  // namespace vestrado::test
