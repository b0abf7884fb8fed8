// The example school in the data window as a user works through it: every
// part of a page stays on the record shown after a sort or a wizard,
// commands refused under a solution say why
// and stay on the grid that has the focus, the filter and the find dialog
// are reached the usual way, and the questions before new or other data
// offer a way back.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "core/base/FixedText.h"
#include "core/model/Hours.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "core/tables/TemplateFolders.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/Planti.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/tables/TemplateFixture.h"
#include "tests/support/ModelCompare.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

class ExampleDataWindowTest : public DataWindowTest {
 protected:
  TMarcoDatos& OpenExample() {
    for (const char* name : {"Ejemplo.DAT", "Ejemplo.R01", "Ejemplo.T01"}) {
      fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / name, folder / name);
    }
    dataPath = (folder / "Ejemplo.DAT").string();
    return OpenDataWindow(dataPath);
  }
  // The example's own timetable opened, and the data window shown again.
  TMarcoDatos& OpenExampleWithItsSolution() {
    TMarcoDatos& frame = OpenExample();
    dialogs.answers = {QString::fromStdString((folder / "Ejemplo.R01").string())};
    form->MAbrirSolClick();
    EXPECT_TRUE(model.SolutionExists);
    form->ShowDataFrame(0);
    frame.FormActivate();
    return frame;
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  void ClickCell(QAbstractItemView& view, int row, int column, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = view.visualRect(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, cell.center());
  }
  void ClickRowHeader(DataGrid& grid, int row, Qt::KeyboardModifiers keys = {}) {
    QHeaderView& header = *grid.verticalHeader();
    const QPoint at(header.width() / 2, header.sectionViewportPosition(row) + header.sectionSize(row) / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, keys, at);
  }
  bool On(const char* item) { return form->ItemStateEnabled(QString::fromLatin1(item)); }
  std::string Current(DataGrid& grid, const char* field) {
    return grid.Model()->CellText(grid.Model()->CurrentRow(), field);
  }
  int AssignmentsNaming(const std::string& code, bool teacher) {
    int count = 0;
    for (int i = 0; i < model.AssignmentCount; ++i) {
      const Assignment& a = model.Assignments[static_cast<std::size_t>(i)];
      count += (teacher ? FieldText(a.PROF) : FieldText(a.GRUP)) == code ? 1 : 0;
    }
    return count;
  }

  std::string dataPath;
};

// What a page of teachers or groups shows, all of it about one record.
struct RecordPage {
  const char* tab;
  const char* list;
  const char* detail;
  const char* field;   // the detail's column naming the record
  const char* editor;  // the record's code editor
  const char* last;    // the navigator's last-row button
};

constexpr RecordPage TeachersPage{"TabProfes", "DBGridProf", "DBGridAsigProf", "PROF", "wwDBEditAbrevProf",
                                  "wwDBNavigator1Last"};
constexpr RecordPage GroupsPage{"TabGrupos", "DBGridGrup", "DBGridAsigGrup", "GRUP", "wwDBEditAbrevGrup",
                                "wwDBNavigator2Last"};

TEST_F(ExampleDataWindowTest, AfterASortOrAWizardThePageShowsOneRecordThroughout) {
  TMarcoDatos& frame = OpenExample();
  frame.RunDialog = [](QDialog&) { return 2; };  // the wizards closed at once
  struct Case {
    RecordPage page;
    const char* button;
  };
  const Case cases[] = {{TeachersPage, "BNombreProf"}, {TeachersPage, "BAbrevProf"},  {TeachersPage, "BAnadirProfes"},
                        {GroupsPage, "BGrupGrup"},     {GroupsPage, "BAnadirGrupo"}, {GroupsPage, "BAbrevGrup"}};
  for (const Case& c : cases) {
    Page(c.page.tab);
    Find(c.page.last)->click();  // away from the row the table will stand on
    Find(c.button)->click();
    DataGrid& list = Grid(c.page.list);
    DataGrid& detail = Grid(c.page.detail);
    const std::string code = Current(list, "ABREV");
    ASSERT_FALSE(code.empty()) << c.button;
    EXPECT_EQ(ToAnsi(Find<QLineEdit>(c.page.editor)->text()), code) << c.button;
    ASSERT_EQ(detail.Model()->rowCount(), AssignmentsNaming(code, c.page.field == std::string("PROF"))) << c.button;
    for (int r = 0; r < detail.Model()->rowCount(); ++r) {
      EXPECT_EQ(detail.Model()->CellText(r, c.page.field), code) << c.button << " row " << r;
    }
    ASSERT_NE(frame.FormPref(), nullptr);
    EXPECT_EQ(frame.FormPref()->Grid().Abrev(), code) << c.button;
    // The first click into the grid lands on the row shown under it.
    if (detail.Model()->rowCount() > 1) {
      const std::string second = detail.Model()->CellText(1, "ASIG");
      ClickCell(detail, 1, detail.Model()->ColumnOf("ASIG"));
      EXPECT_EQ(detail.Model()->CellText(detail.Model()->CurrentRow(), "ASIG"), second) << c.button;
      EXPECT_EQ(Current(detail, c.page.field), code) << c.button;
    }
  }
}

