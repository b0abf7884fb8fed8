#pragma once
// What the main window needs of the configuration files, the language file,
// the data module with its working tables and the file writers. The main
// window calls these in a fixed order at start-up and shutdown; the default
// implementation does nothing (every text falls back to its built-in
// default, nothing is read or written), tests record the calls.

#include <filesystem>
#include <functional>
#include <string>

#include <QFont>
#include <array>
#include <vector>

#include "core/files/BackupRecovery.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"

#include "core/files/Configuration.h"

class QWidget;

namespace vestrado {

class DataModule;
class Model;
class RunEngine;
class TextSource;

// The data font of the grids and, for each of the six cell layouts, its font
// of the other texts (index 0) and its ten element fonts (1 to 10). The main
// window owns them; the configuration loads and saves their contents.
struct ShellFonts {
  static constexpr int CellLayoutCount = 6;
  static constexpr int FontsPerLayout = 11;
  QFont DataFont;
  std::array<std::array<QFont, FontsPerLayout>, CellLayoutCount> CellLayoutFonts;
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // The data module: created before the main window, destroyed after it.
  virtual void CreateDataModule(const std::filesystem::path& programFolder) { (void)programFolder; }
  virtual void DestroyDataModule() {}
  // The data module while it exists; nothing without one.
  virtual DataModule* Data() const { return nullptr; }

  // The program configuration ("VESTRADO.CFG" of the program folder); mode 1.
  virtual void ReadProgramConfiguration(Model& model, ShellFonts& fonts) { (void)model, (void)fonts; }
  virtual void WriteProgramConfiguration(const Model& model, const ShellFonts& fonts) {
    (void)model, (void)fonts;
  }
  // The language named in the configuration (file name without extension),
  // and its change by the language editor (kept when the configuration is
  // next written).
  virtual std::string LanguageName() const { return languageName_; }
  virtual void SetLanguageName(const std::string& languageName) { languageName_ = languageName; }
  // Writes the program configuration and, while a data set is loaded, the
  // data configuration beside it, while the program goes on.
  virtual void StoreConfigurations(const Model& model, const ShellFonts& fonts) { (void)model, (void)fonts; }
  // Writes the data configuration beside the loaded data set (the cell
  // layouts, the fonts); nothing while no data set is loaded.
  virtual void StoreDataConfiguration(const Model& model) { (void)model; }

  // Deletes and re-creates every working table empty. False, after the user
  // was told why, when the program cannot go on (another copy works in the
  // same folder, the tables cannot be made): the program then ends in order.
  virtual bool RecreateWorkingTables() { return true; }
  // Empties the errors table.
  virtual void ClearErrorTable() {}

  // The autosave clock and its tick (called at most once a second while no
  // long work is under way).
  virtual void CreateAutosaveClock() {}
  virtual void DeleteAutosaveClock() {}
  virtual void AutosaveTick(Model& model) { (void)model; }
  // After a run that ended without closing in order: the autosave copies
  // newer than their school's files, newest first, and the removal of the
  // temporary files that an interrupted save left in the program folder
  // and in dataFolder (the files removed).
  virtual std::vector<BackupOffer> PendingBackups() const { return {}; }
  virtual std::vector<std::filesystem::path> RemoveInterruptedSaves(const std::string& dataFolder) {
    (void)dataFolder;
    return {};
  }
  // At an orderly end of the run (every question answered): the copies
  // written during it go, so that the next start offers nothing.
  virtual void DiscardRunBackups() {}
  // The copies of this run keep only work that is still unsaved: what was
  // saved since, or given up by a "No" to a save question, is not offered
  // after a crash (called at every idle tick, also during long work).
  virtual void SettleRunBackups(const Model& model) { (void)model; }
  // A copy recovered at the start becomes one of this run's.
  virtual void AdoptBackup(const BackupOffer& offer) { (void)offer; }
  // At the start: the copies of runs that broke off with nothing to offer
  // go; a copy answered No is not offered again (the next start removes it).
  virtual void RemoveStaleBackups() {}
  // The user answered No to saving the solution in memory, which stays in
  // the window: as long as it is unchanged, it is no work to keep a copy of.
  virtual void DeclineSolution(const Model& model) { (void)model; }
  virtual void DeclineBackup(const BackupOffer& offer) { (void)offer; }

