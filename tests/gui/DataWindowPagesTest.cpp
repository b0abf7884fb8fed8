// The data window's pages as a user meets them in the running program:
// each control is found by its name in the main window's data window and
// clicked or typed into, and the model, the tables or the preview show
// what followed.
#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/model/Crosstab.h"
#include "core/reports/ReportDocument.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/ColorDialog.h"
#include "gui/dataentry/CrosstabPage.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/ConnectionDistributionGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/PrefEditor.h"
#include "gui/solution/SolutionFrame.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado::test {
namespace {

class DataWindowPagesTest : public DataWindowTest {
 protected:
  // Three teachers, three groups, two subjects, one plain assignment and the
  // three members of flexible connection 8; LUIS teaches in a pool.
  std::string WriteConnectedSchool() {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6);
    b.Subject("MAT");
    b.Subject("LEN");
    b.Group("1A");
    b.Group("1B");
    b.Group("1C");
    b.Teacher("ANA");
    b.Teacher("LUIS");
    b.Teacher("PEP");
    b.Room("A1");
    b.Assign("MAT", "1A", "ANA", "A1", "2", "11");
    b.ConnectFlexible(b.Assign("LEN", "1A", "LUIS", "", "2", "2"), 8, 1, "2");
    b.ConnectFlexible(b.Assign("LEN", "1B", "PEP", "", "1", "1"), 8, 2, "1");
    b.ConnectFlexible(b.Assign("MAT", "1C", "ANA", "", "1", "1"), 8, 3, "1");
    b.Pool("LEN", "", "", {{"LUIS", 2}});
    school.DataLoaded = true;
    const std::string path = (folder / "CONEX.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(WriteDataFile(school, silent, path));
    return path;
  }
  TMarcoDatos& Open(const std::string& path) {
    TMarcoDatos& frame = OpenDataWindow(path);
    form->SetPreviewRunner([this](const ReportDocument& document, const ReportFonts&) { previews.push_back(document); });
    form->SetModalRunner([](QDialog&) { return 1; });
    return frame;
  }
  // Types a text into an editor and leaves it with Return.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::vector<std::string> TeacherCodes() const {
    std::vector<std::string> codes;
    for (int i = 0; i < model.TeacherCount; ++i) codes.emplace_back(FieldText(model.Teachers[static_cast<std::size_t>(i)].ABREV));
    return codes;
  }
  std::vector<ReportDocument> previews;
};

