// What the user types into the data window of the example school is what
// is kept: typed, committed by whatever the user does next, saved, and
// shown the same when the file is opened again in a new main window.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/base/FixedText.h"
#include "gui/common/DbfTableModel.h"
#include "gui/common/Text.h"
#include "core/tables/TemplateFolders.h"
#include "gui/common/MemoText.h"
#include "gui/dataentry/AnadirEntidades.h"
#include "gui/dataentry/AnadirGrupo.h"
#include "gui/dataentry/AnadirTableModel.h"
#include "gui/dataentry/AssignmentFilter.h"
#include "gui/dataentry/DataGrid.h"
#include "gui/dataentry/FormBuscar.h"
#include "gui/dataentry/PrefEditor.h"
#include "tests/gui/DataWindowFixture.h"
#include "tests/support/ModelCompare.h"
#include "tests/tables/TemplateFixture.h"

namespace vestrado::test {
namespace {

namespace fs = std::filesystem;

// A field typed by the user: in a record editor beside the list, or in
// the list's own cell.
struct Entry {
  const char* page;
  const char* list;
  int row;
  const char* field;
  const char* editor;  // the record editor's name; none for the cell
  QString typed;
  QString kept;        // what is shown after the typing, and kept
  const char* told;    // in the message of the refusal
};

class TypedDataKeptTest : public DataWindowTest {
 protected:
  // A copy of the example school, opened in the data window.
  TMarcoDatos& OpenExample() {
    dataPath = (folder / "Ejemplo.DAT").string();
    fs::copy_file(fs::path(VESTRADO_SOURCE_DIR) / "resources" / "examples" / "Ejemplo.DAT", dataPath);
    return OpenDataWindow(dataPath);
  }
  // Saves through the menu, then opens the file in a new main window over
  // a new model.
  TMarcoDatos& SaveAndReopen() {
    form->Action(QStringLiteral("MSalvarDatos"))->trigger();
    EXPECT_FALSE(model.DataModified) << "saved";
    form.reset();
    services.DestroyDataModule();
    services.CreateDataModule(folder.Path());
    form = std::make_unique<TMainForm>(reopened, ui, services);
    form->SetFileDialogs(dialogs);
    dialogs.answers = {QString::fromStdString(dataPath)};
    form->Action(QStringLiteral("MAbrirDatos0"))->trigger();
    form->resize(1200, 800);
    form->show();
    EXPECT_NE(form->MarcoDatos(), nullptr);
    form->MarcoDatos()->showMaximized();
    return *form->MarcoDatos();
  }
  DataGrid& Grid(const char* name) { return *form->MarcoDatos()->Grid(QString::fromLatin1(name)); }
  int RowOf(DataGrid& grid, const std::string& code) {
    for (int r = 0; r < grid.Model()->rowCount(); ++r) {
      if (grid.Model()->CellText(r, "ABREV") == code) return r;
    }
    return -1;
  }
  // A click on a cell of a grid, as the user clicks it.
  static void Click(QAbstractItemView& view, const QModelIndex& at) {
    view.scrollTo(at);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(at).center());
  }
  void ClickRow(DataGrid& grid, const std::string& code) {
    const int row = RowOf(grid, code);
    ASSERT_GE(row, 0) << code;
    Click(grid, grid.Model()->index(row, grid.Model()->ColumnOf("ABREV")));
  }

  // Keys as the user types them, one character each (also those that no
  // key of a Spanish keyboard gives, as another layout or an input method
  // sends them).
  static void Type(QWidget* target, const QString& text) {
    for (QChar c : text) {
      const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    }
  }
  // Replaces what a line edit holds by the text, pasted or typed.
  static void Enter(QLineEdit* edit, const QString& text, bool paste) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      Type(edit, text);
    }
  }
  // Replaces what a line edit holds by typing, then Return; what it showed
  // is returned.
  static QString Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Type(edit, text);
    const QString shown = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
    return shown;
  }
  // F2 on a cell of a grid opens its editor, where the text is retyped.
  static QString RetypeCell(QAbstractItemView& grid, const QModelIndex& cell, const QString& text) {
    Click(grid, cell);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.focusWidget());
    EXPECT_NE(editor, nullptr);
    if (editor == nullptr) return {};
    const QString shown = Retype(editor, text);
    QApplication::processEvents();  // the grid writes the cell after the key
    return shown;
  }
  QString RetypeCell(DataGrid& grid, int row, const char* field, const QString& text) {
    return RetypeCell(grid, grid.Model()->index(row, grid.Model()->ColumnOf(field)), text);
  }
  // The messages of the refusals show once the key is over.
  bool Told(const std::string& text) {
    QApplication::processEvents();
    return ui.Showed(text);
  }
  // Types each entry into its page, as the table says, then saves, opens
  // the file in a new window and finds what was shown.
  void TypeSaveAndReopen(const std::vector<Entry>& entries);

  std::string dataPath;
  Model reopened;
};