TEST_F(ExampleDataWindowTest, UnderASolutionAdditionsSayWhyAndRowKeysStayOnTheGridWithTheFocus) {
  TMarcoDatos& frame = OpenExampleWithItsSolution();
  frame.RunDialog = [](QDialog&) {
    ADD_FAILURE() << "no wizard opens under a solution";
    return 2;
  };
  Page("TabGrupos");
  DataGrid& groups = Grid("DBGridGrup");
  DataGrid& assignments = Grid("DBGridAsigGrup");
  const int groupCount = model.GroupCount;
  const int rows = groups.Model()->rowCount();
  const int groupRows = assignments.Model()->rowCount();
  // Each refusal says what it refuses: a sort, an addition or a deletion.
  const std::string reorder = "No se puede reordenar mientras haya una soluci\xF3n abierta";
  const std::string add = "No se pueden a\xF1" "adir grupos mientras haya una soluci\xF3n abierta";
  const std::string remove = "No se pueden borrar grupos mientras haya una soluci\xF3n abierta";
  auto nothingChanged = [&](const std::string& what, const std::string& told) {
    EXPECT_TRUE(ui.Showed(told)) << what;
    EXPECT_EQ(groups.Model()->rowCount(), rows) << what;
    EXPECT_EQ(assignments.Model()->rowCount(), groupRows) << what;
    EXPECT_EQ(model.GroupCount, groupCount) << what;
    ui.messages.clear();
  };
  const std::pair<const char*, const std::string*> buttons[] = {
      {"wwNavButton7", &add},      {"wwNavButton8", &remove},   {"BNumGrup", &reorder},
      {"BAbrevGrup", &reorder},    {"BGrupGrup", &reorder},     {"BAnadirGrupo", &add}};
  for (const auto& [name, told] : buttons) {
    QAbstractButton* button = Find(name);
    ASSERT_TRUE(button->isVisible()) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    ui.answers = {Answer::Yes};  // a deletion's question, were it asked
    button->click();
    nothingChanged(name, *told);
  }
  // Insert and Ctrl+Del with the groups' list focused: the list refuses,
  // and no row reaches the group's assignments.
  ClickCell(groups, 1, 1);
  QTest::keyClick(&groups, Qt::Key_Insert);
  nothingChanged("Insert", add);
  QTest::keyClick(&groups, Qt::Key_Delete, Qt::ControlModifier);
  nothingChanged("Ctrl+Del", remove);
  // The code of a group cannot be typed, and its editor says why.
  QLineEdit* code = Find<QLineEdit>("wwDBEditAbrevGrup");
  EXPECT_FALSE(code->isEnabled());
  EXPECT_TRUE(code->toolTip().contains(QStringLiteral("reordenar")));
}

