// The session editor's free-text page and its assignment grid, through the
// main window's edit button on a cell: a free text opened on its page,
// created, kept in the solution's free-text file and deleted; faulty codes
// refused; moving in the grid of a connection's rows shows another session.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include "core/base/FixedText.h"
#include "core/base/AtomicFile.h"
#include "gui/common/Text.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/FreeTextAtCell.h"
#include "core/model/Placement.h"
#include "core/tables/DataModule.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// Drives the session editor through the main window. Open installs a ModalRunner that runs
// onEditor against the editor instead of a modal loop, and Edit selects a cell and triggers the
// edit action, so each test sets onEditor before each Edit call.
class SessionEditorPagesTest : public ShellTest {
 protected:
  // Builds the view school into the fixture's model, shows the form and opens a solution frame on
  // page 3. The frame's ModalRunner returns 2 for any dialog that is not a TFormEditarSesion1,
  // without showing it. For the editor it shows the dialog, processes events, runs onEditor if set
  // and returns the editor's result().
  TMarcoSoluc* Open(TMainForm& form) {
    EXPECT_TRUE(BuildViewSchool(model, school));
    form.resize(1200, 800);
    form.show();
    TMarcoSoluc* frame = form.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(3);  // all teachers
    frame->ModalRunner = [this](QDialog& dialog) {
      auto* editor = qobject_cast<TFormEditarSesion1*>(&dialog);
      if (editor == nullptr) return 2;
      editor->show();  // showing it loads the session or free text
      QApplication::processEvents();
      if (onEditor) onEditor(*editor);
      return editor->result();
    };
    // Lets the new frame lay out and fill its grid before a test addresses its cells.
    QApplication::processEvents();
    return frame;
  }
  // Row 0 and column 0 of the grid are headings, hence the +1 on both, and the columns run day
  // after day; were HoursPerDay 6, day 4 hour 4 would be column 4*6+4+1 = 29.
  void Edit(TMainForm& form, TMarcoSoluc* frame, int teacher, int day, int hour) {
    TimetableGridView* grid = frame->ActiveGrid;
    grid->setCurrentIndex(grid->model()->index(teacher + 1, day * model.HoursPerDay + hour + 1));
    QAction* edit = form.Action(QStringLiteral("SpeedButtonEditar"));
    // The action must exist and carry the routed property for the trigger to reach the frame; a
    // failed ASSERT returns only from Edit, and the calling test carries on.
    ASSERT_TRUE(edit != nullptr && edit->property("routed").toBool());
    edit->trigger();
  }
  // Sets the edit text directly with the box focused first; unlike QTest::keyClicks, no key events
  // are sent.
  static void Type(QComboBox* box, const char* text) {
    box->setFocus();
    box->setEditText(QString::fromUtf8(text));
  }
  // Passes 2 * hour as the slot for the teacher ANA; a result of -1 means no free text covers that
  // cell, otherwise it is the record's index in model.FreeTexts.
  int TextAt(int day, int hour) const { return FreeTextAtCell(model, day, 2 * hour, EntityKind::Teacher, school.ana); }

  ViewSchool school;
  // Run by ModalRunner on the loaded editor; when it is empty, the editor's result is returned as
  // loading left it.
  std::function<void(TFormEditarSesion1&)> onEditor;
};

