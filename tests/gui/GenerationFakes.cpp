/*
 * Implements the test doubles for the generation window. The scripted engine walks the session
 * stack from RunIndex down and polls the host a set number of times per ring. Each unplaced
 * session is put on slot 0, and the engine reports through the host's labels, buttons, incidents
 * and CloseWindow. The test shell answers each modal dialog with the next queued script. The
 * fixture builds a temporary program folder, the working tables and the model, and puts the
 * current directory back on teardown.
 */
#include "tests/gui/GenerationFakes.h"

#include <QPushButton>

#include "core/base/AtomicFile.h"

namespace vestrado::test {

void ScriptedEngine::Generate(Model& model, GeneratorRun& run, GenerationHost& host, bool continuing) {
  ++calls;
  // depth counts calls still running, so a call arriving while one is under way was made from
  // inside a poll.
  if (depth > 0) nested = true;
  ++depth;
  continued.push_back(continuing);
  lastMode = run.Mode;
  run.RunState = RunContinue;
  // Only a fresh start can fail this way; a continuation goes straight to the rings, and onPoll
  // sees ring -1 for the preparation.
  if (!continuing && failStart) {
    // The start fails inside its preparation; the user may press Parar meanwhile.
    if (onPoll) onPoll(-1, 0);
    host.Poll(run);
    --depth;
    return;
  }
  while (run.RunIndex >= 0) {
    const int i = run.RunIndex;
    run.RunIndexSaved = i;
    Session& s = model.Sessions[static_cast<std::size_t>(i)];
    if (s.Placed()) {
      --run.RunIndex;
      continue;
    }
    run.LastRing = i;
    ++run.Counters.ringsTried;
    host.ReadOptions(run.Settings);
    host.SetLabel(GenerationLabel::Banner, "ring " + std::to_string(i));
    host.ShowButtons(RunButtons::Running);
    run.RingClock.Start();
    for (int p = 0; p < pollsPerRing; ++p) {
      if (onPoll) onPoll(i, p);
      // Any state other than RunContinue ends this ring's polls early; the checks below choose
      // what follows.
      if (host.Poll(run) != RunContinue) break;
    }
    run.RingClock.Stop();
    // Recorded before the state checks, so a stopped ring still records its incident; ring 5 gives
    // assignment 2.
    if (incidentsAt.count(i) != 0) host.RecordIncident(MakeIncident(i / 2, "ring " + std::to_string(i)));
    if (run.RunState == RunStop) {
      --depth;
      return;
    }
    if (run.RunState == RunSkipRing) {
      ringsSkipped.push_back(i);
      run.RunState = RunContinue;
      --run.RunIndex;
      continue;
    }
    if (i == failOnce) {
      // Cleared first, so the next continuation places this ring.
      failOnce = -1;
      run.RunState = RunStop;
      run.RecordStopTime();
      host.SetLabel(GenerationLabel::Banner, "failed " + std::to_string(i));
      --depth;
      return;
    }
    s.startSlot = 0;
    --run.RunIndex;
  }
  host.SetLabel(GenerationLabel::Banner, " \n* * *   F I N   * * * ");
  ++run.Counters.runsFinished;
  host.CloseWindow();
  --depth;
}

int GenerationTestShell::ExecDialog(QDialog& dialog) {
  shownDialogs.push_back(dialog.objectName().toStdString());
  // With no script the dialog counts as rejected without running.
  if (scripts.empty()) return 0;
  auto script = std::move(scripts.front());
  scripts.pop_front();
  return script(dialog);
}

GenerationTest::GenerationTest() {
  previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::filesystem::path resources = std::filesystem::path(VESTRADO_SOURCE_DIR) / "resources";
  for (const char* name : {"nodos1.tvw", "nodos2.tvw", "confgen.DBF"}) {
    std::filesystem::copy_file(resources / name, folder.Path() / name);
  }
  data = std::make_unique<DataModule>(folder.Path());
  EXPECT_TRUE(data->PrepareWorkingTables(ui));
  shell = std::make_unique<GenerationTestShell>(model, ui, data.get(), &engine, folder.Path());
  shell->kept.Seed = 7;
  EXPECT_TRUE(AllocateModel(model));
}

GenerationTest::~GenerationTest() {
  // Released before data, since the shell holds a raw pointer to the data module.
  shell.reset();
  data.reset();
  std::filesystem::current_path(previous);
}

void GenerationTest::MakeSessions(int sessions) {
  for (int i = 0; i < sessions; ++i) {
    Session& s = model.Sessions[static_cast<std::size_t>(i)];
    s = Session{};
    // i / 2 gives sessions 0 and 1 assignment 0; next = i makes each session a ring of its own.
    s.assignment = i / 2;
    s.next = i;
    s.startSlot = -1;
  }
  model.LastSession = sessions - 1;
}

int GenerationTest::PlacedCount() const {
  int placed = 0;
  for (int i = 0; i <= model.LastSession; ++i) placed += model.Sessions[static_cast<std::size_t>(i)].Placed();
  return placed;
}

void Click(QWidget& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  button->click();
}

bool Visible(QWidget& window, const char* name) {
  auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
  // isHidden, not isVisible, so a widget not hidden explicitly counts even while its window is not
  // shown.
  return w != nullptr && !w->isHidden();
}

}  // namespace vestrado::test