TEST_F(ExampleDataWindowTest, FilterAndFindAreReachedTheUsualWay) {
  TMarcoDatos& frame = OpenExample();
  QDialog* ran = nullptr;
  frame.RunDialog = [&ran](QDialog& dialog) {
    ran = &dialog;
    return static_cast<int>(QDialog::Rejected);
  };
  // From a cell of the subject names, a click on the tab Asignaturas, a
  // click on a cell, Ctrl+F: the filter dialog.
  Page("TabNomAsg");
  DataGrid& names = Grid("DBGridNomAsg");
  ClickCell(names, 1, 1);
  ASSERT_TRUE(names.hasFocus());
  QTabBar& tabs = *frame.PageControl()->tabBar();
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(static_cast<int>(DataTab::Assignments)).center());
  ASSERT_EQ(frame.ActiveTab(), DataTab::Assignments);
  DataGrid& asig = Grid("DBGridAsig");
  ClickCell(asig, 2, asig.Model()->ColumnOf("ASIG"));
  EXPECT_TRUE(On("SpeedButtonFiltro"));
  QTest::keyClick(&asig, Qt::Key_F, Qt::ControlModifier);
  EXPECT_NE(dynamic_cast<AssignmentFilterDialog*>(ran), nullptr);

  // Profes.: Buscar searches the teachers' list while it has the focus; the
  // record's editors and assignments follow the teacher found.
  Page("TabProfes");
  DataGrid& teachers = Grid("DBGridProf");
  const int nombre = teachers.Model()->ColumnOf("NOMBRE");
  ClickCell(teachers, 0, nombre);
  ASSERT_TRUE(On("MBuscar"));
  const int wanted = teachers.Model()->rowCount() - 2;
  const QString name = FromAnsi(teachers.Model()->CellText(wanted, "NOMBRE"));
  QTest::keyClick(&teachers, Qt::Key_U, Qt::ControlModifier);
  TFormBuscar* find = frame.FormBuscar();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->isVisible());
  // The user goes to the dialog and types the name there.
  QApplication::setActiveWindow(find);
  QLineEdit* sought = find->findChild<QLineEdit*>(QStringLiteral("TextoBuscar"));
  sought->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(sought->hasFocus());
  sought->setText(name);
  QTest::mouseClick(find->findChild<QAbstractButton*>(QStringLiteral("BBusca")), Qt::LeftButton);
  EXPECT_EQ(teachers.Model()->CurrentRow(), wanted);
  const std::string code = teachers.Model()->CellText(wanted, "ABREV");
  EXPECT_EQ(ToAnsi(Find<QLineEdit>("wwDBEditAbrevProf")->text()), code);
  DataGrid& own = Grid("DBGridAsigProf");
  EXPECT_EQ(own.Model()->rowCount(), AssignmentsNaming(code, true));
  // The row found is marked while the grid has not the focus.
  ASSERT_FALSE(teachers.hasFocus()) << "the find dialog has the focus";
  const QImage shot = teachers.viewport()->grab().toImage();
  const QPoint cell = teachers.visualRect(teachers.Model()->index(wanted, nombre)).center();
  EXPECT_EQ(shot.pixelColor(cell.x() + 8, cell.y()), teachers.palette().color(QPalette::Active, QPalette::Highlight));
  // The teacher's assignments are not searched: Buscar goes off there.
  QApplication::setActiveWindow(form.get());
  own.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(own.hasFocus());
  EXPECT_FALSE(On("MBuscar"));
}

TEST_F(ExampleDataWindowTest, RowHeadersWeightCommentAndThePreferenceEditorsPlace) {
  TMarcoDatos& frame = OpenExample();
  Page("TabNomAsg");
  // The first subject's weight from the first display on.
  ASSERT_GT(model.SubjectNameCount, 3);
  EXPECT_EQ(Find<QSpinBox>("wwDBSpinEditPond")->value(), model.SubjectNames[0].POND);
  ASSERT_NE(model.SubjectNames[0].POND, 1) << "the example's first subject weighs more than the box's lowest";

  // A click on a row's header selects that row, Ctrl adds one, a plain
  // click on a cell empties the selection.
  DataGrid& names = Grid("DBGridNomAsg");
  ClickRowHeader(names, 1);
  EXPECT_EQ(names.SelectedRows(), (std::vector<int>{1}));
  EXPECT_TRUE(On("MCortar"));
  EXPECT_TRUE(On("MCopiar"));
  ClickRowHeader(names, 3, Qt::ControlModifier);
  EXPECT_EQ(names.SelectedRows(), (std::vector<int>{1, 3}));
  ClickRowHeader(names, 2);
  EXPECT_EQ(names.SelectedRows(), (std::vector<int>{2}));
  ClickCell(names, 0, 2);
  EXPECT_TRUE(names.SelectedRows().empty());
  EXPECT_FALSE(On("MCortar"));

  // The comment page prints nothing, and says so by its greyed items.
  Page("TabComent");
  EXPECT_FALSE(On("MImprimir"));
  EXPECT_FALSE(On("SpeedButton9"));
  Page("TabNomAsg");
  EXPECT_TRUE(On("MImprimir"));
  EXPECT_TRUE(On("SpeedButton9"));

  // The preference editor opens inside the main window's client area, and
  // a sort leaves it where the user put it.
  Page("TabProfes");
  TFormPref* editor = frame.FormPref();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  const QWidget* client = form->findChild<QMdiArea*>()->viewport();
  const QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
  EXPECT_TRUE(area.contains(editor->frameGeometry()));
  const QPoint put = area.topLeft() + QPoint(200, 150);
  editor->move(put);
  Find("BNombreProf")->click();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->pos(), put);
}

