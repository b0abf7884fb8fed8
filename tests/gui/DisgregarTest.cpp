// "Disgregar Sesiónes" of the session editor on a placed connection of two
// members, MAT 1A (one hour) and LEN 1B (a two-hour block), whose grid has a
// filler cell beside MAT: every column becomes a ring of its own that
// closes, and each can be picked up and put down again.
#include <QApplication>
#include <QPushButton>

#include <functional>

#include "core/model/Apila.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "gui/solution/SessionDialogs.h"
#include "tests/gui/FrameInput.h"
#include "tests/gui/ShellFixture.h"
#include "tests/model/StackFixture.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class DisgregarTest : public ShellTest {
 protected:
  void BuildConnection() {
    SchoolBuilder b(model);
    b.Week(5, 6);
    b.Subject("MAT");
    b.Subject("LEN");
    b.Group("1A");
    b.Group("1B");
    b.Teacher("PRF");
    pr2 = b.Teacher("PR2");
    b.Room("AU1");
    b.Room("AU2");
    const int mat = b.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
    len = b.Assign("LEN", "1B", "PR2", "AU2", "2", "2");
    b.Connect(mat, 5, "1").Connect(len, 5, "2");
    for (int t = 0; t < model.TeacherCount; ++t) model.Teachers[static_cast<std::size_t>(t)].SetMAXHDIA(9);
    ClearSessions(model, true);
    QuietChecks quiet(model);
    ASSERT_TRUE(Numerar(model, ui, quiet.checks));
    ASSERT_TRUE(Apila(model, ui));
    ASSERT_TRUE(PlaceRing(model, model.LastSession, 0));
    ASSERT_TRUE(CheckSolutionInvariants(model));
    model.SolutionExists = true;
    model.SolutionModified = false;
    model.SessionsUpToDate = true;
  }
  int LenAt(int slot) const {
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.assignment == len && s.startSlot == slot) return i;
    }
    return -1;
  }

  int pr2 = -1;
  int len = -1;
};

TEST_F(DisgregarTest, EveryColumnOfTheConnectionBecomesARingThatMoves) {
  TMainForm form(model, ui, services);
  BuildConnection();
  form.resize(1200, 800);
  form.show();
  TMarcoSoluc* frame = form.NewSolutionFrame();
  frame->PageControl->setCurrentIndex(3);  // all teachers
  bool enabled = false;
  frame->ModalRunner = [&](QDialog& dialog) {
    auto* editor = qobject_cast<TFormEditarSesion1*>(&dialog);
    if (editor == nullptr) return 2;
    editor->LoadSession();  // what showing it does
    enabled = editor->BDisgregar->isEnabled();
    editor->BDisgregar->click();
    editor->BCerrar->click();
    return editor->result();
  };
  QApplication::processEvents();
  SelectCell(*frame, model, pr2, 0, 1);  // LEN's second hour
  PressCommand(form, "SpeedButtonEditar");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(CheckSolutionInvariants(model));

  // LEN's second hour is a ring of its own now: Quitar takes only it.
  const int second = LenAt(2);
  ASSERT_GE(second, 0);
  SelectCell(*frame, model, pr2, 0, 1);
  PressCommand(form, "SpeedButtonQuitar");
  EXPECT_FALSE(model.SessionAt(second)->Placed());
  EXPECT_GE(LenAt(0), 0);
  EXPECT_TRUE(CheckSolutionInvariants(model));
  SelectCell(*frame, model, pr2, 3, 4);
  PressCommand(form, "SpeedButtonPoner");
  EXPECT_EQ(model.SessionAt(second)->startSlot, 3 * model.SlotsPerDay() + 8);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
