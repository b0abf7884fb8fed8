#pragma once
// The shell services of the running program: the data module with its
// working tables, the program and data configurations, the language file
// and the file writers, joined to the main window through ShellServices.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/Configuration.h"
#include "core/texts/LanguageFile.h"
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

  bool RecreateWorkingTables() override;
  void ClearErrorTable() override;

  const TextSource* OpenLanguageFile(const std::filesystem::path& path) override;
  void CloseLanguageFile() override;
  void TranslateForm(QWidget* form) override;

  bool BuildAssignmentKeys(Model& model) override;
  bool WriteDataFile(Model& model) override;
  bool WriteSolutionFile(Model& model) override;

  void DataFileRead(Model& model, ShellFonts& fonts, const DataFileReadResult& result) override;
  SolutionReadHooks SolutionHooks() override;
  bool NewSolutionsAvailable() const override { return data_ != nullptr; }
  NewSolutionBuild BuildNewSolution(Model& model) override;
  void SolutionFileRead(const SolutionReadResult& result) override;

  // The data module while it exists (from CreateDataModule to DestroyDataModule).
  DataModule* Data() const { return data_.get(); }
  DataModule* Data() override { return data_.get(); }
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
};

}  // namespace vestrado