void TypedDataKeptTest::TypeSaveAndReopen(const std::vector<Entry>& entries) {
  std::vector<std::string> codes;
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string(e.list) + " " + e.field + " " + e.typed.toStdString());
    Page(e.page);
    DataGrid& list = Grid(e.list);
    const std::string code = list.Model()->CellText(e.row, "ABREV");
    codes.push_back(code);
    ui.messages.clear();
    QString shown;
    if (e.editor != nullptr) {
      ClickRow(list, code);
      shown = Retype(Find<QLineEdit>(e.editor), e.typed);
    } else {
      shown = RetypeCell(list, e.row, e.field, e.typed);
    }
    EXPECT_EQ(shown, e.kept);
    EXPECT_TRUE(Told(e.told));
    const int row = RowOf(list, code);
    EXPECT_EQ(list.Model()->index(row, list.Model()->ColumnOf(e.field)).data().toString(), e.kept);
  }
  SaveAndReopen();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    SCOPED_TRACE(std::string(e.list) + " " + e.field + " " + e.typed.toStdString());
    Page(e.page);
    DataGrid& list = Grid(e.list);
    const int row = RowOf(list, codes[i]);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.Model()->index(row, list.Model()->ColumnOf(e.field)).data().toString(), e.kept);
  }
}

// The codes of the first hour of each day of the week (the grid shows the
// first half-hour of each day in every second column).
std::string FirstHourRow(TFormPref& editor) {
  std::string row;
  QAbstractItemModel* cells = editor.gridPref->model();
  for (int column = 0; column < 10; column += 2) row += cells->data(cells->index(0, column)).toString().toStdString();
  return row;
}

TEST_F(TypedDataKeptTest, AvailabilityTypedIntoTheGridStaysWithItsRecordWhenTheUserMovesOn) {
  TMarcoDatos& frame = OpenExample();
  struct Case {
    const char* page;
    const char* list;
    int typedRow, nextRow;  // rows of the list, as the example has them
  };
  const Case cases[] = {
      {"TabProfes", "DBGridProf", 2, 3},
      {"TabGrupos", "DBGridGrup", 1, 2},
      {"TabAulas", "DBGridAula", 1, 2},
  };
  std::vector<std::string> codes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Page(c.page);
    DataGrid& list = Grid(c.list);
    ASSERT_GT(list.Model()->rowCount(), c.nextRow);
    const std::string typed = list.Model()->CellText(c.typedRow, "ABREV");
    const std::string next = list.Model()->CellText(c.nextRow, "ABREV");
    codes.push_back(typed);
    ClickRow(list, typed);
    ASSERT_NE(frame.FormPref(), nullptr);
    TFormPref& editor = *frame.FormPref();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(editor.Grid().Abrev(), typed);
    ASSERT_NE(FirstHourRow(editor), "xxxxx");
    // L/1, then the first hour of every day: the row turns red.
    Click(*editor.gridPref, editor.gridPref->model()->index(0, 0));
    QTest::keyClicks(editor.gridPref, QStringLiteral("xxxxx"));
    ASSERT_EQ(FirstHourRow(editor), "xxxxx");
    // The next click goes to another record of the list, then back.
    ClickRow(list, next);
    ASSERT_EQ(editor.Grid().Abrev(), next);
    EXPECT_NE(FirstHourRow(editor), "xxxxx") << "the next record has its own grid";
    ClickRow(list, typed);
    EXPECT_EQ(FirstHourRow(editor), "xxxxx");
  }

  // A key, a sort button and a page change leave the teacher as well.
  Page("TabProfes");
  DataGrid& teachers = Grid("DBGridProf");
  ClickRow(teachers, codes[0]);
  TFormPref& editor = *frame.FormPref();
  Click(*editor.gridPref, editor.gridPref->model()->index(1, 0));
  QTest::keyClicks(editor.gridPref, QStringLiteral("zz"));
  QTest::keyClick(&teachers, Qt::Key_Down);
  EXPECT_NE(editor.Grid().Abrev(), codes[0]);
  ClickRow(teachers, codes[0]);
  Click(*editor.gridPref, editor.gridPref->model()->index(2, 0));
  QTest::keyClicks(editor.gridPref, QStringLiteral("o"));
  Find("BNombreProf")->click();
  ClickRow(teachers, codes[0]);
  Click(*editor.gridPref, editor.gridPref->model()->index(3, 0));
  QTest::keyClicks(editor.gridPref, QStringLiteral("a"));
  Page("TabGrupos");

  const struct {
    const char* page;
    const char* list;
    std::string code;
  } kept[] = {{"TabProfes", "DBGridProf", codes[0]}, {"TabGrupos", "DBGridGrup", codes[1]},
              {"TabAulas", "DBGridAula", codes[2]}};
  TMarcoDatos& again = SaveAndReopen();
  for (const auto& k : kept) {
    SCOPED_TRACE(k.list);
    Page(k.page);
    ClickRow(Grid(k.list), k.code);
    ASSERT_NE(again.FormPref(), nullptr);
    EXPECT_EQ(again.FormPref()->Grid().Abrev(), k.code);
    EXPECT_EQ(FirstHourRow(*again.FormPref()), "xxxxx");
  }
  QAbstractItemModel* cells = again.FormPref()->gridPref->model();
  Page("TabProfes");
  ClickRow(Grid("DBGridProf"), codes[0]);
  EXPECT_EQ(cells->data(cells->index(1, 0)).toString(), QStringLiteral("z"));
  EXPECT_EQ(cells->data(cells->index(1, 2)).toString(), QStringLiteral("z"));
  EXPECT_EQ(cells->data(cells->index(2, 0)).toString(), QStringLiteral("o"));
  EXPECT_EQ(cells->data(cells->index(3, 0)).toString(), QStringLiteral("a"));
}