// The first pass creates a free text on ANA's free cell at day 4 hour 4 from the free-text page.
// The second pass opens the same cell again, which now lands on that page, and clears the teacher
// code to delete the text.
TEST_F(SessionEditorPagesTest, ANewFreeTextIsCreatedKeptInTheSolutionAndDeletedByClearingItsCodes) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  // A free cell of ANA without a picked-up session: the user turns to the page.
  QString ownCode;
  onEditor = [&](TFormEditarSesion1& editor) {
    // With no free text on the cell and nothing picked up, the editor opens on the session page.
    EXPECT_EQ(editor.Pages->currentWidget(), editor.TabSesion);
    editor.Pages->setCurrentWidget(editor.TabTextoLibre);
    // The teacher box comes prefilled with the cell's teacher, checked below to be ANA.
    ownCode = editor.wwDBLookupComboDlgProfesTexto->currentText();
    Type(editor.wwDBLookupComboDlgTexto[0], "Reunión");
    Type(editor.wwDBLookupComboDlgTexto[1], "Claustro");
    const QString pictures = qEnvironmentVariable("VESTRADO_PICTURES");
    // A screenshot is saved only when VESTRADO_PICTURES names a folder.
    if (!pictures.isEmpty()) editor.grab().save(pictures + QStringLiteral("/free-text-page.png"));
    QTest::mouseClick(editor.BOKTextos, Qt::LeftButton);
  };
  Edit(form, frame, school.ana, 4, 4);
  EXPECT_EQ(ownCode, QStringLiteral("ANA"));
  // The record index is kept so the second pass can check that this same record is emptied.
  const int record = TextAt(4, 4);
  ASSERT_GE(record, 0);
  // The model keeps 8-bit text, so the "Reunión" typed as UTF-8 is stored with the single byte
  // \xF3 for the accented letter.
  EXPECT_EQ(FieldText(model.FreeTexts[static_cast<std::size_t>(record)].lines[0]), "Reuni\xF3n");
  EXPECT_TRUE(model.SolutionModified);
  // The timetable shows it.
  TimetableGridView* grid = frame->ActiveGrid;
  // The cell shows both lines of the free text joined by a newline.
  EXPECT_EQ(grid->model()->index(school.ana + 1, 4 * model.HoursPerDay + 4 + 1).data().toString(),
            QString::fromUtf8("Reunión\nClaustro"));

  // Written with the solution, its companion file holds it.
  const std::string path = (folder.Path() / "HORARIO.R01").string();
  ASSERT_TRUE(WriteSolutionFile(model, ui, path));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(FreeTextPathFor(path), bytes));
  FreeTextFileContents contents;
  // The parse is bounded by the model's free-text capacity and by the week's slot count, Days *
  // SlotsPerDay().
  ASSERT_EQ(ParseFreeTextFile(bytes, model.FreeTextCapacity, model.Days * model.SlotsPerDay(), contents),
            FreeTextParse::Ok);
  ASSERT_EQ(contents.texts.size(), 1u);
  EXPECT_EQ(contents.texts[0].slot, WeekSlot(model, 4, 4));
  EXPECT_EQ(FieldText(contents.texts[0].teacher), "ANA");
  EXPECT_EQ(FieldText(contents.texts[0].lines[1]), "Claustro");

  // Edit on the cell opens the free text's page; clearing its codes deletes it.
  QString shownLine;
  onEditor = [&](TFormEditarSesion1& editor) {
    // The cell now holds a free text, so the editor opens straight on its page.
    EXPECT_EQ(editor.Pages->currentWidget(), editor.TabTextoLibre);
    shownLine = editor.wwDBLookupComboDlgTexto[0]->currentText();
    // An empty teacher code is what makes OK delete the text.
    Type(editor.wwDBLookupComboDlgProfesTexto, "");
    QTest::mouseClick(editor.BOKTextos, Qt::LeftButton);
  };
  Edit(form, frame, school.ana, 4, 4);
  EXPECT_EQ(shownLine, QString::fromUtf8("Reunión"));
  EXPECT_EQ(TextAt(4, 4), -1);
  // The record stays in FreeTexts, but its slot becomes -1, so it no longer covers any cell.
  EXPECT_EQ(model.FreeTexts[static_cast<std::size_t>(record)].slot, -1);
  // Any message shown to the user during the test counts as a failure.
  for (const auto& message : ui.messages) ADD_FAILURE() << message.text;
}

