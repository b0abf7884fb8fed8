// The teacher, room and group wizards and the template manager as dialogs,
// offscreen, on a program folder with fresh working tables and the table
// handlers set: what each writes into the tables. Each dialog is also
// grabbed into a picture under the test folder, to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "core/tables/DataModule.h"
#include "core/tables/Guards.h"
#include "core/tables/TemplateFolders.h"
#include "core/tables/TransferFrame.h"
#include "gui/common/Text.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "gui/dataentry/Planti.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado {
namespace {

class WizardDialogs : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir already exists when dm takes its path and model
  // exists before school is bound to it; moving those fields would hand dm or school an object not
  // yet constructed.
  WizardDialogs() : dm(dir.Path()), school(model) {}
  // Each test starts from freshly prepared working tables with the guards installed on them. The
  // same small template is written both at the templates root and under "general", the folder that
  // the group wizard is opened on and that the template manager lists first.
  void SetUp() override {
    ASSERT_TRUE(dm.PrepareWorkingTables(ui));
    InstallTableGuards(dm, model, ui, frame);
    test::WriteTemplate(TemplatesRoot(dir.Path()), test::SmallTemplate());
    test::WriteTemplate(TemplatesRoot(dir.Path()) / "general", test::SmallTemplate());
  }
  // Undoes SetUp in the reverse order: the tables are closed first, then the guards installed on
  // them are removed.
  void TearDown() override {
    dm.CloseAllTables();
    RemoveTableGuards(dm);
  }
  // The blank default row that a grid gives an empty table.
  void DefaultRow(dbf::Table& t) {
    // The helper works whether or not a previous step already opened the table.
    if (!t.Active()) {
      ASSERT_TRUE(t.Open());
    }
    t.Append();
    // The table must be empty beforehand, so the appended record is its only row. Each wizard test
    // then checks that opening the wizard removed it, leaving a count of 0.
    ASSERT_EQ(t.RecordCount(), 1);
  }
  static void Click(QWidget& form, const char* name) {
    // Buttons are found by object name, so a renamed button fails here with its name printed. A
    // failed ASSERT returns only from this helper, not from the test.
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
  static void Shot(QWidget& form, const char* file) {
    // The form is shown so that grab paints it. The file name is relative, so the picture is saved
    // in the process's current directory.
    form.show();
    EXPECT_TRUE(form.grab().save(QString::fromLatin1(file))) << file;
  }
  std::vector<std::string> Codes(const char* table) {
    std::vector<std::string> out;
    dbf::Table t(&dm.Database, table, "ABREV");
    EXPECT_TRUE(t.Open());
    // First and Next report whether a record was reached; the Eof check also stops the loop on a
    // table with no records. The tests expect the codes in code order.
    for (bool more = t.First(); more && !t.Eof(); more = t.Next()) out.push_back(t.FieldByName("ABREV").AsString());
    return out;
  }

  test::TempFolder dir;
  DataModule dm;
  Model model;
  test::SchoolBuilder school;
  test::FakeUserInterface ui;
  NoDataFrame frame;
};

TEST_F(WizardDialogs, TheTeacherWizardAddsABlockOfADepartmentAndMergesOnOk) {
  // This value comes back as the MAXHDIA default of every row in the block, "6" at 207.
  model.MaxHoursPerDay = 6;
  DefaultRow(dm.TablaProf);
  TFormAnadirProfes form(dm, model, ui);
  EXPECT_EQ(dm.TablaProf.RecordCount(), 0);  // the blank row went at the opening
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Añadir profesores"));
  EXPECT_EQ(form.EdAbrevEmpieza()->text(), QStringLiteral("Pr"));
  EXPECT_EQ(form.EdNombreEmpieza()->text(), QStringLiteral("Profesor"));

  // Choosing the department rewrites both prefixes: its first two letters become the code prefix,
  // "Ma", and its name is added to the name prefix.
  form.wwDBLookupDepartProf()->setEditText(QStringLiteral("Matemáticas"));
  EXPECT_EQ(form.EdAbrevEmpieza()->text(), QStringLiteral("Ma"));
  EXPECT_EQ(form.EdNombreEmpieza()->text(), QStringLiteral("Profesor Matemáticas"));
  form.EdNumProf()->setValue(3);
  // A block of 3 numbers its rows from 01, so the last row is "Ma03" with the name ending in " 3".
  Click(form, "BAnadirBloque");
  AnadirTableModel* grid = form.Grid()->Model();
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->Text(2, "ABREV"), QStringLiteral("Ma03"));
  EXPECT_EQ(grid->Text(2, "NOMBRE"), QStringLiteral("Profesor Matemáticas 3"));
  EXPECT_EQ(grid->Text(2, "MAXHDIA"), QStringLiteral("6"));
  // A teacher typed into the grid.
  form.InsertRow();
  ASSERT_EQ(grid->rowCount(), 4);
  const int typed = 0;  // the blank row sorts first by its empty code
  ASSERT_TRUE(grid->setData(grid->index(typed, 0), QStringLiteral("LUI"), Qt::EditRole));
  const int row = 0;  // "LUI" sorts before "Ma01"
  EXPECT_EQ(grid->Text(row, "ABREV"), QStringLiteral("LUI"));
  ASSERT_TRUE(grid->setData(grid->index(row, 1), QStringLiteral("Luisa"), Qt::EditRole));
  Shot(form, "wizard-teachers.png");

