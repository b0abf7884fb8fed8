// The data window's edit commands through the row deposit, the filter of the
// assignments and the find and replace dialog, in the running program over
// a small school opened from its data file.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/RowDeposit.h"
#include "tests/gui/AppShellFixture.h"

namespace vestrado::test {
namespace {

class DataEditCommandsTest : public AppShellTest {
 protected:
  TMarcoDatos& OpenSchool() {
    const std::string path = WriteSchool("COLEGIO.DAT");
    TMainForm& window = StartForm();
    dialogs.answers = {QString::fromStdString(path)};
    window.FileOpen();
    EXPECT_NE(window.MarcoDatos(), nullptr);
    return *window.MarcoDatos();
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  DbfTableModel& Rows(const char* name) { return *Grid(name).Model(); }
  std::vector<std::string> Cells(const char* grid, const char* field) {
    std::vector<std::string> cells;
    for (int r = 0; r < Rows(grid).rowCount(); ++r) cells.push_back(Rows(grid).CellText(r, field));
    return cells;
  }
  void Select(const char* grid, std::initializer_list<int> rows) {
    Grid(grid).ClearRowSelection();
    for (int r : rows) Grid(grid).SelectRow(r, true);
  }
  bool Type(const char* grid, int row, const char* field, const char* text) {
    DbfTableModel& g = Rows(grid);
    return g.setData(g.index(row, g.ColumnOf(field)), QString::fromLatin1(text));
  }
};

TEST_F(DataEditCommandsTest, CopyPasteCutDeleteReachTheTableAndTheModelAfterTheCommit) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  ASSERT_EQ(Rows("DBGridAsig").rowCount(), 1);
  model.DataModified = false;

  // Copy keeps the selection and marks nothing; each Pegar inserts the deposit again.
  Select("DBGridAsig", {0});
  frame.CopySelectedRows();
  EXPECT_FALSE(model.DataModified);
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MPegar")));
  frame.PasteRows();
  frame.PasteRows();
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(Cells("DBGridAsig", "PROF"), (std::vector<std::string>{"ANA", "ANA", "ANA"}));
  // Pasted rows take the number of the row that was current.
  EXPECT_EQ(Cells("DBGridAsig", "N"), (std::vector<std::string>{"1", "1", "1"}));
  ASSERT_TRUE(Type("DBGridAsig", 1, "PROF", "LUIS"));
  ASSERT_TRUE(Type("DBGridAsig", 2, "PROF", "PEP"));

  // Cut takes the selected rows into the deposit; Pegar brings them back.
  Select("DBGridAsig", {1, 2});
  frame.CutSelectedRows();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 1);
  EXPECT_EQ(frame.Deposit()->RowCount(), 2);
  EXPECT_TRUE(Grid("DBGridAsig").SelectedRows().empty());
  EXPECT_FALSE(form->ItemStateEnabled(QStringLiteral("MCortar")));
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MPegar")));
  frame.PasteRows();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 3);

  // Borrar with nothing selected deletes nothing; with a row, that row.
  Grid("DBGridAsig").ClearRowSelection();
  frame.DeleteSelectedRows();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 3);
  const auto profs = Cells("DBGridAsig", "PROF");
  const int pep = static_cast<int>(std::find(profs.begin(), profs.end(), "PEP") - profs.begin());
  Select("DBGridAsig", {pep});
  frame.DeleteSelectedRows();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 2);
  EXPECT_FALSE(form->ItemStateEnabled(QStringLiteral("MPegar")));

  // Leaving the page commits the rows into the model.
  frame.ShowTab(DataTab::SubjectNames);
  ASSERT_EQ(model.AssignmentCount, 2);
  std::vector<std::string> committed;
  for (int i = 0; i < model.AssignmentCount; ++i) committed.push_back(model.Assignments[i].PROF);
  std::sort(committed.begin(), committed.end());
  EXPECT_EQ(committed, (std::vector<std::string>{"ANA", "LUIS"}));
}