// Buscar and the filter move the table itself, not through the grid: what
// was typed in the preference editor still goes to the record it was typed
// for, and the row moved to keeps its own. Buscar is opened on the grid with
// the focus; its button is clicked while the editor keeps the focus.
TEST_F(TypedDataKeptTest, WhatIsTypedInThePreferenceEditorStaysWithItsRecordWhenBuscarOrAFilterMovesOn) {
  TMarcoDatos& frame = OpenExample();
  enum class Move { Buscar, Filtro };
  struct Route {
    const char* page;
    const char* grid;
    const char* field;  // the column searched or filtered
    Move move;
    bool intoText;  // typed into the conditions' text, else into the grid
    const char* typed;
  };
  const Route routes[] = {
      {"TabProfes", "DBGridProf", "ABREV", Move::Buscar, false, "xxxxx"},
      {"TabAsig", "DBGridAsig", "ASIG", Move::Buscar, true, "x(1,2)"},
      {"TabAsig", "DBGridAsig", "ASIG", Move::Filtro, true, "x(3,4)"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(std::string(r.grid) + (r.move == Move::Buscar ? " Buscar" : " Filtro"));
    Page(r.page);
    DataGrid& grid = Grid(r.grid);
    DbfTableModel& rows = *grid.Model();
    // Two rows: the next teacher, or two assignments of one subject (so that
    // the subject alone cannot tell them apart). Buscar goes from the first
    // to the second; the filter on their subject from the second to the first.
    int first = -1, second = -1;
    for (int a = 0; a < rows.rowCount() && second < 0; ++a) {
      for (int b = a + 1; b < rows.rowCount() && second < 0; ++b) {
        const bool same = rows.CellText(a, r.field) == rows.CellText(b, r.field);
        if (std::string(r.field) == "ABREV" ? b == a + 1 : same) first = a, second = b;
      }
    }
    ASSERT_GE(second, 0);
    const int typedRow = r.move == Move::Buscar ? first : second;
    const dbf::Bookmark typedMark = rows.RowBookmark(typedRow);
    const dbf::Bookmark movedMark = rows.RowBookmark(r.move == Move::Buscar ? second : first);
    const std::string code = rows.CellText(second, r.field);
    const std::string before = rows.CellText(typedRow, "PREF");
    const std::string movedBefore = rows.CellText(rows.RowOf(movedMark), "PREF");
    Click(grid, rows.index(typedRow, rows.ColumnOf(r.field)));
    ASSERT_EQ(rows.CurrentRow(), typedRow);
    TFormBuscar* find = nullptr;
    if (r.move == Move::Buscar) {
      form->Action(QStringLiteral("MBuscar"))->trigger();
      find = frame.FormBuscar();
      ASSERT_NE(find, nullptr);
      find->TextoBuscar()->setText(FromAnsi(code));
      find->CBPalabraCompleta()->setChecked(true);
    }

    ASSERT_NE(frame.FormPref(), nullptr);
    TFormPref& editor = *frame.FormPref();
    ASSERT_TRUE(editor.isVisible());
    if (r.intoText) {
      editor.EditPref->setFocus();
      QTest::keyClick(editor.EditPref, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor.EditPref, QString::fromLatin1(r.typed));
    } else {
      Click(*editor.gridPref, editor.gridPref->model()->index(0, 0));
      QTest::keyClicks(editor.gridPref, QString::fromLatin1(r.typed));
      ASSERT_EQ(FirstHourRow(editor), r.typed);
    }
    if (find != nullptr) {
      find->findChild<QAbstractButton*>(QStringLiteral("BBusca"))->click();
    } else {
      frame.RunDialog = [&code](QDialog& dialog) {
        auto& filter = dynamic_cast<AssignmentFilterDialog&>(dialog);
        filter.FieldBox(0)->setCurrentIndex(filter.FieldBox(0)->findData(QStringLiteral("ASIG")));
        filter.ValueEdit(0)->setText(FromAnsi(code));
        return static_cast<int>(QDialog::Accepted);
      };
      form->Action(QStringLiteral("MFiltro"))->trigger();
      frame.RunDialog = nullptr;
    }
    ASSERT_EQ(rows.CurrentRow(), rows.RowOf(movedMark)) << "the table moved to the other row";

    if (r.intoText) {
      EXPECT_NE(rows.CellText(rows.RowOf(typedMark), "PREF"), before) << "the conditions went to their assignment";
      EXPECT_EQ(rows.CellText(rows.RowOf(movedMark), "PREF"), movedBefore) << "and not to the row moved to";
    } else {
      EXPECT_NE(FirstHourRow(editor), r.typed) << "the row moved to has its own grid";
      Click(grid, rows.index(typedRow, rows.ColumnOf(r.field)));
      EXPECT_EQ(FirstHourRow(editor), r.typed);
    }
    if (find != nullptr) find->hide();
  }
}

TEST_F(TypedDataKeptTest, NumbersTheModelCannotKeepAreRefusedAsTheyAreTyped) {
  OpenExample();
  // What was once wrapped on save (300 hours a day became 44, -1 became
  // 255, 70000 pupils 4464, 40000 pupils -25536, a weight of 1000 became
  // 232) stops at the last key that still fits; letters never enter.
  TypeSaveAndReopen({
      {"TabProfes", "DBGridProf", 0, "MAXHDIA", "wwDBEditMaxHDia", "300", "30", "entre 0 y 127"},
      {"TabProfes", "DBGridProf", 1, "MINHDIA", "wwDBEditMinHDia", "-1", "1", "entre 0 y 127"},
      {"TabProfes", "DBGridProf", 2, "MAXHDIA", "wwDBEditMaxHDia", "7h", "7", "entre 0 y 127"},
      {"TabProfes", "DBGridProf", 3, "MINHDIA", nullptr, "2x", "2", "entre 0 y 127"},
      {"TabGrupos", "DBGridGrup", 0, "MAXALUM", "wwDBEditMaxAlumGrup", "70000", "7000", "entre 0 y 32767"},
      {"TabAulas", "DBGridAula", 0, "MAXALUM", nullptr, "40000", "4000", "entre 0 y 32767"},
      // 100 is no weight: the errors pane says so (entre 1 y 5).
      {"TabNomAsg", "DBGridNomAsg", 0, "POND", nullptr, "1000", "100", "entre 0 y 127"},
  });
}

TEST_F(TypedDataKeptTest, CharactersTheDataFileCannotHoldAreRefusedAsTheyAreTyped) {
  OpenExample();
  const QString polish = QStringLiteral("\u0141ukasz \u0218tefan");
  TypeSaveAndReopen({
      {"TabProfes", "DBGridProf", 0, "NOMBRE", "wwDBEditNombreProf", polish, QStringLiteral("ukasz tefan"), "U+0141"},
      {"TabAulas", "DBGridAula", 1, "NOMBRE", nullptr, QStringLiteral("Sala \u03A9 \u20AC"), QStringLiteral("Sala  \u20AC"),
       "U+03A9"},
      {"TabNomAsg", "DBGridNomAsg", 1, "NOMBRE", nullptr, QStringLiteral("F\u00EDsica\u2082 II"),
       QStringLiteral("F\u00EDsica II"), "U+2082"},
  });
}

TEST_F(TypedDataKeptTest, TheCommentKeepsWhatItShowsOfTypedAndPastedCharacters) {
  TMarcoDatos& frame = OpenExample();
  Page("TabComent");
  QPlainTextEdit* memo = frame.MemoComent();
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Return);
  Type(memo, QStringLiteral("\u0141ukasz \u0218tefan"));
  EXPECT_TRUE(Told("U+0141"));
  // A paste that holds such a character is refused whole; one that does
  // not goes in.
  ui.messages.clear();
  QApplication::clipboard()->setText(QStringLiteral(" \u0141\u00F3d\u017A \u00BD"));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(Told("U+0141"));
  QApplication::clipboard()->setText(QStringLiteral(" \u00F3d \u00BD"));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  const QString shown = memo->toPlainText();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("\nukasz tefan \u00F3d \u00BD"))) << shown.toStdString();
  // Leaving the page and coming back, then in a new window.
  Page("TabProfes");
  Page("TabComent");
  EXPECT_EQ(frame.MemoComent()->toPlainText(), shown);
  TMarcoDatos& again = SaveAndReopen();
  Page("TabComent");
  EXPECT_EQ(again.MemoComent()->toPlainText(), shown);
}