  // Opens the language file (which need not exist) and returns the source of
  // its texts, owned by the services until CloseLanguageFile; nothing when
  // there is none.
  virtual const TextSource* OpenLanguageFile(const std::filesystem::path& path) {
    (void)path;
    return nullptr;
  }
  virtual void CloseLanguageFile() {}
  // Sets the captions of a window and of its named parts from the language file.
  virtual void TranslateForm(QWidget* form) { (void)form; }

  // The model's allocation with its start values.
  virtual bool AllocateModel(Model& model);
  virtual void FreeModel(Model& model);

  // After a change of the hours per day: every cell layout shows hours 1 to
  // hoursPerDay.
  virtual void ShowEveryHourInCellLayouts(int hoursPerDay) { (void)hoursPerDay; }

  // Builds the assignment keys before the data frame fills its tables.
  virtual bool BuildAssignmentKeys(Model& model) {
    (void)model;
    return true;
  }

  // The main window's steps before the services write: the data frame's
  // edits committed into the model before the data file or a copy of it
  // (saved state, autosave) is written, and the frames' places taken into
  // the settings before a configuration is written. Empty ones do nothing.
  // Before the data file itself (not a copy) is written, confirmData has
  // the last word: false leaves the file as it was.
  struct WriteHooks {
    std::function<void()> commitData;
    std::function<void()> captureFrames;
    std::function<bool()> confirmData;
  };
  virtual void SetWriteHooks(WriteHooks hooks) { (void)hooks; }

  // The writers of the data file under DataPath and of the solution file
  // under SolutionPath; false when the file could not be written (the writer
  // has told the user).
  virtual bool WriteDataFile(Model& model) {
    (void)model;
    return false;
  }
  virtual bool WriteSolutionFile(Model& model) {
    (void)model;
    return false;
  }
  // The same writers for a copy under another path (a saved state, the
  // autosave); DataPath and SolutionPath stay.
  virtual bool WriteDataFileAt(Model& model, const std::string& path) {
    (void)model, (void)path;
    return false;
  }
  virtual bool WriteSolutionFileAt(Model& model, const std::string& path) {
    (void)model, (void)path;
    return false;
  }

  // The autosave settings in force (the base name of the copies and the
  // interval in minutes) and their change by the settings dialog.
  virtual std::string BackupName() const { return "RESPALDO"; }
  virtual double AutosaveInterval() const { return 10; }
  virtual void SetBackupSettings(const std::string& backupName, double intervalMinutes) {
    (void)backupName, (void)intervalMinutes;
  }
  // The name of the school that uses the program (about box, reports).
  virtual std::string CentreName() const { return centreName_; }
  virtual void SetCentreName(const std::string& name) { centreName_ = name; }

  // After a data file was read into the model: the departments it names go
  // into the departments table, and the data configuration beside it is
  // read (settings, fonts, the automatic reorganisation flag).
  virtual void DataFileRead(Model& model, ShellFonts& fonts, const DataFileReadResult& result) {
    (void)model, (void)fonts, (void)result;
  }

  // The bookkeeping that the solution reader runs per session, and, after a
  // solution was read, the cell texts it names go into the cell-text table.
  virtual SolutionReadHooks SolutionHooks() { return {}; }
  virtual void SolutionFileRead(const SolutionReadResult& result) { (void)result; }

  // Builds the sessions of a new solution from the data: the difficulty
  // order, then the session stack. Nothing when that is not available.
  enum class NewSolutionBuild { Unavailable, Built, OrderFailed, StackFailed };
  virtual bool NewSolutionsAvailable() const { return false; }
  virtual NewSolutionBuild BuildNewSolution(Model& model) {
    (void)model;
    return NewSolutionBuild::Unavailable;
  }

  // The engine of the generation runs; the generation commands stay
  // disabled without one.
  virtual RunEngine* GenerationEngine() { return nullptr; }
  // The settings that the solution frames show the solution with (the cell
  // layouts of the six views, the slot texts, the saved frame bounds), one
  // set for every frame; the default keeps the built-in settings.
  virtual Configuration& ViewSettings() { return viewSettings_; }
  // Rebuilds the sessions from changed data when a solution frame is
  // activated with the automatic reorganisation on; false when that failed
  // or is not available.
  virtual bool Regenerate(Model& model) {
    (void)model;
    return false;
  }

 private:
  Configuration viewSettings_;
  std::string centreName_;
  std::string languageName_ = "Castellano";
};

}  // namespace vestrado