TEST_F(DataEditCommandsTest, SuppressedRowsComeBackAndADepositOfAnotherShapeIsRefused) {
  TMarcoDatos& frame = OpenSchool();
  // A subject name copied cannot be pasted among the assignments.
  Select("DBGridNomAsg", {0});
  frame.CopySelectedRows();
  frame.ShowTab(DataTab::Assignments);
  EXPECT_TRUE(frame.DepositDiffers());
  frame.PasteRows();
  frame.RecoverRow();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 1);

  // Suprimir línea takes the current row; Recuperar línea brings it back each time.
  frame.SuppressRow();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 0);
  EXPECT_TRUE(form->ItemStateEnabled(QStringLiteral("MRecuperarLinea")));
  frame.RecoverRow();
  frame.RecoverRow();
  EXPECT_EQ(Cells("DBGridAsig", "ASIG"), (std::vector<std::string>{"MAT", "MAT"}));
  // Every command on an empty set switches the edit items off.
  Select("DBGridAsig", {0, 1});
  frame.DeleteSelectedRows();
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 0);
  for (const char* item : {"MCortar", "MCopiar", "MPegar", "MBorrar", "MSuprimirLinea", "MBuscar", "SpeedButtonFiltro"}) {
    EXPECT_FALSE(form->ItemStateEnabled(QString::fromLatin1(item))) << item;
  }
  frame.ShowTab(DataTab::SubjectNames);
  EXPECT_EQ(model.AssignmentCount, 0);

  // Insertar línea on the crosstab page does nothing.
  frame.ShowTab(DataTab::Crosstab);
  dbf::Table& asig = services.Data()->TablaAsig;
  const int before = asig.RecordCount();
  frame.InsertRow();
  EXPECT_EQ(asig.RecordCount(), before);
}

TEST_F(DataEditCommandsTest, TheFilterShowsOnlyMatchingAssignmentsAndItsClearingRenumbers) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  Select("DBGridAsig", {0});
  frame.CopySelectedRows();
  frame.PasteRows();
  frame.PasteRows();
  ASSERT_TRUE(Type("DBGridAsig", 1, "PROF", "LUIS"));
  ASSERT_TRUE(Type("DBGridAsig", 2, "PROF", "PEP"));

  // The dialog's rows turn into criteria; empty values are none.
  AssignmentFilterDialog dialog({{"N", QStringLiteral("N")}, {"ASIG", QStringLiteral("Asig.")},
                                 {"PROF", QStringLiteral("Prof.")}},
                                {});
  EXPECT_EQ(dialog.FieldBox(0)->currentText(), QStringLiteral("Asig."));
  dialog.FieldBox(1)->setCurrentText(QStringLiteral("Prof."));
  dialog.ValueEdit(1)->setText(QStringLiteral("lu"));
  dialog.FieldBox(2)->setCurrentText(QStringLiteral("Prof."));
  dialog.ValueEdit(2)->setText(QStringLiteral("PE"));
  dialog.OrButton()->setChecked(true);
  const AssignmentFilter filter = dialog.Filter();
  ASSERT_EQ(filter.criteria.size(), 2u);
  EXPECT_TRUE(filter.anyOf);

  frame.ApplyAssignmentFilter(filter);
  auto shown = Cells("DBGridAsig", "PROF");
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"LUIS", "PEP"}));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text, "Filtro activado");
  // Both criteria joined with "and": none has both.
  frame.ApplyAssignmentFilter({filter.criteria, false});
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 0);

  frame.ApplyAssignmentFilter({});
  EXPECT_EQ(ui.messages.back().text, "Filtro desactivado");
  EXPECT_EQ(Rows("DBGridAsig").rowCount(), 3);
  EXPECT_EQ(Cells("DBGridAsig", "N"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DataEditCommandsTest, TheFindDialogComparesAsItsBoxesSayAndIsQuietWithoutAGrid) {
  TMarcoDatos& frame = OpenSchool();
  frame.ShowTab(DataTab::Assignments);
  Select("DBGridAsig", {0});
  frame.CopySelectedRows();
  frame.PasteRows();
  frame.PasteRows();
  ASSERT_TRUE(Type("DBGridAsig", 1, "PROF", "LUIS"));
  ASSERT_TRUE(Type("DBGridAsig", 2, "PROF", "PEP"));
  DataGrid& grid = Grid("DBGridAsig");
  DbfTableModel& rows = Rows("DBGridAsig");
  const int prof = rows.ColumnOf("PROF");
  rows.SetCurrentRow(0);
  grid.setCurrentIndex(rows.index(0, prof));
  frame.MBuscarClick();
  TFormBuscar* find = frame.FormBuscar();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(find->isVisible());
  EXPECT_TRUE(find->windowTitle().startsWith(QStringLiteral("Buscar "))) << find->windowTitle().toStdString();

  // The comparison: case ignored while its box is checked, the whole value with the other.
  EXPECT_TRUE(find->Matches("MANANA", "ana"));
  find->CBMayoMin()->setChecked(false);
  EXPECT_FALSE(find->Matches("MANANA", "ana"));
  find->CBPalabraCompleta()->setChecked(true);
  EXPECT_FALSE(find->Matches("MATE", "MAT"));
  EXPECT_TRUE(find->Matches("", ""));
  find->CBPalabraCompleta()->setChecked(false);
  EXPECT_FALSE(find->Matches("", ""));

  // On the crosstab page the buttons do nothing and say nothing.
  frame.ShowTab(DataTab::Crosstab);
  const std::size_t before = ui.messages.size();
  find->BBuscaClick();
  EXPECT_EQ(ui.messages.size(), before);
}

}  // namespace
}  // namespace vestrado::test