TEST_F(DataWindowPagesTest, TeacherSideWizardEditorsNavigatorAndSort) {
  TMarcoDatos& frame = Open(WriteSchool("COLEGIO.DAT"));
  Page("TabProfes");
  // Three teachers through the wizard.
  frame.RunDialog = [](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirProfes&>(dialog);
    wizard.EdNumProf()->setValue(3);
    wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
    wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    return wizard.result();
  };
  Find("BAnadirProfes")->click();
  ASSERT_EQ(model.TeacherCount, 6);

  // The navigator moves the record editors along the list.
  DataGrid& list = *frame.Grid(QStringLiteral("DBGridProf"));
  Find("wwDBNavigator1First")->click();
  QLineEdit* abrev = Find<QLineEdit>("wwDBEditAbrevProf");
  EXPECT_EQ(abrev->text().toStdString(), list.Model()->CellText(0, "ABREV"));
  Find("wwDBNavigator1Next")->click();
  EXPECT_EQ(list.Model()->CurrentRow(), 1);
  EXPECT_EQ(abrev->text().toStdString(), list.Model()->CellText(1, "ABREV"));

  // A code another teacher has is warned about once.
  ui.messages.clear();
  Type(abrev, QString::fromStdString(list.Model()->CellText(0, "ABREV")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Este profesor ya existe.");
  Type(abrev, QStringLiteral("ZOE"));
  const int zoe = list.Model()->CurrentRow();
  EXPECT_EQ(list.Model()->CellText(zoe, "ABREV"), "ZOE");
  EXPECT_EQ(abrev->text(), QStringLiteral("ZOE"));
  EXPECT_EQ(ui.messages.size(), 1u);

  // A new department joins the departments table, once.
  QComboBox* depart = Find<QComboBox>("wwDBLookupDepartProf");
  Type(depart->lineEdit(), QStringLiteral("MUSICA"));
  Type(depart->lineEdit(), QStringLiteral("MUSICA"));
  const std::vector<std::string> departments = Column(services.Data()->TablaDepart, "DEP");
  EXPECT_EQ(std::count(departments.begin(), departments.end(), "MUSICA"), 1);
  EXPECT_EQ(list.Model()->CellText(list.Model()->CurrentRow(), "DEPART"), "MUSICA");
  EXPECT_EQ(list.Model()->CellText(list.Model()->CurrentRow(), "ABREV"), "ZOE");

  // Insert adds a row and puts the focus on the code's editor.
  const int rows = list.Model()->rowCount();
  Find("wwDBNavigator1Insert")->click();
  EXPECT_EQ(list.Model()->rowCount(), rows + 1);
  EXPECT_EQ(frame.focusWidget(), abrev);

  // The sort buttons reorder the model; with a solution they are off.
  Find("wwDBNavigator1Delete")->click();  // the question is answered Yes
  Find("BAbrevProf")->click();
  std::vector<std::string> sorted = TeacherCodes();
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  model.SolutionExists = true;
  frame.FormActivate();
  EXPECT_FALSE(Find("BNumProf")->isEnabled());
  EXPECT_FALSE(Find("BAnadirProfes")->isEnabled()) << "a wizard would add to what the solution refers to";
  EXPECT_FALSE(Find<QWidget>("wwDBNavigator1Insert")->isVisible());
  EXPECT_FALSE(Find<QWidget>("wwDBEditAbrevProf")->isEnabled());
}

TEST_F(DataWindowPagesTest, GroupAndRoomSidesReachTheirWizardsAndNavigators) {
  TMarcoDatos& frame = Open(WriteSchool("COLEGIO.DAT"));
  std::vector<std::string> opened;
  frame.RunDialog = [&opened](QDialog& dialog) {
    opened.push_back(dialog.metaObject()->className());
    return TFormColor::ResultCancel;
  };
  // A cancelled wizard still marks the data and commits.
  const std::pair<const char*, const char*> sides[] = {{"TabGrupos", "BAnadirGrupo"}, {"TabAulas", "BAnadirAulas"}};
  for (const auto& [page, button] : sides) {
    Page(page);
    model.DataModified = false;
    Find(button)->click();
    EXPECT_TRUE(model.DataModified) << button;
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"vestrado::TFormAnadirGrupo", "vestrado::TFormAnadirAulas"}));

  // The groups' navigator inserts a row; its editors follow the list.
  Page("TabGrupos");
  DataGrid& groups = *frame.Grid(QStringLiteral("DBGridGrup"));
  const int rows = groups.Model()->rowCount();
  Find("wwNavButton7")->click();
  EXPECT_EQ(groups.Model()->rowCount(), rows + 1);
  Find("wwDBNavigator2Last")->click();
  EXPECT_EQ(Find<QLineEdit>("wwDBEditAbrevGrup")->text().toStdString(),
            groups.Model()->CellText(groups.Model()->rowCount() - 1, "ABREV"));
  // Rooms: a code typed twice is warned about.
  Page("TabAulas");
  DataGrid& rooms = *frame.Grid(QStringLiteral("DBGridAula"));
  Find("wwNavButton21")->click();
  ui.messages.clear();
  Type(Find<QLineEdit>("wwDBEditAbrevAula"), QStringLiteral("A1"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Este aula ya existe.");
  EXPECT_EQ(rooms.Model()->rowCount(), 2);
}

TEST_F(DataWindowPagesTest, PoolLinesColourButtonsAndTheSessionDistribution) {
  TMarcoDatos& frame = Open(WriteConnectedSchool());
  // The subject colour: the samples show it, the model keeps it.
  frame.RunDialog = [](QDialog& dialog) {
    auto& colours = dynamic_cast<TFormColor&>(dialog);
    colours.ColorFondo = 0x0000FF;
    colours.ColorLetra = 0x00FF00;
    colours.EstiloFondo = 4;
    return TFormColor::ResultOk;
  };
  Page("TabNomAsg");
  Find("BColorAsig")->click();
  EXPECT_EQ(model.SubjectNames[0].COLORFONDO, 0x0000FF);
  auto* styled = Find<ColourSample>("ShapeMuestra");
  EXPECT_EQ(styled->BrushColour(), QColor(255, 0, 0));
  EXPECT_EQ(styled->Style(), Qt::FDiagPattern);
  EXPECT_EQ(Find<ColourSample>("ShapeMuestraSolido")->Style(), Qt::SolidPattern);
  // The weight's spin box writes the current subject's row.
  DataGrid& names = *frame.Grid(QStringLiteral("DBGridNomAsg"));
  names.setCurrentIndex(names.Model()->index(1, 1));
  auto* weight = Find<QSpinBox>("wwDBSpinEditPond");
  EXPECT_EQ(weight->value(), std::atoi(names.Model()->CellText(1, "POND").c_str()));
  weight->stepUp();
  EXPECT_EQ(names.Model()->CellText(1, "POND"), std::to_string(weight->value()));
  EXPECT_GE(weight->value(), 2);

  // The teacher's pool lines.
  Page("TabProfes");
  DataGrid& teachers = *frame.Grid(QStringLiteral("DBGridProf"));
  const int luis = [&] {
    for (int r = 0; r < teachers.Model()->rowCount(); ++r) {
      if (teachers.Model()->CellText(r, "ABREV") == "LUIS") return r;
    }
    return -1;
  }();
  ASSERT_GE(luis, 0);
  teachers.setCurrentIndex(teachers.Model()->index(luis, 1));
  auto* pools = Find<QListWidget>("LBAsigProf");
  ASSERT_EQ(pools->count(), 1);
  EXPECT_TRUE(pools->item(0)->text().startsWith(QStringLiteral("2 grups de LEN niv")));

  // The connection page: its colour marks the data modified.
  Page("TabAsig");
  Page("TabConex");
  DataGrid& connections = *frame.Grid(QStringLiteral("DBGridConexList"));
  ASSERT_GE(connections.Model()->rowCount(), 1);
  Find("wwDBNavigatorConexFirst")->click();
  EXPECT_EQ(connections.Model()->CellText(0, "ABREV"), "008");
  model.DataModified = false;
  Find("BColorConex")->click();
  EXPECT_EQ(model.Connections[8].COLORFONDO, 0x0000FF);
  EXPECT_TRUE(model.DataModified);
  EXPECT_EQ(Find<ColourSample>("ShapeMuestraConex")->BrushColour(), QColor(255, 0, 0));

  // Actualizar/Primera shows the distribution; Otra combinación steps it
  // round to the first arrangement again.
  Find("BActDistribSes")->click();
  ConnectionDistributionGrid* grid = frame.DGConex();
  ASSERT_TRUE(Find<QWidget>("Draw3D8")->isVisibleTo(&frame));
  EXPECT_EQ(grid->View().rows, model.Connections[8].rows + 1);
  ASSERT_TRUE(Find<QWidget>("BOtra")->isVisibleTo(&frame));
  auto cells = [grid] {
    std::vector<std::int32_t> out;
    for (const DistributionCell& c : grid->View().cells) out.push_back(c.colour);
    return out;
  };
  const auto first = cells();
  bool changed = false;
  int clicks = 0;
  do {
    Find("BOtra")->click();
    changed = changed || cells() != first;
  } while (cells() != first && ++clicks < 50);
  EXPECT_TRUE(changed);
  EXPECT_EQ(cells(), first);
}

TEST_F(DataWindowPagesTest, CrosstabPageEditsTheAssignmentsAndPrints) {
  TMarcoDatos& frame = Open(WriteConnectedSchool());
  Page("TabPGA");
  TCrosstabPage& page = *frame.CrosstabPage();
  CrosstabTable& table = *Find<CrosstabTable>("OvcTablePGA");
  ASSERT_EQ(table.model()->rowCount(), 3);
  ASSERT_EQ(table.model()->columnCount(), 3);
  EXPECT_EQ(table.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("ANA"));
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("MAT"));
  // Rows cannot take the kind of the columns.
  Find("BGrupFilas")->click();
  EXPECT_EQ(page.Engine().RowKind(), 'P');
  EXPECT_TRUE(Find("BProfFilas")->isChecked());

  // A press on a cell shows its assignment in the side editors.
  auto press = [&table](int row, int column) {
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
  };
  // The first click after the page shows keeps the current cell.
  press(1, 0);
  EXPECT_EQ(page.CurrentRow(), 1);
  press(1, 0);  // LUIS, 1A
  EXPECT_EQ(Find<QComboBox>("wwDBLookupComboDlgAsig2")->currentText(), QStringLiteral("LEN"));
  EXPECT_FALSE(Find<QComboBox>("wwDBLookupComboDlgProf2")->isEnabled());

  // In the empty cell LUIS x 1B a subject chosen makes a new assignment.
  press(1, 1);
  EXPECT_EQ(page.Engine().CellAssignment(2, 2), -1);
  const int before = model.AssignmentCount;
  Type(Find<QComboBox>("wwDBLookupComboDlgAsig2")->lineEdit(), QStringLiteral("MAT"));
  ASSERT_GE(page.Engine().CellAssignment(2, 2), 0);
  EXPECT_EQ(table.model()->index(1, 1).data().toString(), QStringLiteral("MAT"));
  Type(Find<QLineEdit>("EdNHoras"), QStringLiteral("3"));
  const Assignment& made = model.Assignments[static_cast<std::size_t>(page.Engine().CellAssignment(2, 2))];
  EXPECT_EQ(FieldText(made.NHORAS), "3");
  EXPECT_EQ(model.AssignmentCount, before + 1);

  // Otra Asig. on a cell of one assignment empties it, then shows it again
  // (the first click only takes the focus from the side editor).
  press(0, 0);
  press(0, 0);
  Find("BOtraAsig")->click();
  EXPECT_EQ(page.Engine().CellAssignment(1, 1), -1);
  Find("BOtraAsig")->click();
  EXPECT_GE(page.Engine().CellAssignment(1, 1), 0);

  // A drag moves ANA's MAT of 1A to PEP.
  const QPoint from = table.visualRect(table.model()->index(0, 0)).center();
  const QPoint to = table.visualRect(table.model()->index(2, 0)).center();
  QTest::mousePress(table.viewport(), Qt::LeftButton, {}, from);
  QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, to);
  EXPECT_EQ(table.model()->index(2, 0).data().toString(), QStringLiteral("MAT"));
  EXPECT_EQ(page.Engine().CellAssignment(1, 1), -1);

  // The popup's Copiar and Pegar copy a cell.
  press(2, 0);
  page.findChild<QAction*>(QStringLiteral("MCopiar0"))->trigger();
  press(0, 0);
  page.findChild<QAction*>(QStringLiteral("MPegar0"))->trigger();
  EXPECT_EQ(table.model()->index(0, 0).data().toString(), QStringLiteral("MAT"));

  // Printing the page previews the crosstab.
  previews.clear();
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].title, "Cuadro de asignaturas por profesor y grupo");

  // Leaving the page commits: the tables hold the new assignment.
  Page("TabAsig");
  const std::vector<std::string> teachers = Column(services.Data()->TablaAsig, "PROF");
  EXPECT_EQ(std::count(teachers.begin(), teachers.end(), "LUIS"), 2);
}

