#pragma once
// Surroundings of the generator's windows in tests: a program folder with
// the shipped layouts and weights table and the working tables, a model of
// sessions, a recording shell whose dialogs are driven by scripts, a fake
// clock and an engine that walks the sessions like the placing loop, with
// hooks at every poll.

#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/generation/Clock.h"
#include "core/generation/RunEngine.h"
#include "core/model/Model.h"
#include "core/tables/DataModule.h"
#include "gui/generation/GenerationShell.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {

// Walks the sessions from the top of the stack down like the placing loop:
// a session is "placed" on slot 0 after its polls; failOnce makes one ring
// halt the run once; failStart makes a fresh start return before any ring.
class ScriptedEngine : public RunEngine {
 public:
  int pollsPerRing = 3;
  int failOnce = -1;
  bool failStart = false;
  std::set<int> incidentsAt;  // rings that record an incident (assignment = ring / 2)
  // Called at every poll, before it: ring and poll number.
  std::function<void(int, int)> onPoll;

  int calls = 0;
  std::vector<bool> continued;
  std::vector<int> ringsSkipped;
  GeneratorMode lastMode = GeneratorMode::PlaceAll;
  bool nested = false;  // Generate was entered while running
  int depth = 0;

  void Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) override;
};

class GenerationTestShell : public GenerationShell {
 public:
  int savedStates = 0;
  bool SaveCurrentState() override {
    ++savedStates;
    return true;
  }
  GenerationTestShell(Model& model, FakeUserInterface& ui, DataModule* data, RunEngine* engine,
                      std::filesystem::path folder)
      : model_(model), ui_(ui), data_(data), engine_(engine), folder_(std::move(folder)) {}

  Model& TheModel() override { return model_; }
  UserInterface& Ui() override { return ui_; }
  DataModule* Data() override { return data_; }
  RunEngine* Engine() override { return engine_; }
  GenerationSettings& KeptSettings() override { return kept; }
  const Clock& TheClock() override { return clock; }
  std::filesystem::path ProgramFolder() override { return folder_; }
  QWidget* MainWindow() override { return nullptr; }
  void BeginLongWork() override { ++workDepth, ++workBegun; }
  void EndLongWork() override { --workDepth; }
  void RewriteAssignmentsTable() override { ++rewrites; }
  void RestoreFrames() override { ++restores; }
  bool SolutionFrameOpen() override { return frameOpen; }
  void NewSolutionFrame() override { ++newFrames; }
  // A save that succeeds clears the modified flag, as the real one does;
  // saveFails stands for a cancelled Save-As or a failed write.
  void SaveSolution() override {
    ++saves;
    if (!saveFails) model_.SolutionModified = false;
  }
  void UpdateCaption() override { ++captions; }
  void ShowDataErrors() override { ++dataErrors; }
  bool PrintIncidents() override { return false; }
  void TranslateForm(QWidget&) override { ++translations; }

  // Each dialog shown takes the next script; without one it is closed at once.
  int ExecDialog(QDialog& dialog) override;

  GenerationSettings kept;
  FakeClock clock;
  std::deque<std::function<int(QDialog&)>> scripts;
  std::vector<std::string> shownDialogs;
  bool frameOpen = false;
  bool saveFails = false;
  int workDepth = 0, workBegun = 0, rewrites = 0, restores = 0, newFrames = 0, saves = 0, captions = 0,
      dataErrors = 0, translations = 0;

 private:
  Model& model_;
  FakeUserInterface& ui_;
  DataModule* data_;
  RunEngine* engine_;
  std::filesystem::path folder_;
};

class GenerationTest : public ::testing::Test {
 protected:
  GenerationTest();
  ~GenerationTest() override;

  // sessions unplaced sessions 0 .. sessions - 1, each a ring of its own.
  void MakeSessions(int sessions);
  int PlacedCount() const;

  TempFolder folder;
  std::filesystem::path previous;
  Model model;
  FakeUserInterface ui;
  std::unique_ptr<DataModule> data;
  ScriptedEngine engine;
  std::unique_ptr<GenerationTestShell> shell;
};

// Clicks a named button of a window.
void Click(QWidget& window, const char* name);
bool Visible(QWidget& window, const char* name);

}  // namespace vestrado::test