TEST_F(TypedDataKeptTest, TheTeacherWizardRefusesWhatItsRowsCannotKeep) {
  TMarcoDatos& frame = OpenExample();
  Page("TabProfes");
  QString prefix, hours, name;
  frame.RunDialog = [&](QDialog& dialog) {
    auto* wizard = dynamic_cast<TFormAnadirProfes*>(&dialog);
    if (wizard == nullptr) return 0;
    wizard->EdNumProf()->setValue(1);
    prefix = Retype(wizard->EdNombreEmpieza(), QStringLiteral("\u0141ukasz"));
    wizard->findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
    AnadirGrid& rows = *wizard->Grid();
    AnadirTableModel& cells = *rows.Model();
    int added = -1, column = -1;
    for (int r = 0; r < cells.rowCount(); ++r) {
      if (cells.Text(r, "NOMBRE") == QStringLiteral("ukasz 1")) added = r;
    }
    for (int c = 0; c < cells.columnCount(); ++c) {
      if (cells.Columns()[static_cast<std::size_t>(c)].field == "MAXHDIA") column = c;
    }
    EXPECT_GE(added, 0);
    EXPECT_GE(column, 0);
    if (added >= 0 && column >= 0) hours = RetypeCell(rows, cells.index(added, column), QStringLiteral("300"));
    for (int c = 0; c < cells.columnCount(); ++c) {
      if (cells.Columns()[static_cast<std::size_t>(c)].field == "NOMBRE" && added >= 0) {
        name = RetypeCell(rows, cells.index(added, c), QString(41, QLatin1Char('N')));
      }
    }
    wizard->findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
    return wizard->result();
  };
  Find("BAnadirProfes")->click();
  EXPECT_EQ(prefix, QStringLiteral("ukasz"));
  EXPECT_EQ(hours, QStringLiteral("30"));
  EXPECT_TRUE(Told("U+0141"));
  EXPECT_TRUE(Told("entre 0 y 127"));
  EXPECT_EQ(name, QString(40, QLatin1Char('N')));
  EXPECT_TRUE(Told("m\xE1ximo 40"));
  DataGrid& teachers = Grid("DBGridProf");
  int row = -1;
  for (int r = 0; r < teachers.Model()->rowCount(); ++r) {
    if (teachers.Model()->CellText(r, "NOMBRE") == std::string(40, 'N')) row = r;
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(teachers.Model()->CellText(row, "MAXHDIA"), "30");
}

// The group wizard's teacher cell takes a code of no more than four
// characters: a fifth key is refused with a word, and the group made holds
// the code the cell showed.
TEST_F(TypedDataKeptTest, TheGroupWizardRefusesACodePastItsWidth) {
  TMarcoDatos& frame = OpenExample();
  test::WriteTemplate(TemplatesRoot(folder.Path()) / "general", test::SmallTemplate());
  Page("TabGrupos");
  const Model before = SaveAndRead(dataPath);
  QString shown, subject;
  bool told = false;
  ui.messages.clear();
  frame.RunDialog = [&](QDialog& dialog) {
    auto& wizard = dynamic_cast<TFormAnadirGrupo&>(dialog);
    wizard.show();
    wizard.EdTurno()->setText(QStringLiteral("M"));
    wizard.EdGrupo()->setText(QStringLiteral("Z"));
    AnadirGrid& grid = *wizard.DBGridAsigGrup();
    AnadirTableModel& rows = *grid.Model();
    EXPECT_GE(rows.rowCount(), 1);
    if (rows.rowCount() < 1) return 2;
    subject = rows.Text(0, "ASIG").trimmed();
    const QModelIndex cell = rows.index(0, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* box = qobject_cast<QComboBox*>(grid.indexWidget(cell));
    EXPECT_NE(box, nullptr);
    if (box == nullptr || box->lineEdit() == nullptr) return 2;
    box->lineEdit()->selectAll();
    Type(box->lineEdit(), QStringLiteral("P0019"));
    shown = box->lineEdit()->text();
    told = Told("m\xE1ximo 4");
    grid.setCurrentIndex(rows.index(0, 0));  // the user moves on
    EXPECT_EQ(rows.Text(0, "PROF"), shown);
    wizard.findChild<QAbstractButton*>(QStringLiteral("BCrearGrupo"))->click();
    return 2;
  };
  Find("BAnadirGrupo")->click();
  EXPECT_EQ(shown, QStringLiteral("P001"));
  EXPECT_TRUE(told);
  // The new group's assignment of that subject names the teacher shown.
  const Model saved = SaveAndRead(dataPath);
  ASSERT_EQ(saved.GroupCount, before.GroupCount + 1);
  const std::string group(FieldText(saved.Groups[static_cast<std::size_t>(saved.GroupCount - 1)].ABREV));
  int found = 0;
  for (int a = 0; a < saved.AssignmentCount; ++a) {
    const Assignment& x = saved.Assignments[static_cast<std::size_t>(a)];
    if (FieldText(x.GRUP) != group || FromAnsi(std::string(FieldText(x.ASIG))) != subject) continue;
    ++found;
    EXPECT_EQ(FieldText(x.PROF), "P001");
  }
  EXPECT_EQ(found, 1) << group << " " << subject.toStdString();
}

// A comment has room for so many characters as the data file keeps: a
// paste or a key beyond it is refused whole with a word, and the comment
// saved is the one shown.
TEST_F(TypedDataKeptTest, ACommentPastItsSizeIsRefusedWholeWithAWord) {
  TMarcoDatos& frame = OpenExample();
  Page("TabComent");
  QPlainTextEdit* memo = frame.MemoComent();
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  const QString was = memo->toPlainText();
  const std::size_t limit = TMarcoDatos::CommentLimit;
  ASSERT_LT(StoredMemoBytes(was).size(), limit);
  ui.messages.clear();
  QApplication::clipboard()->setText(QString(static_cast<int>(limit), QLatin1Char('x')));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(memo->toPlainText(), was) << "nothing of the paste";
  EXPECT_TRUE(Told("m\xE1ximo 1190"));
  // Filled to the last byte, then one key more.
  const int room = static_cast<int>(limit - StoredMemoBytes(was).size());
  QApplication::clipboard()->setText(QString(room, QLatin1Char('y')));
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  const QString full = memo->toPlainText();
  EXPECT_EQ(StoredMemoBytes(full).size(), limit);
  ui.messages.clear();
  QTest::keyClick(memo, Qt::Key_Z);
  EXPECT_EQ(memo->toPlainText(), full);
  EXPECT_TRUE(Told("m\xE1ximo 1190"));
  TMarcoDatos& again = SaveAndReopen();
  Page("TabComent");
  EXPECT_EQ(again.MemoComent()->toPlainText(), full);
}

// Where a text typed into a list's field is kept in the model: the record
// of the list's row (found by its code, or by its place for the lists
// without one) and the field in it.
using FieldSetter = void (*)(Model& m, int record, const std::string& text);

struct WidthEntry {
  const char* page;
  const char* list;
  int row;
  const char* field;
  const char* editor;  // the record editor's name; none for the cell
  bool paste;          // pasted over the whole value, else typed
  QString text;
  int keeps;           // the characters of a typed text that stay
  const char* told;    // in the message of the refusal
  FieldSetter set;     // the field in the model
  EntityKind kind;     // for the lists of teachers, groups and rooms
};

int EntityIndex(const Model& m, EntityKind kind, const std::string& code) {
  for (int i = 0; i < m.EntityCountOf(kind); ++i) {
    if (FieldText(m.EntitiesOf(kind)[static_cast<std::size_t>(i)].ABREV) == code) return i;
  }
  return -1;
}

int SubjectIndex(const Model& m, const std::string& code) {
  for (int i = 0; i < m.SubjectNameCount; ++i) {
    if (FieldText(m.SubjectNames[static_cast<std::size_t>(i)].ABREV) == code) return i;
  }
  return -1;
}

template <EntityKind kind>
void SetEntityName(Model& m, int i, const std::string& t) { SetField(m.EntitiesOf(kind)[static_cast<std::size_t>(i)].name, t); }
template <EntityKind kind>
void SetEntitySecond(Model& m, int i, const std::string& t) {
  SetField(m.EntitiesOf(kind)[static_cast<std::size_t>(i)].second, t);
}
void SetNivel(Model& m, int i, const std::string& t) {
  SetField(m.Groups[static_cast<std::size_t>(i)].NIVEL(), Entity::NivelSize, t);
}
void SetGrupo(Model& m, int i, const std::string& t) {
  SetField(m.Groups[static_cast<std::size_t>(i)].GRUPO(), Entity::GrupoSize, t);
}
void SetSubjectName(Model& m, int i, const std::string& t) { SetField(m.SubjectNames[static_cast<std::size_t>(i)].NOMBRE, t); }
void SetSubjectAbrev8(Model& m, int i, const std::string& t) { SetField(m.SubjectNames[static_cast<std::size_t>(i)].ABREV8, t); }
void SetPoolLevel(Model& m, int i, const std::string& t) { SetField(m.TeacherPools[static_cast<std::size_t>(i)].NIVEL, t); }
void SetPoolGroups(Model& m, int i, const std::string& t) {
  m.TeacherPools[static_cast<std::size_t>(i)].NGR[0] = static_cast<std::uint8_t>(std::stoi(t));
}
void SetSessions(Model& m, int i, const std::string& t) { SetField(m.Assignments[static_cast<std::size_t>(i)].SESI, t); }
void SetPupils(Model& m, int i, const std::string& t) {
  m.Assignments[static_cast<std::size_t>(i)].NALUM = static_cast<std::int16_t>(std::stoi(t));
}

TEST_F(TypedDataKeptTest, TextsPastTheirFieldAreRefusedAndTheSavedFileHoldsWhatWasShown) {
  OpenExample();
  // A page shown commits its records in the order of its list: each page
  // once before the file compared with is saved.
  for (const char* page : {"TabProfes", "TabAulas", "TabGrupos", "TabNomAsg", "TabAsig", "TabAsigProf"}) Page(page);
  const Model before = SaveAndRead(dataPath);
  const QString longName(41, QLatin1Char('N'));
  constexpr auto Teacher = EntityKind::Teacher;
  constexpr auto Group = EntityKind::Group;
  constexpr auto Room = EntityKind::Room;
  const WidthEntry entries[] = {
      // A code cut to its width would be another teacher's: refused both ways.
      {"TabProfes", "DBGridProf", 4, "ABREV", "wwDBEditAbrevProf", false, QStringLiteral("P0019"), 4, "ya existe", nullptr,
       Teacher},
      {"TabProfes", "DBGridProf", 1, "NOMBRE", "wwDBEditNombreProf", false, longName, 40, "m\xE1ximo 40",
       &SetEntityName<Teacher>, Teacher},
      {"TabProfes", "DBGridProf", 2, "NOMBRE", nullptr, true, longName, 40, "m\xE1ximo 40", &SetEntityName<Teacher>,
       Teacher},
      {"TabAulas", "DBGridAula", 1, "NOMBRE", nullptr, false, longName, 40, "m\xE1ximo 40", &SetEntityName<Room>, Room},
      {"TabAulas", "DBGridAula", 2, "EDIFICIO", "wwDBEditEdificio", false, QStringLiteral("BC"), 1, "m\xE1ximo 1",
       &SetEntitySecond<Room>, Room},
      // A group's level and course make its teacher pools: only the paste
      // of a level, which is refused, leaves them as they were.
      {"TabGrupos", "DBGridGrup", 1, "NIVEL", "wwDBEditNivel", true, QStringLiteral("BACHILLER"), 5, "m\xE1ximo 5",
       &SetNivel, Group},
      {"TabGrupos", "DBGridGrup", 2, "GRUPO", "wwDBEditGrupo", false, QStringLiteral("XY"), 1, "m\xE1ximo 1", &SetGrupo,
       Group},
      {"TabNomAsg", "DBGridNomAsg", 1, "ABREV8", nullptr, false, QStringLiteral("ABCDEFGHI"), 8, "m\xE1ximo 8",
       &SetSubjectAbrev8, Teacher},
      {"TabNomAsg", "DBGridNomAsg", 2, "NOMBRE", nullptr, true, longName, 40, "m\xE1ximo 40", &SetSubjectName, Teacher},
      {"TabAsig", "DBGridAsig", 1, "SESI", nullptr, false, QStringLiteral("111111111111111"), 14, "14 cifras",
       &SetSessions, Teacher},
      {"TabAsig", "DBGridAsig", 2, "NALUM", nullptr, false, QStringLiteral("99999"), 3, "3 cifras", &SetPupils,
       Teacher},
      // The example's teacher pool: its level and a count of groups.
      {"TabAsigProf", "DBGridAsigDeProf", 0, "NIVEL", nullptr, true, QStringLiteral("BACHILLER"), 5, "m\xE1ximo 5",
       &SetPoolLevel, Teacher},
      {"TabAsigProf", "DBGridAsigDeProf", 0, "NIVEL", nullptr, false, QStringLiteral("BACHILLER"), 5, "m\xE1ximo 5",
       &SetPoolLevel, Teacher},
      {"TabAsigProf", "DBGridAsigDeProf", 0, "NGR1", nullptr, false, QStringLiteral("123"), 2, "m\xE1ximo 2",
       &SetPoolGroups, Teacher},
  };
  Model expected = before;
  for (const WidthEntry& e : entries) {
    SCOPED_TRACE(std::string(e.list) + " " + e.field + (e.paste ? " pasted" : " typed"));
    Page(e.page);
    DataGrid& list = Grid(e.list);
    const std::string code = list.Model()->CellText(e.row, "ABREV");
    const QString was = FromAnsi(list.Model()->CellText(e.row, e.field));
    ui.messages.clear();
    QLineEdit* edit = nullptr;
    if (e.editor != nullptr) {
      ClickRow(list, code);
      edit = Find<QLineEdit>(e.editor);
      edit->setFocus();
    } else {
      Click(list, list.Model()->index(e.row, list.Model()->ColumnOf(e.field)));
      QTest::keyClick(&list, Qt::Key_F2);
      edit = qobject_cast<QLineEdit*>(list.focusWidget());
    }
    ASSERT_NE(edit, nullptr);
    Enter(edit, e.text, e.paste);
    const QString shown = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(Told(e.told));
    // Typed: the keys up to the width stay; pasted: nothing of the paste.
    const QString kept = e.paste ? was : e.text.left(e.keeps);
    EXPECT_EQ(shown, kept);
    const int row = code.empty() ? e.row : RowOf(list, code);
    const QString stored = list.Model()->index(row, list.Model()->ColumnOf(e.field)).data().toString();
    if (e.set == nullptr) {
      EXPECT_EQ(stored, was) << "refused as it stands";
      continue;
    }
    EXPECT_EQ(stored, kept);
    const int record = std::string(e.list) == "DBGridNomAsg" ? SubjectIndex(expected, code)
                       : code.empty()                         ? e.row
                                                              : EntityIndex(expected, e.kind, code);
    ASSERT_GE(record, 0);
    e.set(expected, record, ToAnsi(kept));
  }
  EXPECT_TRUE(SameDataSet(expected, SaveAndRead(dataPath)));
}

TEST_F(TypedDataKeptTest, AConditionTheEditorCannotReadIsNamedAndTheTextStaysAsTyped) {
  TMarcoDatos& frame = OpenExample();
  Page("TabProfes");
  DataGrid& teachers = Grid("DBGridProf");
  const std::string typed = teachers.Model()->CellText(5, "ABREV");
  const std::string next = teachers.Model()->CellText(6, "ABREV");
  ClickRow(teachers, typed);
  ASSERT_NE(frame.FormPref(), nullptr);
  TFormPref& editor = *frame.FormPref();
  auto typeConditions = [&](const QString& text) {
    editor.EditPref->setFocus();
    QTest::keyClick(editor.EditPref, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.EditPref, text);
    ClickRow(teachers, next);
    ClickRow(teachers, typed);
  };
  // "q" is no condition: it is named, and nothing typed is lost.
  const QString wrong = QStringLiteral("Lx(1,2) Mq(3,4) Jz(5,6)");
  ui.messages.clear();
  typeConditions(wrong);
  EXPECT_TRUE(Told("Mq(3,4)"));
  EXPECT_EQ(editor.EditPref->toPlainText(), wrong);
  // Corrected, it is read whole and nothing more is said.
  ui.messages.clear();
  typeConditions(QStringLiteral("Lx(1,2) Mz(3,4) Jz(5,6)"));
  EXPECT_FALSE(Told("No se entiende"));
  EXPECT_EQ(editor.EditPref->toPlainText().count(QLatin1Char('(')), 3) << editor.EditPref->toPlainText().toStdString();
}

TEST_F(TypedDataKeptTest, TheAssignmentsGridRefusesWhatItsMasksRefuseWithAWord) {
  OpenExample();
  Page("TabAsig");
  DataGrid& grid = Grid("DBGridAsig");
  const struct {
    const char* field;
    const char* typed;
    const char* kept;  // the keys that stay
    const char* told;
  } cases[] = {
      {"NALUM", "99999", "999", "3 cifras"}, {"NCON", "5000", "500", "3 cifras"},
      {"NHORAS", "1000", "100", "3 cifras o"}, {"NIVELCON", "77", "7", "una sola cifra"},
      {"NCONFLEX", "ab", "", "3 cifras"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ui.messages.clear();
    const QString shown = RetypeCell(grid, ++row, c.field, QString::fromLatin1(c.typed));
    EXPECT_EQ(shown, QString::fromLatin1(c.kept));
    EXPECT_TRUE(Told(c.told));
    EXPECT_EQ(grid.Model()->CellText(row, c.field), c.kept);
  }
}

}  // namespace
}  // namespace vestrado::test

namespace vestrado::test {
namespace {

// The group wizard's boxes above its grid take no more than the group's
// field holds: one character over the width, typed or pasted, is refused
// with a word, and the group made holds what the boxes showed.
TEST_F(TypedDataKeptTest, TheGroupWizardsBoxesRefuseATextPastTheirFieldAndTheGroupHoldsWhatTheyShowed) {
  TMarcoDatos& frame = OpenExample();
  test::WriteTemplate(TemplatesRoot(folder.Path()) / "general", test::SmallTemplate());
  Page("TabGrupos");
  const struct {
    const char* box;
    const char* field;
    bool paste;
  } cases[] = {
      {"EdTurno", "TURNO", false}, {"EdTurno", "TURNO", true}, {"EdGrupo", "GRUPO", false},
      {"EdGrupo", "GRUPO", true},  {"EdAbrev", "ABREV", false}, {"EdAbrev", "ABREV", true},
  };
  char letter = 'P';
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + (c.paste ? " pasted" : " typed"));
    const int width = services.Data()->TablaGrup.TextWidth(c.field);
    ASSERT_GT(width, 0);
    const QString over(width + 1, QLatin1Char(letter++));
    QString turno, grupo, abrev, was, shown;
    bool told = false;
    ui.messages.clear();
    frame.RunDialog = [&](QDialog& dialog) {
      auto& wizard = dynamic_cast<TFormAnadirGrupo&>(dialog);
      wizard.show();
      // A group of its own for each case: turno, grupo and code typed first.
      for (QLineEdit* edit : {wizard.EdTurno(), wizard.EdGrupo()}) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, QString(QLatin1Char(letter)));
      }
      auto* edit = wizard.findChild<QLineEdit*>(QString::fromLatin1(c.box));
      EXPECT_NE(edit, nullptr);
      if (edit == nullptr) return 2;
      edit->setFocus();
      was = edit->text();
      Enter(edit, over, c.paste);
      told = Told("m\xE1ximo " + std::to_string(width));
      shown = edit->text();
      turno = wizard.EdTurno()->text();
      grupo = wizard.EdGrupo()->text();
      abrev = wizard.EdAbrev()->text();
      wizard.findChild<QAbstractButton*>(QStringLiteral("BCrearGrupo"))->click();
      return 2;
    };
    const Model before = SaveAndRead(dataPath);
    Find("BAnadirGrupo")->click();
    EXPECT_TRUE(told);
    // Typed: the keys up to the width stay; pasted: nothing of the paste.
    EXPECT_EQ(shown, c.paste ? was : over.left(width));
    const Model saved = SaveAndRead(dataPath);
    ASSERT_EQ(saved.GroupCount, before.GroupCount + 1);
    const Entity& group = saved.Groups[static_cast<std::size_t>(saved.GroupCount - 1)];
    EXPECT_EQ(FieldText(group.ABREV), ToAnsi(abrev.trimmed()));
    EXPECT_EQ(FieldText(group.TURNO(), Entity::TurnoSize), ToAnsi(turno));
    EXPECT_EQ(FieldText(group.GRUPO(), Entity::GrupoSize), ToAnsi(grupo));
  }
}