TEST_F(DataWindowPagesTest, PreferenceSummaryCountsAndPrints) {
  Open(WriteSchool("COLEGIO.DAT"));
  Page("TabResPref");
  EXPECT_EQ(Find<QComboBox>("wwDBLookupComboDlgProfes1")->currentText(), QStringLiteral("*"));
  Find("BPrefProf")->click();
  auto* grid = Find<QTableWidget>("SGResPref");
  ASSERT_EQ(grid->columnCount(), model.Days * 2 + 1);
  EXPECT_EQ(grid->rowCount(), model.HoursPerDay + 3);
  EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("3/0")) << "three free teachers";
  EXPECT_EQ(grid->columnWidth(2), 0);
  // One teacher by the filter.
  Find<QComboBox>("wwDBLookupComboDlgProfes1")->setEditText(QStringLiteral("ANA"));
  Find("BPrefProf")->click();
  EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("1/0"));

  previews.clear();
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].title, "Recuento de preferencias");
}

TEST_F(DataWindowPagesTest, PopupMenuAndFloatingWindowsHiddenBySolutionWindow) {
  const std::string data = WriteSchool("COLEGIO.DAT");
  TMarcoDatos& frame = Open(data);
  Page("TabNomAsg");
  auto* popup = Find<QMenu>("PopupMenu1");
  DataGrid& names = *frame.Grid(QStringLiteral("DBGridNomAsg"));
  const int rows = names.Model()->rowCount();
  popup->findChild<QAction*>(QStringLiteral("MInsertar"))->trigger();
  EXPECT_EQ(names.Model()->rowCount(), rows + 1);
  popup->findChild<QAction*>(QStringLiteral("MBuscar"))->trigger();
  ASSERT_NE(frame.FormBuscar(), nullptr);
  EXPECT_TRUE(frame.FormBuscar()->isVisible());
  // A cell change names its column in the find dialog's caption.
  names.setCurrentIndex(names.Model()->index(0, names.Model()->ColumnOf("NOMBRE")));
  EXPECT_TRUE(frame.FormBuscar()->windowTitle().startsWith(QStringLiteral("Buscar ")));
  EXPECT_EQ(services.Data()->NextNumber, std::atoi(names.Model()->CellText(0, "N").c_str()));

  Page("TabProfes");
  EXPECT_FALSE(frame.FormBuscar()->isVisible()) << "another page hides the find dialog";
  Page("TabAsig");
  popup->findChild<QAction*>(QStringLiteral("MBuscar"))->trigger();
  EXPECT_TRUE(frame.FormBuscar()->isVisible());
  ASSERT_NE(frame.FormPref(), nullptr);
  EXPECT_TRUE(frame.FormPref()->isVisible());

  // A solution window takes the screen: both hide; back in the data window
  // both return.
  dialogs.answers = {QString::fromStdString(WriteSolution(data, "COLEGIO.R01"))};
  form->MAbrirSolClick();
  ASSERT_NE(form->MarcoSoluc(), nullptr);
  EXPECT_FALSE(frame.FormPref()->isVisible());
  EXPECT_FALSE(frame.FormBuscar()->isVisible());
  form->ShowDataFrame(0);
  frame.FormActivate();
  EXPECT_TRUE(frame.FormPref()->isVisible());
  EXPECT_TRUE(frame.FormBuscar()->isVisible());
}