// Each case types a first line and then a group or a room on ANA's free cell at day 1 hour 2, and
// presses OK. The editor must refuse with exactly one message, stay open on the page with the
// typed text, and leave no free text behind.
TEST_F(SessionEditorPagesTest, CodesThatNameNoEntityOrABusyTimetableAreRefused) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  struct Case {
    const char* group;
    const char* room;
    const char* message;
  };
  // ANA is free on day 1 hour 2; 1B and R2 have LEN there.
  const Case cases[] = {
      {"9Z", "", "Grupo desconocido"},
      {"1B", "", "El grupo tiene la celda ocupada por una sesión normal"},
      {"", "R2", "El aula tiene la celda ocupada por una sesión normal"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count of one message belongs to that case alone.
    ui.messages.clear();
    bool keptOpen = false;
    QStringList kept;
    onEditor = [&](TFormEditarSesion1& editor) {
      editor.Pages->setCurrentWidget(editor.TabTextoLibre);
      Type(editor.wwDBLookupComboDlgTexto[0], "Guardia");
      Type(editor.wwDBLookupComboDlgGruposTexto, c.group);
      Type(editor.wwDBLookupComboDlgAulasTexto, c.room);
      QTest::mouseClick(editor.BOKTextos, Qt::LeftButton);
      // The editor stays open with what was typed; Cancelar closes it.
      keptOpen = editor.isVisible() && editor.Pages->currentWidget() == editor.TabTextoLibre;
      kept = {editor.wwDBLookupComboDlgTexto[0]->currentText(), editor.wwDBLookupComboDlgGruposTexto->currentText(),
              editor.wwDBLookupComboDlgAulasTexto->currentText()};
      // Cancel closes the editor so that Edit returns and the next case can start.
      editor.BCancelarTextos->click();
    };
    Edit(form, frame, school.ana, 1, 2);
    EXPECT_TRUE(keptOpen) << c.message;
    EXPECT_EQ(kept, QStringList({QStringLiteral("Guardia"), QString::fromUtf8(c.group), QString::fromUtf8(c.room)}))
        << c.message;
    ASSERT_EQ(ui.messages.size(), 1u) << c.message;
    // Messages are stored in their ANSI form, so the expected text is converted with ToAnsi.
    EXPECT_EQ(ui.messages[0].text, ToAnsi(QString::fromUtf8(c.message)));
    EXPECT_EQ(TextAt(1, 2), -1) << c.message;
  }
}

// Giving lenA and lenB the same connection number puts both in the editor's assignment grid.
// Opening BEA's LEN 1A starts the cursor on row 1, and Key_Up moves it to row 0. That row shows
// LEN 1B's first session and makes it the model's current session.
TEST_F(SessionEditorPagesTest, MovingInTheGridOfAConnectionShowsTheSessionOfTheRow) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  // Both LEN assignments in connection 7.
  model.Assignments[static_cast<std::size_t>(school.lenA)].NCON = 7;
  model.Assignments[static_cast<std::size_t>(school.lenB)].NCON = 7;
  // Starting values that no check expects, so a callback that never ran fails every expectation.
  int rows = 0, startRow = -1, after = -2;
  QString group;
  onEditor = [&](TFormEditarSesion1& editor) {
    rows = editor.DBGridAsig->rowCount();
    const QString pictures = qEnvironmentVariable("VESTRADO_PICTURES");
    if (!pictures.isEmpty()) editor.grab().save(pictures + QStringLiteral("/session-page.png"));
    startRow = editor.DBGridAsig->currentRow();
    editor.DBGridAsig->setFocus();
    QTest::keyClick(editor.DBGridAsig, Qt::Key_Up);
    after = editor.ShownSession;
    group = editor.labGrup->text();
    editor.BCerrar->click();
  };
  Edit(form, frame, school.bea, 0, 3);  // LEN 1A
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(startRow, 1);  // rows in assignment order: LEN 1B, LEN 1A
  // RingHeads(...)[0] is the first session of the assignment's ring, the one the row should show.
  EXPECT_EQ(after, RingHeads(model, school.lenB)[0]);
  EXPECT_EQ(group, QStringLiteral("1B"));
  EXPECT_EQ(model.CurrentSession, RingHeads(model, school.lenB)[0]);
}