  // OK merges the grid into prof.dbf, dialog result 1, including the typed "LUI" row. The Ma02
  // record then carries the values checked below.
  Click(form, "BOK");
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(Codes("prof.dbf"), (std::vector<std::string>{"LUI", "Ma01", "Ma02", "Ma03"}));
  dbf::Table prof(&dm.Database, "prof.dbf", "ABREV");
  ASSERT_TRUE(prof.Open() && prof.Locate("ABREV", "Ma02"));
  EXPECT_EQ(prof.FieldByName("N").AsInteger(), 30);
  // The table holds á as the single byte 0xE1, not as the UTF-8 of the text typed at 198.
  EXPECT_EQ(prof.FieldByName("DEPART").AsString(), "Matem\xE1ticas");
  EXPECT_EQ(prof.FieldByName("CUAD1").AsString(), std::string(200, '.'));
  dbf::Table depart(&dm.Database, "Depart.dbf", "DEP");
  ASSERT_TRUE(depart.Open());
  // The department typed into the wizard was added to Depart.dbf as its only record.
  EXPECT_EQ(depart.RecordCount(), 1);
}

TEST_F(WizardDialogs, TheRoomWizardKeepsTheBlankRowDeletionButNothingElseOnCancel) {
  DefaultRow(dm.TablaAula);
  TFormAnadirAulas form(dm, model, ui);
  EXPECT_EQ(dm.TablaAula.RecordCount(), 0);
  EXPECT_EQ(form.EdNombreEmpieza()->text(), QStringLiteral("Aula"));
  form.EdEdificio()->setText(QStringLiteral("AB"));
  form.EdMaxAlumAula()->setValue(30);
  form.EdNumProf()->setValue(2);
  Click(form, "BAnadirBloque");
  AnadirTableModel* grid = form.Grid()->Model();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->Text(1, "ABREV"), QStringLiteral("Au02"));
  // The building "AB" typed above is stored as "A", cut to one character.
  EXPECT_EQ(grid->Text(1, "EDIFICIO"), QStringLiteral("A"));
  EXPECT_EQ(grid->Text(1, "MAXALUM"), QStringLiteral("30"));
  EXPECT_EQ(grid->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nº\nAlum"));
  Shot(form, "wizard-rooms.png");
  // Cancel gives result 2 and merges nothing. The blank row removed when the wizard opened stays
  // removed.
  Click(form, "BCancelar");
  EXPECT_EQ(form.result(), 2);
  EXPECT_TRUE(Codes("aula.dbf").empty());

  // The same block merged on OK.
  TFormAnadirAulas again(dm, model, ui);
  // A second wizard with its default prefixes: a block of 2 gives Au01 and Au02 once OK is
  // pressed.
  again.EdNumProf()->setValue(2);
  Click(again, "BAnadirBloque");
  Click(again, "BOK");
  EXPECT_EQ(Codes("aula.dbf"), (std::vector<std::string>{"Au01", "Au02"}));
}

