// The data window's pages as a user meets them in the running program:
// each control is found by its name in the main window's data window and
// clicked or typed into, and the model, the tables or the preview show
// what followed.
#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/dbf/Database.h"
#include "core/dbf/Table.h"
#include "core/files/DataFile.h"
#include "core/model/Crosstab.h"
#include "core/reports/ReportDocument.h"
#include "core/tables/DataModule.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/ListSearchDialog.h"
#include "gui/common/LookupComboDlg.h"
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
    return WriteBuiltSchool("CONEX.DAT", [](SchoolBuilder& b) {
      b.Group("1B");
      b.Group("1C");
      b.Teacher("LUIS");
      b.Teacher("PEP");
      b.Room("B2");
      b.ConnectFlexible(b.Assign("LEN", "1A", "LUIS", "", "2", "2"), 8, 1, "2");
      b.ConnectFlexible(b.Assign("LEN", "1B", "PEP", "", "1", "1"), 8, 2, "1");
      b.ConnectFlexible(b.Assign("MAT", "1C", "ANA", "", "1", "1"), 8, 3, "1");
      b.Pool("LEN", "", "", {{"LUIS", 2}});
    });
  }
  // A week of 5 x 6 hours with MAT and LEN, group 1A, teacher ANA, room A1
  // and ANA's MAT in 1A, and what `more` adds, written as a data file.
  std::string WriteBuiltSchool(const char* name, const std::function<void(SchoolBuilder&)>& more) {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6);
    b.Subject("MAT");
    b.Subject("LEN");
    b.Group("1A");
    b.Teacher("ANA");
    b.Room("A1");
    b.Assign("MAT", "1A", "ANA", "A1", "2", "11");
    more(b);
    school.DataLoaded = true;
    const std::string path = (folder / name).string();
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
  // The user opens a lookup's list by its button, types the start of a code
  // into the search box and takes the row found by a double click or OK, or
  // gives up with Cancelar; returns the list's caption.
  enum class Take { DoubleClick, Ok, Cancel };
  QString ChooseFromList(TMarcoDatos& frame, LookupComboDlg& lookup, const QString& search, Take take) {
    QString caption;
    frame.RunDialog = [&](QDialog& dialog) {
      auto* list = qobject_cast<TListSearchDialog*>(&dialog);
      if (list == nullptr) return 2;
      caption = list->windowTitle();
      list->show();
      QApplication::processEvents();
      QTest::keyClicks(list->EdBuscar, search);
      QTableWidget* grid = list->GridBuscar;
      if (take == Take::Cancel || grid->currentRow() < 0) {
        list->BCancelar->click();
      } else if (take == Take::Ok) {
        list->BOK->click();
      } else {
        // A double click as the window system sends it: a click, then the double click.
        const QPoint cell = grid->visualItemRect(grid->item(grid->currentRow(), 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
      }
      return list->result();
    };
    QTest::mouseClick(lookup.Button(), Qt::LeftButton);
    frame.RunDialog = nullptr;
    return caption;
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

  // A code another teacher has is refused, once, and the teacher keeps his;
  // the editor keeps the code typed for the user to correct, or to give up
  // with Escape.
  ui.messages.clear();
  const std::string own = list.Model()->CellText(1, "ABREV");
  const std::string taken = list.Model()->CellText(0, "ABREV");
  Type(abrev, QString::fromStdString(taken));
  QApplication::processEvents();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Este profesor ya existe.");
  EXPECT_EQ(list.Model()->CellText(1, "ABREV"), own);
  EXPECT_EQ(abrev->text().toStdString(), taken);
  QTest::keyClick(abrev, Qt::Key_Escape);
  EXPECT_EQ(abrev->text().toStdString(), own);
  Type(abrev, QStringLiteral("ZOE"));
  const int zoe = list.Model()->CurrentRow();
  EXPECT_EQ(list.Model()->CellText(zoe, "ABREV"), "ZOE");
  EXPECT_EQ(abrev->text(), QStringLiteral("ZOE"));
  EXPECT_EQ(ui.messages.size(), 1u);

  // A new department joins the departments table, once.
  auto* depart = Find<LookupComboDlg>("wwDBLookupDepartProf");
  Type(depart->Edit(), QStringLiteral("MUSICA"));
  Type(depart->Edit(), QStringLiteral("MUSICA"));
  const std::vector<std::string> departments = Column(services.Data()->TablaDepart, "DEP");
  EXPECT_EQ(std::count(departments.begin(), departments.end(), "MUSICA"), 1);
  EXPECT_EQ(list.Model()->CellText(list.Model()->CurrentRow(), "DEPART"), "MUSICA");
  EXPECT_EQ(list.Model()->CellText(list.Model()->CurrentRow(), "ABREV"), "ZOE");

  // Insert adds a row and puts the focus on the code's editor.
  const int rows = list.Model()->rowCount();
  Find("wwDBNavigator1Insert")->click();
  EXPECT_EQ(list.Model()->rowCount(), rows + 1);
  EXPECT_EQ(frame.focusWidget(), abrev);

  // The sort buttons reorder the model; with a solution they, the wizard
  // and the navigator's insert stay where they are, to say why they refuse
  // (a wizard would add to what the solution refers to); only the code
  // cannot be typed.
  Find("wwDBNavigator1Delete")->click();  // the question is answered Yes
  Find("BAbrevProf")->click();
  std::vector<std::string> sorted = TeacherCodes();
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  model.SolutionExists = true;
  frame.FormActivate();
  for (const char* name : {"BNumProf", "BAnadirProfes", "wwDBNavigator1Insert"}) {
    EXPECT_TRUE(Find(name)->isEnabled()) << name;
    EXPECT_TRUE(Find(name)->isVisible()) << name;
  }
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
  // Rooms: a code typed twice is refused.
  Page("TabAulas");
  DataGrid& rooms = *frame.Grid(QStringLiteral("DBGridAula"));
  Find("wwNavButton21")->click();
  ui.messages.clear();
  Type(Find<QLineEdit>("wwDBEditAbrevAula"), QStringLiteral("A1"));
  QApplication::processEvents();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Esta aula ya existe.");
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
  EXPECT_EQ(Find<LookupComboDlg>("wwDBLookupComboDlgAsig2")->Text(), QStringLiteral("LEN"));
  EXPECT_FALSE(Find<LookupComboDlg>("wwDBLookupComboDlgProf2")->isEnabled());

  // In the empty cell LUIS x 1B a subject chosen makes a new assignment.
  press(1, 1);
  EXPECT_EQ(page.Engine().CellAssignment(2, 2), -1);
  const int before = model.AssignmentCount;
  Type(Find<LookupComboDlg>("wwDBLookupComboDlgAsig2")->Edit(), QStringLiteral("MAT"));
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

// Two assignments of ANA in 1A share a cell: the current cell's "Otra Asig."
// hint (yellow on grey) is drawn over the selection's colour.
TEST_F(DataWindowPagesTest, TheCurrentCellsOtherAssignmentHintIsDrawnOverTheSelection) {
  Open(WriteBuiltSchool("DOBLE.DAT", [](SchoolBuilder& b) { b.Assign("LEN", "1A", "ANA", "A1", "2", "11"); }));
  Page("TabPGA");
  CrosstabTable& table = *Find<CrosstabTable>("OvcTablePGA");
  const QModelIndex cell = table.model()->index(0, 0);
  const QRect rect = table.visualRect(cell);
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, rect.center());
  ASSERT_TRUE(table.selectionModel()->isSelected(cell));
  ASSERT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(0x80, 0x80, 0x80));
  QApplication::processEvents();
  const QImage shown = table.viewport()->grab().toImage();
  // A point inside the cell, clear of its text and of the focus frame.
  // (The style may tint a cell under the mouse a little.)
  const QColor painted = shown.pixelColor(rect.right() - 4, rect.bottom() - 3);
  for (int channel : {painted.red(), painted.green(), painted.blue()}) {
    EXPECT_NEAR(channel, 0x80, 16) << painted.name().toStdString();
  }
}

TEST_F(DataWindowPagesTest, PreferenceSummaryCountsAndPrints) {
  Open(WriteSchool("COLEGIO.DAT"));
  Page("TabResPref");
  EXPECT_EQ(Find<LookupComboDlg>("wwDBLookupComboDlgProfes1")->Text(), QStringLiteral("*"));
  Find("BPrefProf")->click();
  auto* grid = Find<QTableWidget>("SGResPref");
  ASSERT_EQ(grid->columnCount(), model.Days * 2 + 1);
  EXPECT_EQ(grid->rowCount(), model.HoursPerDay + 3);
  EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("3/0")) << "three free teachers";
  EXPECT_EQ(grid->columnWidth(2), 0);
  // One teacher by the filter.
  Type(Find<LookupComboDlg>("wwDBLookupComboDlgProfes1")->Edit(), QStringLiteral("ANA"));
  Find("BPrefProf")->click();
  EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("1/0"));

  previews.clear();
  form->Action(QStringLiteral("MImprimir"))->trigger();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].title, "Recuento de preferencias");
  // The second halves of the days, hidden on screen, are neither printed
  // (3 pixels wide, their digits spilt into the next cell) nor exported.
  const ReportDocument& printed = previews[0];
  ASSERT_GE(printed.rows.size(), 4u);
  EXPECT_EQ(printed.rows[0].size(), static_cast<std::size_t>(model.Days + 1));
  EXPECT_EQ(printed.rows[3][1], "1/0");
  EXPECT_EQ(printed.rows[3][2], "1/0") << "the next day's first half, not a hidden second half";
  ASSERT_FALSE(printed.pages.empty());
  for (const ReportItem& item : printed.pages[0].items) {
    if (item.kind == ReportItem::Kind::Text && !item.text.empty()) {
      EXPECT_GT(item.rect.width, 3) << item.text;
    }
  }
}