// The room wizard's building box, one character over the rooms' field: the
// key or the paste is refused with a word, and the rooms added hold the
// building the box showed.
TEST_F(TypedDataKeptTest, TheRoomWizardsBuildingBoxRefusesATextPastItsField) {
  TMarcoDatos& frame = OpenExample();
  Page("TabAulas");
  const int width = services.Data()->TablaAula.TextWidth("EDIFICIO");
  ASSERT_GT(width, 0);
  for (const bool paste : {false, true}) {
    SCOPED_TRACE(paste ? "pasted" : "typed");
    const QString over(width + 1, QLatin1Char(paste ? 'P' : 'T'));
    QString was, shown;
    bool told = false;
    ui.messages.clear();
    frame.RunDialog = [&](QDialog& dialog) {
      auto& wizard = dynamic_cast<TFormAnadirAulas&>(dialog);
      wizard.show();
      QLineEdit* edit = wizard.EdEdificio();
      edit->setFocus();
      was = edit->text();
      Enter(edit, over, paste);
      told = Told("m\xE1ximo " + std::to_string(width));
      shown = edit->text();
      wizard.findChild<QAbstractButton*>(QStringLiteral("BAnadirBloque"))->click();
      wizard.findChild<QAbstractButton*>(QStringLiteral("BOK"))->click();
      return wizard.result();
    };
    const Model before = SaveAndRead(dataPath);
    Find("BAnadirAulas")->click();
    EXPECT_TRUE(told);
    EXPECT_EQ(shown, paste ? was : over.left(width));
    const Model saved = SaveAndRead(dataPath);
    ASSERT_GT(saved.EntityCountOf(EntityKind::Room), before.EntityCountOf(EntityKind::Room));
    for (int i = 0; i < saved.EntityCountOf(EntityKind::Room); ++i) {
      const Entity& room = saved.EntitiesOf(EntityKind::Room)[static_cast<std::size_t>(i)];
      if (EntityIndex(before, EntityKind::Room, std::string(FieldText(room.ABREV))) >= 0) continue;
      EXPECT_EQ(FieldText(room.second), ToAnsi(shown)) << FieldText(room.ABREV);
    }
  }
}

}  // namespace
}  // namespace vestrado::test
