// The solution frame's editing commands through the main window's solution
// buttons, with the dialogs answered by script: pick up and put down, the
// placement report (shown, declined, confirmed, blocked), fixing, the
// permutation and the exchange dialog.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

#include "core/model/Placement.h"
#include "gui/shell/MainForm.h"
#include "gui/solution/EditingDialogs.h"
#include "gui/solution/TimetableGridView.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/ViewSchool.h"

namespace vestrado::test {
namespace {

// Drives the solution frame's editing commands end to end: each test builds the view school into
// the model, opens a solution frame, selects timetable cells through the grid's model and then
// triggers the main window's actions by name. Dialogs never block, because the frame's ModalRunner
// hands each one to the test's answer function, whose return value stands for the dialog's result.
// Tests check the model directly, through ring start slots, session flags and the permutation
// list, and most of them end with the solution invariants. The dialogs counter and the answer
// function belong to the fixture, so every test starts with none shown and no answer set.
class EditingCommandsTest : public ShellTest {
 protected:
  // The frame on the all-teachers page.
  TMarcoSoluc* Open(TMainForm& form) {
    EXPECT_TRUE(BuildViewSchool(model, school));
    for (int t = 0; t < model.TeacherCount; ++t) model.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
    form.resize(1200, 800);
    form.show();
    TMarcoSoluc* frame = form.NewSolutionFrame();
    frame->PageControl->setCurrentIndex(3);
    // Every dialog the frame would run modally is counted here and gets whatever answer returns,
    // or 2 when no answer is set, so the tests script the user's choice in place of a real exec.
    frame->ModalRunner = [this](QDialog& dialog) {
      ++dialogs;
      return answer ? answer(dialog) : 2;
    };
    // Lets pending show and layout events run before the tests start selecting cells.
    QApplication::processEvents();
    return frame;
  }
  void Select(TMarcoSoluc* frame, int teacher, int day, int hour) {
    TimetableGridView* grid = frame->ActiveGrid;
    // The grid's model is offset by one in both row and column from the teacher and week slot, and
    // the column counts through the whole week; with 6 hours per day, teacher 0 on day 4 hour 2 is
    // index (1, 27).
    grid->setCurrentIndex(grid->model()->index(teacher + 1, day * model.HoursPerDay + hour + 1));
  }
  void Press(TMainForm& form, const char* button) {
    QAction* action = form.Action(QString::fromLatin1(button));
    ASSERT_NE(action, nullptr) << button;
    // An ASSERT in a void helper returns at once, so an action that is missing or not marked
    // "routed" is never triggered and the test fails at the button's name.
    ASSERT_TRUE(action->property("routed").toBool()) << button;
    action->trigger();
  }
  // Gives -1 for a session that is not placed, which is how the tests recognise a ring that was
  // picked up or displaced.
  int Start(int session) const { return RingStartSlot(model, session); }

  ViewSchool school;
  int dialogs = 0;
  std::function<int(QDialog&)> answer;
};

TEST_F(EditingCommandsTest, QuitarAndPonerMoveARingThroughTheButtons) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonQuitar");
  // Quitar takes the ring off the grid and makes it the current session, which the later Poner
  // puts down.
  EXPECT_EQ(Start(mat), -1);
  EXPECT_EQ(model.CurrentSession, mat);
  Select(frame, school.ana, 4, 2);
  Press(form, "SpeedButtonPoner");
  EXPECT_EQ(Start(mat), WeekSlot(model, 4, 2));
  EXPECT_EQ(dialogs, 0);  // nothing to confirm
  EXPECT_TRUE(CheckSolutionInvariants(model));

  Select(frame, school.ana, 4, 2);
  Press(form, "SpeedButtonFijar");
  EXPECT_EQ(model.SessionAt(mat)->flags, SessionFixed);
  // The flags are compared whole, so Marcar on the fixed session leaves it marked and no longer
  // fixed.
  Press(form, "SpeedButtonMarcar");
  EXPECT_EQ(model.SessionAt(mat)->flags, SessionMarked);
}

TEST_F(EditingCommandsTest, PlacementReportIsDeclinedThenConfirmed) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  const int lenA = RingHeads(model, school.lenA)[0];
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonQuitar");
  // ANA is free at day 0 hour 3, but 1A has LEN there.
  QStringList lines;
  bool putEnabled = false, displacedEnabled = false;
  answer = [&](QDialog& dialog) {
    auto* report = qobject_cast<TFormInforme*>(&dialog);
    if (report == nullptr) return 2;
    lines.clear();
    for (int i = 0; i < report->ListBox->count(); ++i) lines << report->ListBox->item(i)->text();
    putEnabled = report->BPoner->isEnabled();
    displacedEnabled = report->BPonerDesplazadas->isEnabled();
    // Shown and given one pass of events so that grab() renders the laid-out report when pictures
    // are requested.
    report->show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("VESTRADO_PICTURES");
    if (!folder.isEmpty()) report->grab().save(folder + QStringLiteral("/placement-report.png"));
    return 2;
  };
  Select(frame, school.ana, 0, 3);
  Press(form, "SpeedButtonPoner");
  // Exactly one dialog, the report, was shown; answering 2 declined it, so LEN keeps its slot and
  // MAT stays picked up.
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(putEnabled);
  EXPECT_TRUE(displacedEnabled);
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Es necesario desplazar: ")));
  EXPECT_EQ(Start(lenA), WeekSlot(model, 0, 3));
  EXPECT_EQ(Start(mat), -1);

