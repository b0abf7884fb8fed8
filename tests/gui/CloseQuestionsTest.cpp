// The questions asked when the main window closes, and when the last
// solution frame closes.
#include "gui/shell/MainForm.h"
#include "tests/gui/ShellFixture.h"

namespace vestrado::test {
namespace {

// The expected question texts, compared byte for byte with what the fake user interface recorded.
const std::string DataQuestion = "Archivo actual (COLEGIO) han sido modificado. \xBFSalvar?";
const std::string SolutionQuestion = "Soluci\xF3n actual (COLEGIO.R01) han sido modificada. \xBFSalvar?";

// One close scenario: the model's state, the scripted answers, whether each fake write succeeds,
// then the questions, writes and close outcome expected, in order.
struct CloseCase {
  const char* title;
  const char* dataPath;
  bool dataModified;
  bool solutionExists;
  bool solutionModified;
  std::vector<Answer> answers;
  bool dataWriteSucceeds;
  bool solutionWriteSucceeds;
  std::vector<std::string> questions;
  std::vector<std::string> writes;
  bool closes;
};

TEST_F(ShellTest, CloseQuestionsAskOnlyAboutWhatExistsAndChanged) {
  const std::string dat = "/tmp/x/COLEGIO.DAT";
  // The cases check several rules. A modified flag asks nothing when the data path is empty or no
  // solution exists. A failed data write stops the closing before the solution question. A
  // declined question writes nothing and lets the window close.
  const CloseCase cases[] = {
      {"both modified, No to both", dat.c_str(), true, true, true, {Answer::No, Answer::No}, true, true,
       {DataQuestion, SolutionQuestion}, {}, true},
      {"both modified, Yes to both", dat.c_str(), true, true, true, {Answer::Yes, Answer::Yes}, true, true,
       {DataQuestion, SolutionQuestion}, {"WriteDataFile", "WriteSolutionFile"}, true},
      {"nothing modified", dat.c_str(), false, true, false, {}, true, true, {}, {}, true},
      {"no data set loaded", "", true, false, false, {}, true, true, {}, {}, true},
      {"solution flag without a solution", dat.c_str(), false, false, true, {}, true, true, {}, {}, true},
      {"data save fails", dat.c_str(), true, true, true, {Answer::Yes}, false, true, {DataQuestion},
       {"WriteDataFile"}, false},
      {"solution save fails", dat.c_str(), false, true, true, {Answer::Yes}, true, false, {SolutionQuestion},
       {"WriteSolutionFile"}, false},
      {"declined save of a failing writer", dat.c_str(), true, false, false, {Answer::No}, false, false,
       {DataQuestion}, {}, true},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case gets its own model, user interface and services, so answers and logs never carry
    // over from one case to the next.
    Model caseModel;
    FakeUserInterface caseUi;
    RecordingServices caseServices;
    TMainForm form(caseModel, caseUi, caseServices);
    form.show();
    caseModel.DataPath = c.dataPath;
    caseModel.SolutionPath = "/tmp/x/COLEGIO.R01";
    caseModel.DataModified = c.dataModified;
    caseModel.SolutionExists = c.solutionExists;
    caseModel.SolutionModified = c.solutionModified;
    caseUi.answers.assign(c.answers.begin(), c.answers.end());
    caseServices.dataWriteSucceeds = c.dataWriteSucceeds;
    caseServices.solutionWriteSucceeds = c.solutionWriteSucceeds;
    // Only log entries made while closing are compared.
    caseServices.log.clear();

    EXPECT_EQ(form.close(), c.closes);
    std::vector<std::string> questions;
    for (const ShownMessage& m : caseUi.messages) {
      questions.push_back(m.text);
      EXPECT_EQ(m.caption, Caption::Warning);
      EXPECT_EQ(m.buttons, Buttons::YesNo);
    }
    EXPECT_EQ(questions, c.questions);
    std::vector<std::string> writes;
    for (const std::string& e : caseServices.log) {
      // WriteProgramConfiguration is filtered out, so only data and solution writes are compared.
      if (e.rfind("Write", 0) == 0 && e != "WriteProgramConfiguration") writes.push_back(e);
    }
    EXPECT_EQ(writes, c.writes);
    // A refused close leaves the window visible.
    EXPECT_EQ(form.isVisible(), !c.closes);
  }
}

TEST_F(ShellTest, AnEditedQuestionTextWithWrongPlaceholdersFallsBackToTheDefault) {
  // The edited text's placeholders do not match what the question needs, so the default
  // DataQuestion is shown instead.
  services.texts.values = {{"SArchivActModif", "Guardar %d %s?"}};
  TMainForm form(model, ui, services);
  model.DataPath = "/tmp/x/COLEGIO.DAT";
  model.DataModified = true;
  ui.answers = {Answer::No};
  EXPECT_TRUE(form.close());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, DataQuestion);
}

TEST_F(ShellTest, ClosingTheLastSolutionFrameAsksAndKeepsItOpenWhenTheSaveFails) {
  TMainForm form(model, ui, services);
  model.SolutionPath = "/tmp/x/COLEGIO.R01";
  model.SolutionExists = true;
  model.SolutionModified = true;
  TMarcoSoluc* first = form.NewSolutionFrame();
  TMarcoSoluc* second = form.NewSolutionFrame();
  // Closing a frame that is not the last asks nothing.
  ASSERT_TRUE(first->close());  // not the last: no question
  EXPECT_TRUE(ui.messages.empty());

  services.solutionWriteSucceeds = false;
  ui.answers = {Answer::Yes};
  // A failed save keeps the last frame open: its slot stays used and both solution flags stay set.
  EXPECT_FALSE(second->close());
  EXPECT_TRUE(form.SolutionSlotUsed(1));
  EXPECT_TRUE(model.SolutionExists);
  EXPECT_TRUE(model.SolutionModified);
  EXPECT_FALSE(form.CloseFrames());  // the frame stays as well

  services.solutionWriteSucceeds = true;
  ui.answers = {Answer::Yes};
  EXPECT_TRUE(second->close());
  EXPECT_FALSE(model.SolutionExists);
  EXPECT_FALSE(model.SolutionModified);
  // Three questions were asked in all, and the last came from the close that succeeded.
  EXPECT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages.back().text, SolutionQuestion);
}

}  // namespace
}  // namespace vestrado::test

namespace vestrado::test {
namespace {

// A user interface that runs the idle hook while a question is open, as the
// message loop of a modal box would.
class IdleDuringQuestions : public FakeUserInterface {
 public:
  TMainForm* form = nullptr;
  // Runs the idle hook before answering, as a modal message loop would. The form is attached after
  // construction, so messages before that skip the hook.
  Answer Message(const std::string& text, Caption caption, Buttons buttons) override {
    if (form != nullptr) form->IdleTimerFired();
    return FakeUserInterface::Message(text, caption, buttons);
  }
};

TEST_F(ShellTest, NoAutosaveRunsWhileAClosingQuestionIsOpen) {
  IdleDuringQuestions questionUi;
  TMainForm form(model, questionUi, services);
  questionUi.form = &form;
  model.DataPath = "/tmp/x/COLEGIO.DAT";
  model.DataModified = true;
  model.SolutionExists = true;
  model.SolutionModified = true;
  questionUi.answers = {Answer::No, Answer::No};
  EXPECT_TRUE(form.close());
  EXPECT_EQ(questionUi.messages.size(), 2u);
  // AutosaveTick never appears in the log, so the idle hook autosaved nothing while either
  // question was open.
  EXPECT_EQ(services.Count("AutosaveTick"), 0);
}

}  // namespace
}  // namespace vestrado::test
