#pragma once
// What the generator's windows need of the main window, handed in by the
// shell so that this folder does not depend on it: the model, the user
// interface, the data module's tables, the run engine, the settings kept
// between runs, the frames and the main window's commands. Dialogs are shown
// through ExecDialog, so that tests can drive them without a nested loop.

#include <array>
#include <filesystem>

#include "core/base/UserInterface.h"
#include "core/files/ConfigRecords.h"
#include "core/generation/Clock.h"
#include "core/generation/GenerationSettings.h"
#include "core/generation/RunEngine.h"
#include "core/model/Model.h"

class QDialog;
class QWidget;

namespace vestrado {

class DataModule;

class GenerationShell {
 public:
  virtual ~GenerationShell() = default;

  virtual Model& TheModel() = 0;
  virtual UserInterface& Ui() = 0;
  // The data module with the weights and incidents tables; nothing when
  // there is none (the windows then work without them).
  virtual DataModule* Data() = 0;
  // The mode loops; nothing while no engine is built in.
  virtual RunEngine* Engine() = 0;
  // The depth, time limit, advanced switch, condition options and weights
  // of the previous window; the next window starts from them.
  virtual GenerationSettings& KeptSettings() = 0;
  virtual const Clock& TheClock() = 0;
  // The program folder, where the condition-tree layouts are.
  virtual std::filesystem::path ProgramFolder() = 0;
  // The owner of the generator's windows.
  virtual QWidget* MainWindow() = 0;

  // Long work: the autosave does not run between these two calls.
  virtual void BeginLongWork() = 0;
  virtual void EndLongWork() = 0;

  // The data frame, when it exists, rewrites the assignments table from the model.
  virtual void RewriteAssignmentsTable() = 0;
  // Every frame back to its normal state, the solution frames repainted.
  virtual void RestoreFrames() = 0;
  virtual bool SolutionFrameOpen() = 0;
  virtual void NewSolutionFrame() = 0;
  // The main window's commands that a run uses.
  virtual void SaveSolution() = 0;
  // The user answered No to saving the solution at the run's end.
  virtual void SolutionDeclined() {}
  virtual void UpdateCaption() = 0;
  // The data frame with its error list (after the checks found errors).
  virtual void ShowDataErrors() = 0;
  // The print command on the incidents list; false when printing is not available.
  virtual bool PrintIncidents() = 0;

  virtual void TranslateForm(QWidget& form) = 0;
  // Shows a dialog modally and returns its result.
  virtual int ExecDialog(QDialog& dialog);
  // Saves the work as the next numbered state (the chooser's "Salvar estado
  // actual"); false when none could be saved.
  virtual bool SaveCurrentState() { return false; }
  // The texts of the half-hours that timetables show beside their rows;
  // the built-in ones unless the shell has the configured ones.
  virtual std::array<SlotEntry, SlotEntryCount> SlotTexts();
};

// Holds the shell's long-work state for its lifetime.
class LongWork {
 public:
  explicit LongWork(GenerationShell& shell) : shell_(shell) { shell_.BeginLongWork(); }
  ~LongWork() { shell_.EndLongWork(); }
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

 private:
  GenerationShell& shell_;
};

}  // namespace vestrado