  answer = [](QDialog& dialog) { return qobject_cast<TFormInforme*>(&dialog) != nullptr ? 1 : 2; };
  // No new Select: the cell chosen before (day 0, hour 3) is still current, and answering 1
  // confirms the report.
  Press(form, "SpeedButtonPoner");
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 3));
  // The displaced LEN ring is picked up rather than moved to another slot.
  EXPECT_EQ(Start(lenA), -1);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(EditingCommandsTest, ABlockedReportOffersNoPoner) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  const int lenA = RingHeads(model, school.lenA)[0];
  Select(frame, school.bea, 0, 3);
  Press(form, "SpeedButtonFijar");  // LEN 1A fixed
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonQuitar");
  // Starts true so that a report that never appears also fails the check below.
  bool putEnabled = true;
  QString last;
  answer = [&](QDialog& dialog) {
    auto* report = qobject_cast<TFormInforme*>(&dialog);
    if (report == nullptr) return 2;
    putEnabled = report->BPoner->isEnabled() || report->BPonerDesplazadas->isEnabled();
    // Reads the report's final line, where the refusal is expected.
    last = report->ListBox->item(report->ListBox->count() - 1)->text();
    return 1;  // pressed anyway: nothing may change
  };
  Select(frame, school.ana, 0, 3);
  Press(form, "SpeedButtonPoner");
  EXPECT_FALSE(putEnabled);
  EXPECT_EQ(last, QString::fromUtf8("¡¡¡Imposible colocar la sesión!!!"));
  EXPECT_EQ(Start(lenA), WeekSlot(model, 0, 3));
  EXPECT_EQ(Start(mat), -1);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(EditingCommandsTest, PermutarMarksTwoCellsAndSwapsThem) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int mat = RingHeads(model, school.matA)[0];
  const int lenA = RingHeads(model, school.lenA)[0];
  // Both marking presses answer the permutation dialog with 6; only the third press, answered 1,
  // carries out the swap.
  answer = [](QDialog& dialog) { return qobject_cast<TFormPermutar*>(&dialog) != nullptr ? 6 : 2; };
  Select(frame, school.ana, 0, 1);
  Press(form, "SpeedButtonPermutar");
  Select(frame, school.bea, 0, 3);
  Press(form, "SpeedButtonPermutar");
  // The second cell marked, BEA's LEN at day 0 hour 3, is held in entry 2 of the permutation list.
  EXPECT_EQ(model.PermutationList[2].session, lenA);
  answer = [](QDialog& dialog) { return qobject_cast<TFormPermutar*>(&dialog) != nullptr ? 1 : 2; };
  Press(form, "SpeedButtonPermutar");
  EXPECT_EQ(Start(mat), WeekSlot(model, 0, 3));
  EXPECT_EQ(Start(lenA), WeekSlot(model, 0, 1));
  // After the swap, entry 1 of the permutation list is emptied to -1.
  EXPECT_EQ(model.PermutationList[1].session, -1);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(EditingCommandsTest, IntercambiarTakesTheDialogValues) {
  TMainForm form(model, ui, services);
  TMarcoSoluc* frame = Open(form);
  const int lenA = RingHeads(model, school.lenA)[0];
  QString teacherFilter;
  answer = [&](QDialog& dialog) {
    auto* exchange = qobject_cast<TFormIntercambiar*>(&dialog);
    if (exchange == nullptr) return 2;
    teacherFilter = exchange->Profes->currentText();
    // The dialog's days and hours count from 1: day 1 hour 4 is LEN's slot (0, 3), and day 5 hour
    // 2 becomes WeekSlot (4, 1).
    exchange->EdDia1->setValue(1);
    exchange->EdHora1->setValue(4);
    exchange->EdDia2->setValue(5);
    exchange->EdHora2->setValue(2);
    return 1;
  };
  Select(frame, school.bea, 0, 3);
  Press(form, "SpeedButtonIntercambiar");
  EXPECT_EQ(teacherFilter, "BEA");  // the shown timetable's teacher
  EXPECT_EQ(Start(lenA), WeekSlot(model, 4, 1));
  EXPECT_TRUE(CheckSolutionInvariants(model));

  // The teachers' page refuses the same teacher twice.
  answer = [](QDialog& dialog) {
    auto* exchange = qobject_cast<TFormIntercambiar*>(&dialog);
    if (exchange == nullptr) return 2;
    for (QComboBox* box : {exchange->NomAsg1, exchange->NomAsg2}) box->setCurrentText("MAT");
    for (QComboBox* box : {exchange->Grupos1, exchange->Grupos2}) box->setCurrentText("1A");
    for (QComboBox* box : {exchange->Profes1, exchange->Profes2}) box->setCurrentText("ANA");
    // Returns 6 rather than 1, so the refusal checked below is given with this result.
    return 6;
  };
  Press(form, "SpeedButtonIntercambiar");
  EXPECT_TRUE(ui.Showed("El profesor es el mismo."));
}

}  // namespace
}  // namespace vestrado::test