TEST_F(DataWindowPagesTest, TheExampleSchoolAsANewUserMeetsIt) {
  namespace fs = std::filesystem;
  const fs::path copy = folder / "Ejemplo.DAT";
  fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", copy);
  TMarcoDatos& frame = Open(copy.string());
  // Three teachers from the wizard.
  Page("TabProfes");
  const int teachers = model.TeacherCount;
  frame.RunDialog = [](QDialog& dialog) {
    if (auto* wizard = dynamic_cast<TFormAnadirProfes*>(&dialog)) {
      wizard->EdNumProf()->setValue(3);
      wizard->findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
      wizard->findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
      return wizard->result();
    }
    auto& colours = dynamic_cast<TFormColor&>(dialog);
    colours.ColorFondo = 0x00FFFF;
    return TFormColor::ResultOk;
  };
  Find("BAnadirProfes")->click();
  EXPECT_EQ(model.TeacherCount, teachers + 3);
  // A subject recoloured.
  Page("TabNomAsg");
  Find("BColorAsig")->click();
  EXPECT_EQ(model.SubjectNames[0].COLORFONDO, 0x00FFFF);
  // The rooms sorted by name.
  Page("TabAulas");
  Find("BNomAula")->click();
  std::vector<std::string> names;
  for (int i = 0; i < model.RoomCount; ++i) names.emplace_back(FieldText(model.Rooms[static_cast<std::size_t>(i)].name));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The crosstab printed: one row per teacher.
  Page("TabPGA");
  previews.clear();
  form->Action(QStringLiteral("SpeedButton9"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].rows.size(), static_cast<std::size_t>(model.TeacherCount + 1)) << "titles and rows";
  // Pictures of the new pages, for a look at them (VESTRADO_PICTURES).
  if (const char* kept = std::getenv("VESTRADO_PICTURES")) {
    for (const char* page : {"TabProfes", "TabNomAsg", "TabPGA", "TabConex", "TabResPref"}) {
      Page(page);
      if (std::string_view(page) == "TabResPref") Find("BPrefProf")->click();
      frame.grab().save(QString::fromStdString((fs::path(kept) / (std::string(page) + ".png")).string()));
    }
  }
}

}  // namespace
}  // namespace vestrado::test