TEST_F(ExampleDataWindowTest, NewOrOtherDataOfferCancelWhichLeavesEverythingAsItWas) {
  TMarcoDatos& frame = OpenExample();
  for (const char* command : {"MNuevosDatos", "MAbrirDatos"}) {
    Page("TabProfes");
    QLineEdit* name = Find<QLineEdit>("wwDBEditNombreProf");
    name->setFocus();
    name->setText(QStringLiteral("Nombre nuevo"));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(model.DataModified) << command;
    const std::size_t shown = dialogs.shown.size();
    ui.messages.clear();
    ui.answers = {Answer::Cancel};
    form->Action(QString::fromLatin1(command))->trigger();
    ASSERT_FALSE(ui.messages.empty()) << command;
    EXPECT_EQ(ui.messages.front().buttons, Buttons::YesNoCancel) << command;
    EXPECT_EQ(ui.messages.size(), 1u) << command;
    EXPECT_EQ(dialogs.shown.size(), shown) << command << ": no file asked for";
    EXPECT_EQ(form->MarcoDatos(), &frame) << command;
    EXPECT_EQ(model.DataPath, dataPath) << command;
    EXPECT_TRUE(model.DataModified) << command;
    EXPECT_EQ(ToAnsi(name->text()), "Nombre nuevo") << command;
  }
}

TEST_F(ExampleDataWindowTest, ReturnInTheTemplateManagerMovesOnAndATemplateCanBeDeleted) {
  fs::copy(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "plantillas", folder / "plantillas",
           fs::copy_options::recursive);
  OpenExample();
  std::vector<QString> asked;
  form->SetModalRunner([&](QDialog& dialog) {
    if (dynamic_cast<QInputDialog*>(&dialog) != nullptr) {
      asked.push_back(dialog.objectName());
      return static_cast<int>(QDialog::Rejected);
    }
    auto* manager = dynamic_cast<TMarcoPlanti*>(&dialog);
    EXPECT_NE(manager, nullptr);
    if (manager == nullptr) return 2;
    manager->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(manager));
    // Tab then Return in the subject names: the next cells, no new template.
    AnadirGrid* grid = manager->DBGridNomAsgPl();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 3);
    // Return on the button that has the focus does not press it either.
    QAbstractButton* crear = manager->findChild<QAbstractButton*>(QStringLiteral("BCrearPlantilla"));
    crear->setFocus();
    QTest::keyClick(crear, Qt::Key_Return);
    QTest::keyClick(crear, Qt::Key_Enter);
    EXPECT_TRUE(asked.empty());
    // A click does ask for the name.
    crear->click();
    EXPECT_EQ(asked.size(), 1u);

    // A template made and deleted again.
    manager->CreateTemplateNamed("mia");
    EXPECT_TRUE(fs::is_directory(folder / "plantillas" / "mia"));
    EXPECT_EQ(manager->cbPlantillas()->currentText(), QStringLiteral("mia"));
    ui.answers = {Answer::No};
    manager->findChild<QAbstractButton*>(QStringLiteral("BBorrarPlantilla"))->click();
    EXPECT_TRUE(fs::is_directory(folder / "plantillas" / "mia")) << "answered no";
    ui.answers = {Answer::Yes};
    manager->findChild<QAbstractButton*>(QStringLiteral("BBorrarPlantilla"))->click();
    EXPECT_FALSE(fs::exists(folder / "plantillas" / "mia"));
    EXPECT_EQ(manager->cbPlantillas()->findText(QStringLiteral("mia")), -1);
    EXPECT_EQ(manager->cbPlantillas()->currentText(), QStringLiteral("general"));
    EXPECT_TRUE(fs::exists(folder / "plantillas" / "NomAsgpl.dbf")) << "the base tables stay";
    EXPECT_GT(manager->DBGridNomAsgPl()->model()->rowCount(), 0) << "the template left is open";
    // The base template is refused with its reason, and stays.
    ui.messages.clear();
    ui.answers = {Answer::Yes};
    manager->findChild<QAbstractButton*>(QStringLiteral("BBorrarPlantilla"))->click();
    EXPECT_TRUE(ui.Showed("no se puede borrar"));
    EXPECT_TRUE(fs::is_directory(folder / "plantillas" / "general"));
    EXPECT_GE(manager->cbPlantillas()->findText(QStringLiteral("general")), 0);
    return 2;
  });
  form->Action(QStringLiteral("MConfigurarPlantillas"))->trigger();
}