// Opens ANA's MAT 1A cell. The editor's distribution must hold one row with a column for each
// session, every cell in MAT's COLORFONDO colour. The grid's sixth column, header 5, carries the
// two-line students title.
TEST_F(SessionEditorPagesTest, TheDistributionOfAnAssignmentHasOneCellPerSessionInItsSubjectColour) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  SessionDistribution shown;
  QString title;
  onEditor = [&](TFormEditarSesion1& editor) {
    shown = editor.DGConex->Distribution();
    title = editor.DBGridAsig->horizontalHeaderItem(5)->text();
    editor.BCerrar->click();
  };
  Edit(form, frame, school.ana, 0, 1);  // MAT 1A, two one-hour sessions
  ASSERT_EQ(shown.columns, 2);
  EXPECT_EQ(shown.rows, 1);
  const std::int32_t colour = model.SubjectNames[static_cast<std::size_t>(school.mat)].COLORFONDO;
  EXPECT_EQ(shown.At(0, 0).colour, colour);
  EXPECT_EQ(shown.At(0, 1).colour, colour);
  // Not wider: the two sessions are separate lessons, not one double lesson.
  EXPECT_FALSE(shown.At(0, 0).wider);  // two separate lessons
  EXPECT_EQ(title, QString::fromUtf8("Nº\nAlum"));
}

// Shell services with a data module, whose cell-text table the text boxes offer.
class TextTableServices : public RecordingServices {
 public:
  // Its own DataModule, built on the fixture's folder, gives the text boxes a cell-text table to
  // fill from.
  explicit TextTableServices(const std::filesystem::path& folder) : data(folder) {}
  // Data() is const but hands out a mutable pointer, hence the const_cast; the module is owned
  // here and must outlive the form that uses it.
  DataModule* Data() const override { return const_cast<DataModule*>(&data); }
  DataModule data;
};

// Types Guardia with real key clicks, moves the focus away and cancels, so no free text is
// created. Reopening the same cell, the third box still offers Guardia, so a text is recorded when
// a box is left, not on OK.
TEST_F(SessionEditorPagesTest, ATextTypedInABoxIsOfferedByTheBoxesAfterwards) {
  TextTableServices withTexts(folder.Path());
  // The working tables must be ready before the form is built on these services.
  ASSERT_TRUE(withTexts.data.PrepareWorkingTables(ui));
  TMainForm form(model, ui, withTexts);
  TMarcoSoluc* frame = Open(form);
  onEditor = [&](TFormEditarSesion1& editor) {
    editor.Pages->setCurrentWidget(editor.TabTextoLibre);
    QComboBox* first = editor.wwDBLookupComboDlgTexto[0];
    first->setFocus();
    QTest::keyClicks(first->lineEdit(), QStringLiteral("Guardia"));
    editor.wwDBLookupComboDlgTexto[1]->setFocus();  // leaving the box keeps its text
    editor.BCancelarTextos->click();
  };
  Edit(form, frame, school.ana, 4, 4);
  EXPECT_EQ(TextAt(4, 4), -1);  // cancelled: no free text
  QStringList offered;
  onEditor = [&](TFormEditarSesion1& editor) {
    QComboBox* box = editor.wwDBLookupComboDlgTexto[2];
    // Collects every item the third box offers, not just the current one.
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    editor.BCancelarTextos->click();
  };
  Edit(form, frame, school.ana, 4, 4);
  EXPECT_TRUE(offered.contains(QStringLiteral("Guardia"))) << offered.join(QLatin1Char(',')).toStdString();
}

}  // namespace
}  // namespace vestrado::test
