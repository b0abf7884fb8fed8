// The session editor opened from the main window's edit button on a cell:
// the cell's session shown, a placed session not reassignable, an unplaced
// one reassigned to another teacher with the solution still sound, a
// refused reassignment that changes nothing, and the find dialog choosing
// the session shown.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include "core/model/Placement.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/SessionDialogs.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// Like the free-text fixture, but the editor is never shown. ModalRunner calls LoadSession
// directly, records ShownSession in shown and runs onEditor. Find dialogs go to onFind, and any
// other dialog returns 2.
class SessionEditorTest : public ShellTest {
 protected:
  TMarcoSoluc* Open(TMainForm& form) {
    EXPECT_TRUE(BuildViewSchool(model, school));
    for (int t = 0; t < model.TeacherCount; ++t) model.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
    form.resize(1200, 800);
    form.show();
    TMarcoSoluc* frame = form.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(3);
    frame->ModalRunner = [this](QDialog& dialog) {
      if (auto* editor = qobject_cast<TFormEditarSesion1*>(&dialog)) {
        editor->LoadSession();  // what showing it does
        shown = editor->ShownSession;
        if (onEditor) onEditor(*editor);
        return editor->result();
      }
      // Without onFind a find dialog returns 2, the cancelled answer.
      if (auto* find = qobject_cast<TFormBuscarSesion*>(&dialog)) return onFind ? onFind(*find) : 2;
      return 2;
    };
    QApplication::processEvents();
    return frame;
  }
  void Select(TMarcoSoluc* frame, int teacher, int day, int hour) {
    TimetableGridView* grid = frame->ActiveGrid;
    // Same cell mapping as the grid: the heading row and column shift both indexes by one.
    grid->setCurrentIndex(grid->model()->index(teacher + 1, day * model.HoursPerDay + hour + 1));
  }
  // A failed ASSERT returns only from Press; the caller continues.
  void Press(TMainForm& form, const char* button) {
    QAction* action = form.Action(QString::fromLatin1(button));
    ASSERT_NE(action, nullptr) << button;
    ASSERT_TRUE(action->property("routed").toBool()) << button;
    action->trigger();
  }

  ViewSchool school;
  // -2 is neither a session nor the -1 of an empty cell, so an unchanged value means the editor
  // never loaded.
  int shown = -2;
  std::function<void(TFormEditarSesion1&)> onEditor;
  std::function<int(TFormBuscarSesion&)> onFind;
};

// ANA's MAT cell holds a placed session, so its teacher box is disabled. Typing BEA into it leaves
// teacher2 as NoneIndex after the editor closes.
TEST_F(SessionEditorTest, EditOnACellShowsItsSessionAndAPlacedOneCannotBeReassigned) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  bool teacherBoxEnabled = true;
  QString subject;
  onEditor = [&](TFormEditarSesion1& editor) {
    teacherBoxEnabled = editor.wwDBLookupComboDlgProfesLib->isEnabled();
    subject = editor.labNomAsg->text();
    editor.wwDBLookupComboDlgProfesLib->setEditText(QStringLiteral("BEA"));
    editor.BCerrar->click();
  };
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonEditar");
  EXPECT_EQ(shown, mat);
  EXPECT_EQ(model.CurrentSession, mat);
  EXPECT_EQ(subject, QStringLiteral("MAT"));
  EXPECT_FALSE(teacherBoxEnabled);
  EXPECT_EQ(model.SessionAt(mat)->teacher2, NoneIndex);
  EXPECT_TRUE(frame->ActiveGrid->isEnabled());
}

// A free cell with nothing picked up loads no session. The result is -1, an empty subject label,
// and both the disaggregate button and the teacher box disabled.
TEST_F(SessionEditorTest, AnEmptyCellWithoutAPickedUpSessionShowsNothing) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  bool disaggregate = true, teacherBox = true;
  onEditor = [&](TFormEditarSesion1& editor) {
    disaggregate = editor.BDisgregar->isEnabled();
    teacherBox = editor.wwDBLookupComboDlgProfesLib->isEnabled();
    EXPECT_TRUE(editor.labNomAsg->text().isEmpty());
    editor.BCerrar->click();
  };
  Select(frame, school.ana, 4, 5);
  Press(form, "SpeedButtonEditar");
  EXPECT_EQ(shown, -1);
  EXPECT_FALSE(disaggregate);
  EXPECT_FALSE(teacherBox);
}

// SpeedButtonQuitar picks up ANA's MAT session and makes it current. Editing a free cell
// afterwards edits that session, whose teacher box is enabled. BEA becomes its teacher2, the
// solution is marked modified and CheckSolutionInvariants confirms the model stays consistent.
TEST_F(SessionEditorTest, APickedUpSessionIsReassignedAndASolutionStaysSound) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonQuitar");
  ASSERT_EQ(model.CurrentSession, mat);
  onEditor = [&](TFormEditarSesion1& editor) {
    EXPECT_TRUE(editor.wwDBLookupComboDlgProfesLib->isEnabled());
    editor.wwDBLookupComboDlgProfesLib->setEditText(QStringLiteral("BEA"));
    editor.BCerrar->click();
  };
  Select(frame, school.ana, 4, 5);  // a free cell: the picked-up session is edited
  Press(form, "SpeedButtonEditar");
  EXPECT_EQ(shown, mat);
  EXPECT_EQ(model.SessionAt(mat)->teacher2, school.bea);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

// The editor's find button runs the find dialog, and answering 1 with LEN and 1B shows LEN 1B's
// first session and makes it current. A second press on the same cell with the search answering 2
// leaves the editor showing the session it loaded, whose group is 1A.
TEST_F(SessionEditorTest, TheFindDialogChoosesTheSessionShown) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int lenB = RingHeads(model, school.lenB)[0];
  int afterFind = -2;
  QString group;
  int finds = 0;
  onFind = [&](TFormBuscarSesion& find) {
    ++finds;
    find.wwDBLookupComboDlgNomAsg->setEditText(QStringLiteral("LEN"));
    find.wwDBLookupComboDlgGrupos->setEditText(QStringLiteral("1B"));
    // 1 accepts the search with the codes typed.
    return 1;
  };
  onEditor = [&](TFormEditarSesion1& editor) {
    editor.BBuscaSesion->click();
    afterFind = editor.ShownSession;
    group = editor.labGrup->text();
  };
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonEditar");
  EXPECT_EQ(finds, 1);
  EXPECT_EQ(afterFind, lenB);
  EXPECT_EQ(group, QStringLiteral("1B"));
  EXPECT_EQ(model.CurrentSession, lenB);
  for (const auto& message : ui.messages) ADD_FAILURE() << message.text;

  // Cancelled, the search changes nothing.
  onFind = [](TFormBuscarSesion&) { return 2; };
  Press(form, "SpeedButtonEditar");
  EXPECT_EQ(afterFind, shown);
  EXPECT_EQ(group, QStringLiteral("1A"));
}

}  // namespace
}  // namespace vestrado::test
