#pragma once
// The shell services of the running program: the data module with its
// working tables, the program and data configurations, the language file
// and the file writers, joined to the main window through ShellServices.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/Autosave.h"
#include "core/files/Configuration.h"
#include "core/texts/LanguageFile.h"
#include "gui/shell/AppServicesGeneration.h"
#include "gui/shell/ShellServices.h"

namespace vestrado {

class DataModule;
class UserInterface;
namespace dbf {
class Table;
}

class AppServices : public ShellServices {
 public:
  explicit AppServices(UserInterface& ui);
  ~AppServices() override;

  void CreateDataModule(const std::filesystem::path& programFolder) override;
  void DestroyDataModule() override;

  void ReadProgramConfiguration(Model& model, ShellFonts& fonts) override;
  void WriteProgramConfiguration(const Model& model, const ShellFonts& fonts) override;
  std::string LanguageName() const override;
  void SetLanguageName(const std::string& languageName) override;
  void StoreConfigurations(const Model& model, const ShellFonts& fonts) override;
  void StoreDataConfiguration(const Model& model) override;

  bool RecreateWorkingTables() override;
  void ClearErrorTable() override;

  const TextSource* OpenLanguageFile(const std::filesystem::path& path) override;
  void CloseLanguageFile() override;
  void TranslateForm(QWidget* form) override;

  void ShowEveryHourInCellLayouts(int hoursPerDay) override;
  void SetWriteHooks(WriteHooks hooks) override { hooks_ = std::move(hooks); }
  bool BuildAssignmentKeys(Model& model) override;
  bool WriteDataFile(Model& model) override;
  bool WriteSolutionFile(Model& model) override;
  bool WriteDataFileAt(Model& model, const std::string& path) override;
  bool WriteSolutionFileAt(Model& model, const std::string& path) override;

  // The autosave: its copies go into the program folder (see AutosaveTick).
  void CreateAutosaveClock() override;
  void DeleteAutosaveClock() override;
  void AutosaveTick(Model& model) override;
  std::vector<BackupOffer> PendingBackups() const override;
  std::vector<std::filesystem::path> RemoveInterruptedSaves(const std::string& dataFolder) override;
  void DiscardRunBackups() override;
  void SettleRunBackups(const Model& model) override;
  void AdoptBackup(const BackupOffer& offer) override;
  void RemoveStaleBackups() override;
  void DeclineSolution(const Model& model) override;
  void DeclineBackup(const BackupOffer& offer) override;
  std::string BackupName() const override { return config_.BackupName; }
  double AutosaveInterval() const override { return config_.AutosaveInterval; }
  void SetBackupSettings(const std::string& backupName, double intervalMinutes) override;
  std::string CentreName() const override { return config_.CentreName; }
  // Kept at once in the installation's settings file of the program folder.
  void SetCentreName(const std::string& name) override;
  // The time the autosave goes by, in seconds since the epoch (the system's
  // unless replaced, for tests).
  void SetClock(std::function<std::int64_t()> now) { now_ = std::move(now); }
  const std::optional<AutosaveClock>& Clock() const { return clock_; }

  void DataFileRead(Model& model, ShellFonts& fonts, const DataFileReadResult& result) override;
  SolutionReadHooks SolutionHooks() override;
  bool NewSolutionsAvailable() const override { return data_ != nullptr; }
  NewSolutionBuild BuildNewSolution(Model& model) override;
  Configuration& ViewSettings() override { return config_; }
  bool Regenerate(Model& model) override;
  // The run modes over the data module's errors table; none without a data module.
  RunEngine* GenerationEngine() override { return data_ != nullptr ? &engine_ : nullptr; }
  void SolutionFileRead(const SolutionReadResult& result) override;

  // The data module while it exists (from CreateDataModule to DestroyDataModule).
  DataModule* Data() const override { return data_.get(); }
  // The settings in force (program configuration, then each data configuration read).
  const Configuration& Settings() const { return config_; }
  const std::filesystem::path& ProgramFolder() const { return programFolder_; }

  // Fonts of the configuration records and back (the colour stays in the record).
  static void FontsFromConfiguration(const Configuration& config, ShellFonts& fonts);
  static void FontsIntoConfiguration(const ShellFonts& fonts, Configuration& config);

 private:
  // Appends a row for each text that no row of the table has in its key
  // field (the field the table is indexed by); the table is left open or
  // closed as it was.
  static void AddMissingKeys(dbf::Table& table, const char* field, const std::vector<std::string>& texts);
  void WriteDataConfiguration(const Model& model);
  void CommitData() const;
  void CaptureFrames() const;

  UserInterface& ui_;
  std::unique_ptr<DataModule> data_;
  std::filesystem::path programFolder_;
  Configuration config_;
  LanguageFile language_;
  bool languageOpen_ = false;
  // The main window's fonts, from the reading of the program configuration
  // to its writing; the data configuration written with the data file
  // takes them from here.
  ShellFonts* fonts_ = nullptr;
  std::function<std::int64_t()> now_;
  std::optional<AutosaveClock> clock_;
  // The copies the autosave wrote during this run: the copy of the data,
  // the school's data file, and what the copy holds.
  struct RunBackup {
    std::string data;
    std::string school;
    BackupContents contents;
  };
  std::vector<RunBackup> runBackups_;
  // The fingerprint of the solution the user declined to save at the end of
  // a run (0: none): no copy is made of it while it stays unchanged.
  std::uint64_t declinedSolution_ = 0;
  WriteHooks hooks_;
  TableRunEngine engine_{[this] { return data_.get(); }};
};

}  // namespace vestrado