TEST_F(WizardDialogs, TheGroupWizardCreatesAGroupFromTheTemplate) {
  DefaultRow(dm.TablaGrup);
  TFormAnadirGrupo form(dm, model, ui, "general");
  EXPECT_EQ(dm.TablaGrup.RecordCount(), 0);
  EXPECT_EQ(form.cbPlantillas()->currentText(), QStringLiteral("general"));
  EXPECT_EQ(form.wwDBLookupComboNivCur()->currentText(), QStringLiteral("ESO1"));
  EXPECT_EQ(form.lnivelcur()->text(), QStringLiteral("ESO 1"));
  // The subject list is filled only after the turn and the group letter are given, at 271.
  EXPECT_EQ(form.DBGridAsigGrup()->Model()->rowCount(), 0);  // empty after the template was chosen

  form.EdTurno()->setText(QStringLiteral("M"));
  form.EdGrupo()->setText(QStringLiteral("A"));
  // The turn M, the level ESO1 and the letter A give the code "ME1A".
  EXPECT_EQ(form.EdAbrev()->text(), QStringLiteral("ME1A"));
  AnadirTableModel* list = form.DBGridAsigGrup()->Model();
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->Text(0, "ASIG"), QStringLiteral("MAT"));
  EXPECT_EQ(form.SGOptativas()->item(0, 0)->text(), QStringLiteral("FRA"));
  EXPECT_EQ(form.SGOptativas()->item(0, 1)->text(), QStringLiteral("Francés"));
  form.SGOptativas()->setCurrentCell(0, 0);
  // SBDer moves the current optional subject, FRA, into the group's list, so the list grows to 3
  // and ALE becomes the first optional subject.
  Click(form, "SBDer");
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(form.SGOptativas()->item(0, 0)->text(), QStringLiteral("ALE"));
  Shot(form, "wizard-group.png");

  // Creating the group writes it to grup.dbf, its three subject names to Nomasg.dbf and three
  // records to asig.dbf. It also lists the group under the created groups.
  Click(form, "BCrearGrupo");
  EXPECT_EQ(Codes("grup.dbf"), std::vector<std::string>{"ME1A"});
  EXPECT_EQ(Codes("Nomasg.dbf"), (std::vector<std::string>{"FRA", "LEN", "MAT"}));
  EXPECT_EQ(form.wwDBGridGrupos()->Model()->rowCount(), 1);
  dbf::Table asig(&dm.Database, "asig.dbf", "N");
  ASSERT_TRUE(asig.Open());
  EXPECT_EQ(asig.RecordCount(), 3);

  // Choosing the group in "Grupos creados" loads it back.
  form.EdGrupo()->setText(QStringLiteral("B"));
  // With the letter B no group exists yet, so the list falls back to the template's 2 subjects.
  EXPECT_EQ(list->rowCount(), 2);
  // Choosing row 0 of the created groups restores the letter A and the group's 3 subjects,
  // including FRA.
  form.wwDBGridGruposRowChanged(0);
  EXPECT_EQ(form.EdAbrev()->text(), QStringLiteral("ME1A"));
  EXPECT_EQ(form.EdGrupo()->text(), QStringLiteral("A"));
  EXPECT_EQ(list->rowCount(), 3);
  // A group with assignments is not deleted from the list of created groups.
  form.DeleteGroup();
  EXPECT_TRUE(ui.Showed("Este grupo tiene asignaturas."));
  EXPECT_EQ(Codes("grup.dbf"), std::vector<std::string>{"ME1A"});
  Click(form, "BSalir");
  EXPECT_EQ(form.result(), 2);
}