TEST_F(ExampleDataWindowTest, ReplaceAllChangesTheTextFoundInsideEachValueAfterSayingHowManyRows) {
  TMarcoDatos& frame = OpenExample();
  Page("TabAulas");
  const Model before = SaveAndRead(dataPath);
  DataGrid& rooms = Grid("DBGridAula");
  const int nombre = rooms.Model()->ColumnOf("NOMBRE");
  // Row 1's name, Ctrl+U, "Aula" by "Sala", Reemplazar todo.
  ClickCell(rooms, 0, nombre);
  QTest::keyClick(&rooms, Qt::Key_U, Qt::ControlModifier);
  TFormBuscar* find = frame.FormBuscar();
  ASSERT_NE(find, nullptr);
  find->TextoBuscar()->setText(QStringLiteral("Aula"));
  find->TextoReemplazar()->setText(QStringLiteral("Sala"));
  Model expected = before;
  int changed = 0;
  for (int i = 0; i < expected.RoomCount; ++i) {
    QString name = FromAnsi(std::string(FieldText(expected.Rooms[static_cast<std::size_t>(i)].name)));
    if (!name.contains(QStringLiteral("aula"), Qt::CaseInsensitive)) continue;
    name.replace(QStringLiteral("aula"), QStringLiteral("Sala"), Qt::CaseInsensitive);
    SetField(expected.Rooms[static_cast<std::size_t>(i)].name, ToAnsi(name));
    ++changed;
  }
  ASSERT_GT(changed, 1);
  auto click = [find](const char* button) {
    QTest::mouseClick(find->findChild<QAbstractButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  };
  // Answered no, nothing changes; yes, every name holding the text.
  const std::string asked = "Se van a cambiar " + std::to_string(changed) + " filas";
  ui.answers = {Answer::No};
  click("BReemplazaTodo");
  EXPECT_TRUE(ui.Showed(asked));
  EXPECT_TRUE(SameDataSet(before, SaveAndRead(dataPath)));
  ui.messages.clear();
  ui.answers = {Answer::Yes};
  click("BReemplazaTodo");
  EXPECT_TRUE(ui.Showed(asked));
  EXPECT_TRUE(SameDataSet(expected, SaveAndRead(dataPath)));

  // A replacement that one name cannot hold changes none, and says why;
  // "Reemplazar" on a row without the text changes nothing either.
  ui.messages.clear();
  ClickCell(rooms, 0, nombre);
  find->TextoBuscar()->setText(QStringLiteral("Sala"));
  find->TextoReemplazar()->setText(QString(40, QLatin1Char('x')));
  click("BReemplazaTodo");
  EXPECT_TRUE(ui.Showed("m\xE1ximo 40"));
  find->TextoBuscar()->setText(QStringLiteral("no hay tal texto"));
  find->TextoReemplazar()->setText(QStringLiteral("Sala"));
  click("BReemplazar");
  EXPECT_TRUE(ui.Showed("final de la lista"));
  // Letters into Nº Hor are refused as the grid refuses them.
  Page("TabAsig");
  DataGrid& assignments = Grid("DBGridAsig");
  ClickCell(assignments, 0, assignments.Model()->ColumnOf("NHORAS"));
  QTest::keyClick(&assignments, Qt::Key_U, Qt::ControlModifier);
  find->TextoBuscar()->setText(FromAnsi(assignments.Model()->CellText(0, "NHORAS")));
  find->TextoReemplazar()->setText(QStringLiteral("zz"));
  ui.messages.clear();
  click("BReemplazar");
  EXPECT_TRUE(ui.Showed("3 cifras"));
  find->hide();
  EXPECT_TRUE(SameDataSet(expected, SaveAndRead(dataPath)));
}

TEST_F(ExampleDataWindowTest, SuppressAsksFirstAndRecoverPutsTheRowBackWhereItWas) {
  OpenExampleWithItsSolution();
  Page("TabAsig");
  const Model before = SaveAndRead(dataPath);
  DataGrid& assignments = Grid("DBGridAsig");
  const int rows = assignments.Model()->rowCount();
  const int column = assignments.Model()->ColumnOf("ASIG");
  ClickCell(assignments, 3, column);
  ui.messages.clear();
  ui.answers = {Answer::No};
  QTest::keyClick(&assignments, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(ui.messages.size(), 1u) << "asked first";
  EXPECT_EQ(ui.messages.front().buttons, Buttons::YesNo);
  EXPECT_EQ(assignments.Model()->rowCount(), rows) << "answered no";
  ui.answers = {Answer::Yes};
  QTest::keyClick(&assignments, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(assignments.Model()->rowCount(), rows - 1);
  // Recovered from a row further down, it goes back to its own place.
  ClickCell(assignments, 10, column);
  QTest::keyClick(&assignments, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(assignments.Model()->rowCount(), rows);
  EXPECT_TRUE(SameDataSet(before, SaveAndRead(dataPath)));
}

TEST_F(ExampleDataWindowTest, ARowEditedStaysUnderTheCursorUntilTheUserMovesOn) {
  OpenExample();
  Page("TabAulas");
  DataGrid& rooms = Grid("DBGridAula");
  DbfTableModel& rows = *rooms.Model();
  const int abrev = rows.ColumnOf("ABREV");
  ClickCell(rooms, 2, abrev);
  const std::string below = rows.CellText(3, "ABREV");
  // A new code that sorts last: the row stays where the user sees it, and
  // the next row is the one shown below it.
  QLineEdit* code = Find<QLineEdit>("wwDBEditAbrevAula");
  code->setFocus();
  code->selectAll();
  QTest::keyClicks(code, QStringLiteral("Z003"));
  QTest::keyClick(code, Qt::Key_Return);
  EXPECT_EQ(rows.CellText(2, "ABREV"), "Z003");
  EXPECT_EQ(rows.CurrentRow(), 2);
  Find("wwDBNavigator3Next")->click();
  EXPECT_EQ(ToAnsi(code->text()), below);
  EXPECT_EQ(Current(rooms, "ABREV"), below);
  // Once left, the list is in order again.
  EXPECT_EQ(rows.CellText(rows.rowCount() - 1, "ABREV"), "Z003");
}

// The group wizard's Prof. cell: "*" is the subject's pool where the school
// has one for the level and course, and is refused with a word elsewhere, as
// is a code that is no teacher; confirming never writes the first teacher.
TEST_F(ExampleDataWindowTest, TheGroupWizardTakesAStarTeacherOnlyWhereThereIsAPool) {
  TMarcoDatos& frame = OpenExample();
  test::WriteTemplate(TemplatesRoot(folder.Path()) / "general", test::SmallTemplate());
  Page("TabGrupos");
  DataModule& dm = *services.Data();
  bool ran = false;
  frame.RunDialog = [&](QDialog& dialog) {
    ran = true;
    auto& wizard = dynamic_cast<TFormAnadirGrupo&>(dialog);
    wizard.show();
    wizard.EdTurno()->setText(QStringLiteral("M"));
    wizard.EdGrupo()->setText(QStringLiteral("Z"));
    AnadirGrid& grid = *wizard.DBGridAsigGrup();
    AnadirTableModel& rows = *grid.Model();
    EXPECT_GE(rows.rowCount(), 2) << wizard.cbPlantillas()->currentText().toStdString() << " "
                                  << wizard.wwDBLookupComboNivCur()->currentText().toStdString();
    if (rows.rowCount() < 2) return 2;
    const std::string level = wizard.Wizard().CurrentLevel() + " " + wizard.Wizard().CurrentCourse();
    // A pool of the first subject for the template's level and course.
    dbf::Table& pools = dm.TablaAsigProf;
    EXPECT_TRUE(pools.Append());
    pools.FieldByName("ASIG").SetAsString(ToAnsi(rows.Text(0, "ASIG")));
    pools.FieldByName("NIVEL").SetAsString(wizard.Wizard().CurrentLevel());
    pools.FieldByName("CURSO").SetAsString(wizard.Wizard().CurrentCourse());
    EXPECT_TRUE(pools.Post());
    const auto typeTeacher = [&](int row, const QString& text) {
      const QModelIndex cell = rows.index(row, 1);
      grid.setCurrentIndex(cell);
      grid.edit(cell);
      auto* box = qobject_cast<QComboBox*>(grid.indexWidget(cell));
      EXPECT_NE(box, nullptr);
      if (box == nullptr) return;
      if (box->lineEdit() != nullptr) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
      } else {
        QTest::keyClicks(box, text);
      }
      grid.setCurrentIndex(rows.index(row, 0));  // the user moves on
    };
    struct Case {
      int row;
      QString typed;
      QString kept;
      std::string told;  // "" when taken
    };
    const Case cases[] = {
        {1, QStringLiteral("*"), QString(),
         "No hay bolsa de profesores de " + ToAnsi(rows.Text(1, "ASIG").trimmed()) + " en " + level +
             ": elija un profesor."},
        {1, QStringLiteral("ZZ9"), QString(), "Este profesor no existe."},
        {0, QStringLiteral("*"), QStringLiteral("*"), ""},
    };
    for (const Case& c : cases) {
      ui.messages.clear();
      typeTeacher(c.row, c.typed);
      EXPECT_EQ(rows.Text(c.row, "PROF"), c.kept) << c.typed.toStdString();
      EXPECT_EQ(ui.messages.size(), c.told.empty() ? 0u : 1u) << c.typed.toStdString();
      if (!c.told.empty() && !ui.messages.empty()) {
        EXPECT_EQ(ui.messages[0].text, c.told);
      }
    }
    return 2;
  };
  Find("BAnadirGrupo")->click();
  EXPECT_TRUE(ran);
}

// The totals under the preference grid follow each cell typed into it.
TEST_F(ExampleDataWindowTest, ThePreferenceTotalsFollowTheCellsTyped) {
  TMarcoDatos& frame = OpenExample();
  Page(TeachersPage.tab);
  DataGrid& teachers = Grid(TeachersPage.list);
  ClickCell(teachers, 1, teachers.Model()->ColumnOf("NOMBRE"));
  ASSERT_NE(frame.FormPref(), nullptr);
  TFormPref& editor = *frame.FormPref();
  auto* grid = editor.findChild<QTableView*>(QStringLiteral("gridPref"));
  auto* totals = editor.findChild<QLabel*>(QStringLiteral("stRecuento"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(totals, nullptr);
  const auto shownAvailable = [&] {
    const QString text = totals->text();
    const int at = text.indexOf(QStringLiteral("Disp:"));
    return at < 0 ? QString() : text.mid(at + 5).section(QLatin1Char(' '), 0, 0);
  };
  const int before = editor.Grid().Totals(model).Available;
  EXPECT_EQ(shownAvailable().toStdString(), HourNumberText(before));
  ClickCell(*grid, 0, 0);
  for (int day = 0; day < model.Days; ++day) QTest::keyClick(grid, Qt::Key_X);
  const int after = editor.Grid().Totals(model).Available;
  EXPECT_LT(after, before);
  EXPECT_EQ(shownAvailable().toStdString(), HourNumberText(after));
}

}  // namespace
}  // namespace vestrado::test
