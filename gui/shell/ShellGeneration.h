/*
 * Declares ShellGeneration, the GenerationShell through which the generator's windows reach the
 * main window. It holds a reference to a TMainForm, which must therefore outlive it, along with
 * its own kept settings, a clock and the guards of long work.
 */
#pragma once
// The main window as the generator's windows see it.

#include <memory>
#include <vector>

#include "core/generation/Clock.h"
#include "gui/generation/GenerationShell.h"
#include "gui/shell/WorkGuard.h"

namespace vestrado {

class TMainForm;

class ShellGeneration final : public GenerationShell {
 public:
  explicit ShellGeneration(TMainForm& owner);
  ~ShellGeneration() override;
  bool SaveCurrentState() override;

  Model& TheModel() override;
  UserInterface& Ui() override;
  DataModule* Data() override;
  RunEngine* Engine() override;
  GenerationSettings& KeptSettings() override { return kept_; }
  const Clock& TheClock() override { return clock_; }
  std::filesystem::path ProgramFolder() override;
  QWidget* MainWindow() override;
  void BeginLongWork() override;
  void EndLongWork() override;
  void RewriteAssignmentsTable() override;
  void RestoreFrames() override;
  bool SolutionFrameOpen() override;
  void NewSolutionFrame() override;
  void SaveSolution() override;
  void SolutionDeclined() override;
  void UpdateCaption() override;
  void ShowDataErrors() override;
  bool PrintIncidents() override;
  void TranslateForm(QWidget& form) override;
  std::array<SlotEntry, SlotEntryCount> SlotTexts() override;

 private:
  // Triggers a routed, enabled command of the main window; false when there is none.
  bool Trigger(const char* name);

  TMainForm& owner_;
  // These settings live as long as this object and are handed out by reference through
  // KeptSettings.
  GenerationSettings kept_;
  SteadyClock clock_;
  // This is a stack with one guard per BeginLongWork not yet matched by an EndLongWork; any guards
  // still held are destroyed with this object.
  std::vector<std::unique_ptr<WorkGuard>> work_;
};

}  // namespace vestrado