TEST_F(WizardDialogs, TheTemplateManagerEditsTheTemplateAndRefusesDuplicateKeys) {
  // The memory names a template that no longer exists. The manager opens "general" instead and
  // leaves current untouched (checked at 319) until a template is created at 401.
  std::string current = "borrada";  // a template that is gone: the first listed opens
  std::array<int, 2> splitters{100, 600};
  TemplateManagerMemory memory;
  int colourDialogs = 0;
  int stored = 0;
  // Stands in for the colour dialog and counts its calls. 0x0000FF is 255 in decimal, the
  // COLORFONDO expected at 353; the 2 comes back as ESTILOFOND at 354.
  auto colours = [&colourDialogs](QWidget*, SubjectColours& c) {
    ++colourDialogs;
    c = {0x0000FF, 0xFFFFFF, 2};
    return true;
  };
  {
    TMarcoPlanti form(dm, ui, {current, splitters}, memory, colours);
    EXPECT_EQ(form.cbPlantillas()->currentText(), QStringLiteral("general"));
    EXPECT_EQ(current, "borrada");
    AnadirTableModel* names = form.DBGridNomAsgPl()->Model();
    ASSERT_EQ(names->rowCount(), 3);
    EXPECT_EQ(names->Text(0, "ABREV"), QStringLiteral("MAT"));

    // "Insertar línea" on LEN: the new row takes the number after LEN's
    // and the defaults; a code already there is refused and the row stays.
    form.DBGridNomAsgPl()->setCurrentIndex(names->index(1, 1));
    form.MInsertarClick();
    ASSERT_EQ(names->rowCount(), 4);
    EXPECT_EQ(names->Text(3, "N"), QStringLiteral("3"));
    EXPECT_EQ(names->Text(3, "POND"), QStringLiteral("1"));
    // The refused duplicate leaves the row pending in the model, so a second, unique code can
    // still be written into it.
    EXPECT_FALSE(names->setData(names->index(3, 1), QStringLiteral("MAT"), Qt::EditRole));
    EXPECT_TRUE(ui.Showed("Esta asignatura ya existe."));
    EXPECT_TRUE(names->Pending());
    ASSERT_TRUE(names->setData(names->index(3, 1), QStringLiteral("ING"), Qt::EditRole));
    EXPECT_EQ(dm.TablaNomAsgPl.RecordCount(), 4);
    ASSERT_TRUE(dm.TablaNomAsgPl.Locate("ABREV", "ING"));
    EXPECT_EQ(dm.TablaNomAsgPl.FieldByName("N").AsInteger(), 3);
    EXPECT_EQ(dm.TablaNomAsgPl.FieldByName("COLORFONDO").AsString(), std::to_string(PaletteColour(3)));

    // An edit of an existing row; a title click orders the numbers by code.
    ASSERT_TRUE(names->setData(names->index(0, 3), QStringLiteral("Matemáticas I"), Qt::EditRole));
    // After sorting by code the order is FRA, ING, LEN, MAT. Renumbering gives the last row, MAT,
    // N 4, and the sorted column's title turns red.
    form.DBGridPlTitleButtonClick("ABREV");
    EXPECT_EQ(memory.TemplateSortedColumn, "TablaNomAsgPlABREV");
    EXPECT_EQ(names->Text(0, "ABREV"), QStringLiteral("FRA"));
    EXPECT_EQ(names->Text(3, "N"), QStringLiteral("4"));
    EXPECT_EQ(names->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // The colours of the current subject.
    form.DBGridNomAsgPl()->setCurrentIndex(names->index(0, 1));
    Click(form, "BColorAsig");
    EXPECT_EQ(colourDialogs, 1);
    ASSERT_TRUE(dm.TablaNomAsgPl.Locate("ABREV", "FRA"));
    EXPECT_EQ(dm.TablaNomAsgPl.FieldByName("COLORFONDO").AsString(), "255");
    EXPECT_EQ(dm.TablaNomAsgPl.FieldByName("ESTILOFOND").AsInteger(), 2);
    Shot(form, "template-names.png");

    // The courses: the subjects of the level shown, a duplicate level refused.
    form.PageControl()->setCurrentIndex(1);
    EXPECT_EQ(memory.ActiveTemplateTable, "TablaAsigCurPl");
    EXPECT_EQ(form.EditNivel()->text(), QStringLiteral("ESO"));
    AnadirTableModel* subjects = form.DBGridAsigCurPl()->Model();
    ASSERT_EQ(subjects->rowCount(), 4);
    EXPECT_EQ(subjects->Text(0, "NOMBRE"), QStringLiteral("Matemáticas I"));
    // Moving one level on shows ESO2, which has a single subject numbered 1.
    form.MoveLevel(1);
    EXPECT_EQ(form.EditCurso()->text(), QStringLiteral("2"));
    EXPECT_EQ(subjects->rowCount(), 1);
    EXPECT_EQ(subjects->Text(0, "N"), QStringLiteral("1"));
    form.InsertLevel();
    form.EditNivel()->setText(QStringLiteral("ESO"));
    form.EditCurso()->setText(QStringLiteral("1"));
    // ESO1 already exists, so it is refused with a word. Changing the course to 3 then adds ESO3.
    form.LevelEdited();
    EXPECT_TRUE(ui.Showed("Este curso ya existe."));
    form.EditCurso()->setText(QStringLiteral("3"));
    form.LevelEdited();
    ASSERT_TRUE(dm.TablaNivCurPl.Locate("NIVCUR", "ESO3"));
    // A level or a course past its field is refused with a word, typed or
    // pasted, never cut into another one; the course shown stays as it was.
    for (const bool paste : {false, true}) {
      for (QLineEdit* edit : {form.EditNivel(), form.EditCurso()}) {
        // The level field holds 5 characters and the course field 3. The text tried is one
        // character longer than that.
        const int width = edit == form.EditNivel() ? 5 : 3;
        ui.messages.clear();
        edit->clear();
        const QString over(width + 1, QLatin1Char('B'));
        if (paste) {
          QApplication::clipboard()->setText(over);
          QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
          // A paste that is too long is dropped whole, so the cleared field stays empty. Typed
          // keys keep the first width characters instead.
          EXPECT_EQ(edit->text(), QString());
        } else {
          QTest::keyClicks(edit, over);
          EXPECT_EQ(edit->text(), over.left(width));
        }
        // The refusal speaks once the key is over.
        QApplication::processEvents();
        // \xE1 is the single byte for á, as in the messages the fake interface records.
        EXPECT_TRUE(ui.Showed("m\xE1ximo " + std::to_string(width))) << width << (paste ? " pasted" : " typed");
      }
    }
    EXPECT_TRUE(dm.TablaNivCurPl.Locate("NIVCUR", "ESO3"));
    Shot(form, "template-courses.png");

    // A new template: copied from the base tables and made current.
    form.CreateTemplateNamed("nueva");
    EXPECT_EQ(current, "nueva");
    EXPECT_EQ(form.cbPlantillas()->findText(QStringLiteral("nueva")), 1);
    EXPECT_TRUE(std::filesystem::exists(TemplatesRoot(dir.Path()) / "nueva" / "NomAsgpl.dbf"));
    EXPECT_EQ(form.DBGridNomAsgPl()->Model()->rowCount(), 3);
    // The size set here is written back into splitters only when the form is destroyed at the end
    // of this block, as the checks after it show.
    form.SplitNomAsgPl()->setSizes({320, 300});
    stored = form.SplitNomAsgPl()->sizes().value(0);
  }
  EXPECT_EQ(splitters[0], stored);
  EXPECT_NE(stored, 100);
  // Destroying the manager closes the template table and leaves the template database pointing at
  // the new template's folder.
  EXPECT_FALSE(dm.TablaNomAsgPl.Active());
  EXPECT_EQ(dm.DatabasePlanti.Folder(), TemplatesRoot(dir.Path()) / "nueva");
}

}  // namespace
}  // namespace vestrado