TEST_F(DataWindowPagesTest, LookupListsChooseTheSummaryFiltersAndTheCrosstabCodes) {
  TMarcoDatos& frame = Open(WriteConnectedSchool());
  TCrosstabPage& page = *frame.CrosstabPage();
  CrosstabTable& table = *Find<CrosstabTable>("OvcTablePGA");
  // A cell chosen by the mouse; a click that only ends the lock of a page
  // just shown goes first.
  auto press = [&table](int row, int column) {
    const QPoint at = table.visualRect(table.model()->index(row, column)).center();
    if (table.MouseLocked()) QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
  };
  auto lenColumn = [&table] {
    int c = 0;
    while (c < table.model()->columnCount() && table.model()->headerData(c, Qt::Horizontal) != "LEN") ++c;
    return c;
  };
  // The assignment of a cell (counted from 1), as the model keeps it.
  auto assignmentAt = [this, &page](int row, int column) -> const Assignment& {
    static const Assignment none{};
    const int a = page.Engine().CellAssignment(row, column);
    return a < 0 ? none : model.Assignments[static_cast<std::size_t>(a)];
  };
  auto counted = [this](const char* button) {
    Find(button)->click();
    return Find<QTableWidget>("SGResPref")->item(3, 1)->text().toStdString();
  };
  const char* subjects = "Lista de nombres de asignaturas";
  struct Case {
    const char* page;
    const char* lookup;
    const char* search;
    Take take;
    const char* caption;
    const char* code;  // in the editor afterwards
    std::function<void()> before;
    std::function<void()> effect;
  };
  const Case cases[] = {
      // The summary counts the free first half-hour of Monday's first hour
      // over the kind's grids that the four filters leave.
      {"TabResPref", "wwDBLookupComboDlgNomAsg1", "l", Take::DoubleClick, subjects, "LEN", {},
       [&] { EXPECT_EQ(counted("BPrefAsig"), "2/0") << "the two LEN assignments"; }},
      {"TabResPref", "wwDBLookupComboDlgGrupos1", "1b", Take::Ok, "Lista de grupos", "1B", {},
       [&] { EXPECT_EQ(counted("BPrefGrup"), "1/0"); }},
      {"TabResPref", "wwDBLookupComboDlgProfes1", "p", Take::Ok, "Lista de profesores", "PEP", {},
       [&] { EXPECT_EQ(counted("BPrefProf"), "1/0"); }},
      {"TabResPref", "wwDBLookupComboDlgAulas1", "B", Take::DoubleClick, "Lista de aulas", "B2", {},
       [&] { EXPECT_EQ(counted("BPrefAula"), "1/0"); }},
      {"TabResPref", "wwDBLookupComboDlgProfes1", "l", Take::Cancel, "Lista de profesores", "*", {},
       [&] { EXPECT_EQ(counted("BPrefProf"), "3/0") << "cancelled: every teacher still"; }},
      // The crosstab: a subject chosen in the empty cell LUIS x 1B makes its
      // assignment; a room chosen for LUIS x 1A is written into LEN's.
      {"TabPGA", "wwDBLookupComboDlgAsig2", "ma", Take::DoubleClick, subjects, "MAT", [&] { press(1, 1); },
       [&] {
         EXPECT_EQ(table.model()->index(1, 1).data().toString(), QStringLiteral("MAT"));
         EXPECT_EQ(FieldText(assignmentAt(2, 2).PROF), "LUIS");
         EXPECT_EQ(FieldText(assignmentAt(2, 2).GRUP), "1B");
       }},
      {"TabPGA", "wwDBLookupComboDlgAulas2", "b", Take::Ok, "Lista de aulas", "B2", [&] { press(1, 0); },
       [&] {
         EXPECT_EQ(FieldText(assignmentAt(2, 1).ASIG), "LEN");
         EXPECT_EQ(FieldText(assignmentAt(2, 1).AULA), "B2");
       }},
      // With subjects in the columns the group is the code to choose: PEP's
      // LEN moves from 1B to 1C.
      {"TabPGA", "wwDBLookupComboDlgGrup2", "1c", Take::Ok, "Lista de grupos", "1C",
       [&] {
         Find("BAsigColum")->click();
         press(2, lenColumn());
         EXPECT_EQ(Find<LookupComboDlg>("wwDBLookupComboDlgGrup2")->Text(), QStringLiteral("1B"));
       },
       [&] {
         EXPECT_EQ(FieldText(assignmentAt(3, lenColumn() + 1).PROF), "PEP");
         EXPECT_EQ(FieldText(assignmentAt(3, lenColumn() + 1).GRUP), "1C");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lookup);
    // Each case comes to its page afresh (the summary's filters read "*").
    Page("TabNomAsg");
    Page(c.page);
    if (c.before) c.before();
    auto* lookup = Find<LookupComboDlg>(c.lookup);
    ASSERT_NE(lookup, nullptr);
    ASSERT_TRUE(lookup->isEnabled());
    EXPECT_EQ(ChooseFromList(frame, *lookup, QString::fromLatin1(c.search), c.take), QString::fromUtf8(c.caption));
    EXPECT_EQ(lookup->Text(), QString::fromLatin1(c.code));
    c.effect();
  }
}

TEST_F(DataWindowPagesTest, TheAssignmentGridsCodeCellsChooseTheirCodesFromTheLists) {
  TMarcoDatos& frame = Open(WriteConnectedSchool());
  Page("TabAsig");
  DataGrid& grid = *frame.Grid(QStringLiteral("DBGridAsig"));
  DbfTableModel& rows = *grid.Model();
  int row = 0;
  while (row < rows.rowCount() && !(rows.CellText(row, "ASIG") == "MAT" && rows.CellText(row, "GRUP") == "1A")) ++row;
  ASSERT_LT(row, rows.rowCount());
  // F2 on a cell of the column opens its editor, found by its name.
  auto edit = [&](const char* field, const char* name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
    grid.setFocus(Qt::MouseFocusReason);
    grid.setCurrentIndex(rows.index(row, rows.ColumnOf(field)));
    QTest::keyClick(&grid, Qt::Key_F2);
    return grid.findChild<LookupComboDlg*>(QString::fromLatin1(name));
  };
  struct Case {
    const char* field;
    const char* lookup;
    const char* before;
    const char* search;
    Take take;
    const char* caption;
    const char* code;
  };
  const Case cases[] = {
      {"ASIG", "wwDBLookupComboDlgNomAsg", "MAT", "l", Take::DoubleClick, "Lista de nombres de asignaturas", "LEN"},
      {"GRUP", "wwDBLookupComboDlgGrupos", "1A", "1b", Take::Ok, "Lista de grupos", "1B"},
      {"PROF", "wwDBLookupComboDlgProfes", "ANA", "p", Take::Ok, "Lista de profesores", "PEP"},
      {"AULA", "wwDBLookupComboDlgAulas", "A1", "B", Take::DoubleClick, "Lista de aulas", "B2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    LookupComboDlg* lookup = edit(c.field, c.lookup);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->Text(), QString::fromLatin1(c.before));
    const QPointer<LookupComboDlg> editor = lookup;
    EXPECT_EQ(ChooseFromList(frame, *lookup, QString::fromLatin1(c.search), c.take), QString::fromUtf8(c.caption));
    // The choice is written at once and ends the editing, as Return does.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    row = rows.CurrentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows.CellText(row, c.field), c.code);
  }

  // Cancelar in the list and Escape leave the cell as it was; a code typed
  // into the field is cut at 4 characters and written by Return.
  LookupComboDlg* lookup = edit("PROF", "wwDBLookupComboDlgProfes");
  ASSERT_NE(lookup, nullptr);
  ChooseFromList(frame, *lookup, QStringLiteral("l"), Take::Cancel);
  QTest::keyClick(lookup->Edit(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(rows.CellText(row, "PROF"), "PEP");
  lookup = edit("PROF", "wwDBLookupComboDlgProfes");
  ASSERT_NE(lookup, nullptr);
  QTest::keyClicks(lookup->Edit(), QStringLiteral("LUISA"));
  QTest::keyClick(lookup->Edit(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(rows.CellText(rows.CurrentRow(), "PROF"), "LUIS");

  // A code typed and left for another page is written, and leaving the page
  // commits the assignment with the codes chosen.
  lookup = edit("AULA", "wwDBLookupComboDlgAulas");
  ASSERT_NE(lookup, nullptr);
  QTest::keyClicks(lookup->Edit(), QStringLiteral("A1"));
  Page("TabNomAsg");
  const Assignment* changed = nullptr;
  for (int i = 0; i < model.AssignmentCount; ++i) {
    const Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
    if (FieldText(a.ASIG) == "LEN" && FieldText(a.GRUP) == "1B" && FieldText(a.PROF) == "LUIS") changed = &a;
  }
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(FieldText(changed->AULA), "A1");
}

TEST_F(DataWindowPagesTest, ANewDepartmentIsStoredAndOfferedByTheDepartmentList) {
  TMarcoDatos& frame = Open(WriteConnectedSchool());
  Page("TabProfes");
  DbfTableModel& teachers = *frame.Grid(QStringLiteral("DBGridProf"))->Model();
  auto* depart = Find<LookupComboDlg>("wwDBLookupDepartProf");
  Find("wwDBNavigator1First")->click();
  ASSERT_EQ(teachers.CellText(teachers.CurrentRow(), "ABREV"), "ANA");
  Type(depart->Edit(), QStringLiteral("MUSICA"));
  // Depart.dbf holds it, as a reader of its own finds.
  dbf::Database other("check", services.Data()->Database.Folder());
  dbf::Table stored(&other, services.Data()->TablaDepart.TableName(), "DEP");
  ASSERT_TRUE(stored.Open());
  EXPECT_TRUE(stored.Locate("DEP", "MUSICA"));
  stored.Close();

  // The next teacher takes it from the department list.
  Find("wwDBNavigator1Next")->click();
  ASSERT_EQ(teachers.CellText(teachers.CurrentRow(), "ABREV"), "LUIS");
  EXPECT_EQ(ChooseFromList(frame, *depart, QStringLiteral("mu"), Take::Ok), QStringLiteral("Departamento"));
  EXPECT_EQ(depart->Text(), QStringLiteral("MUSICA"));
  EXPECT_EQ(teachers.CellText(teachers.CurrentRow(), "DEPART"), "MUSICA");
  // Cancelar leaves the teacher's department alone; F4 in the field opens
  // the list as the button does.
  Find("wwDBNavigator1Next")->click();
  bool opened = false;
  frame.RunDialog = [&opened](QDialog&) { return opened = true, 2; };
  QTest::keyClick(depart->Edit(), Qt::Key_F4);
  EXPECT_TRUE(opened);
  ChooseFromList(frame, *depart, QStringLiteral("mu"), Take::Cancel);
  EXPECT_EQ(teachers.CellText(teachers.CurrentRow(), "DEPART"), "");
  EXPECT_EQ(depart->Text(), QString());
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
