// The teacher exchange of the solution frame in the running program: the
// assignments it changes reach the data window's assignments table, so that
// the next commit, a data save and a fresh reading of the file all keep the
// exchanged teachers, and the sessions stay with the teachers of their keys.
#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "core/base/FixedText.h"
#include "core/files/DataFile.h"
#include "core/model/Apila.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/Lookups.h"
#include "core/model/Numerar.h"
#include "core/model/Placement.h"
#include "gui/dataentry/MarcoDatos.h"
#include "gui/solution/EditingDialogs.h"
#include "tests/gui/AppShellFixture.h"
#include "tests/gui/FrameInput.h"
#include "tests/model/StackFixture.h"
#include "tests/support/SchoolBuilder.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

class TeacherExchangeTest : public AppShellTest {
 protected:
  // MAT in 1A with ANA and MAT in 1B with LUIS, one hour each.
  std::string WriteExchangeSchool() {
    Model school;
    SchoolBuilder b(school);
    b.Week(5, 6);
    b.Subject("MAT");
    b.Group("1A");
    b.Group("1B");
    b.Teacher("ANA");
    b.Teacher("LUIS");
    b.Room("A1");
    b.Room("A2");
    b.Assign("MAT", "1A", "ANA", "A1", "1", "1");
    b.Assign("MAT", "1B", "LUIS", "A2", "1", "1");
    school.DataLoaded = true;
    const std::string path = (folder / "CAMBIO.DAT").string();
    SilentUserInterface silent;
    EXPECT_TRUE(WriteDataFile(school, silent, path));
    return path;
  }

  // The stack built and each assignment's session placed: MAT 1A on day 0
  // hour 0, MAT 1B on day 1 hour 0.
  void PlaceSolution() {
    QuietChecks quiet(model);
    ASSERT_TRUE(Numerar(model, ui, quiet.checks));
    ASSERT_TRUE(Apila(model, ui));
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      ASSERT_TRUE(PlaceRing(model, i, s.assignment * model.SlotsPerDay()));
    }
    model.SolutionExists = true;
    model.SolutionModified = false;
    model.SessionsUpToDate = true;
  }

  std::string Prof(const Model& m, int assignment) const {
    return std::string(FieldText(m.Assignments[static_cast<std::size_t>(assignment)].PROF));
  }

  // Every session teaches with the teacher its assignment's key names.
  ::testing::AssertionResult SessionsFollowTheirKeys() const {
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      const AssignmentKey* key = model.AssignmentKeyAt(s.assignment);
      if (key == nullptr) continue;
      if (s.teacher != key->teacher) {
        return ::testing::AssertionFailure() << "session " << i << " has teacher " << s.teacher << ", its key "
                                             << key->teacher;
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(TeacherExchangeTest, AnExchangeSurvivesTheNextCommitADataSaveAndAReload) {
  const std::string path = WriteExchangeSchool();
  TMainForm& window = StartForm();
  dialogs.answers = {QString::fromStdString(path)};
  window.FileOpen();
  ASSERT_TRUE(model.DataLoaded);
  TMarcoDatos* data = window.MarcoDatos();
  ASSERT_NE(data, nullptr);
  data->ShowTab(DataTab::Assignments);  // the table whose commit rebuilds the assignments
  PlaceSolution();
  const int ana = FindEntity(model, EntityKind::Teacher, "ANA", -1);
  const int luis = FindEntity(model, EntityKind::Teacher, "LUIS", -1);

  window.resize(1200, 800);
  window.show();
  TMarcoSoluc* frame = window.NewSolutionFrame();
  ASSERT_NE(frame, nullptr);
  frame->PageControl->setCurrentIndex(3);  // all teachers
  QApplication::processEvents();
  frame->ModalRunner = [](QDialog& dialog) {
    if (auto* exchange = qobject_cast<TFormIntercambiar*>(&dialog)) {
      exchange->NomAsg1->setCurrentText("MAT");
      exchange->Grupos1->setCurrentText("1A");
      exchange->Profes1->setCurrentText("ANA");
      exchange->NomAsg2->setCurrentText("MAT");
      exchange->Grupos2->setCurrentText("1B");
      exchange->Profes2->setCurrentText("LUIS");
      return 6;  // exchange the teachers
    }
    return qobject_cast<TFormInforme*>(&dialog) != nullptr ? 1 : 2;
  };
  SelectCell(*frame, model, ana, 0, 0);
  PressCommand(window, "SpeedButtonIntercambiar");

  ASSERT_EQ(Prof(model, 0), "LUIS") << (ui.messages.empty() ? "" : ui.messages.back().text);
  EXPECT_EQ(Prof(model, 1), "ANA");
  EXPECT_TRUE(SessionsFollowTheirKeys());
  EXPECT_TRUE(CheckSolutionInvariants(model));

  // Leaving the assignments page commits its table into the model.
  data->ShowTab(DataTab::Teachers);
  EXPECT_EQ(Prof(model, 0), "LUIS");
  EXPECT_EQ(Prof(model, 1), "ANA");
  EXPECT_EQ(model.AssignmentKeyAt(0)->teacher, luis);
  EXPECT_TRUE(SessionsFollowTheirKeys());
  EXPECT_TRUE(CheckSolutionInvariants(model));

  // Saved and read again by a fresh reader.
  ui.answers = {};
  window.Action(QStringLiteral("MSalvarDatos"))->trigger();
  Model read;
  AllocateModel(read);
  SilentUserInterface silent;
  ASSERT_TRUE(ReadDataFile(read, silent, path));
  EXPECT_EQ(Prof(read, 0), "LUIS");
  EXPECT_EQ(Prof(read, 1), "ANA");
}

}  // namespace
}  // namespace vestrado::test
