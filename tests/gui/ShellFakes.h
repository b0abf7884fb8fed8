#pragma once
// Shell services that record every call in order, with switches for the
// failures the main window must handle, and a language file held in memory.

#include <QWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"
#include "gui/shell/ShellServices.h"

namespace vestrado::test {

class MemoryTexts : public TextSource {
 public:
  std::map<std::string, std::string> values;  // keys of section "Otros"
  // value is written only on a hit; a different section or an unknown key returns false and leaves
  // value as it was.
  bool Find(std::string_view section, std::string_view key, std::string& value) const override {
    if (section != "Otros") return false;
    const auto it = values.find(std::string(key));
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
};

class RecordingServices : public ShellServices {
 public:
  std::vector<std::string> log;
  // All three start true; set one false before the call to drive the window's failure path for
  // allocation, the data file or the solution file.
  bool allocateSucceeds = true;
  bool dataWriteSucceeds = true;
  bool solutionWriteSucceeds = true;
  // ReadProgramConfiguration copies this into model.Days, so a test can check that the window
  // reads the configuration before it uses the day count.
  int configDays = 7;  // what the configuration "holds"
  MemoryTexts texts;
  std::filesystem::path languagePath;
  // Raw pointers in the order translated; the recorder does not own them, and they dangle once the
  // form is destroyed.
  std::vector<QWidget*> translated;

  // Solution frames open at their saved size here, not maximised, so that
  // the window arrangement can be seen.
  RecordingServices() { ViewSettings().SolutionFrameState = WindowNormal; }

  void CreateDataModule(const std::filesystem::path&) override { log.push_back("CreateDataModule"); }
  void DestroyDataModule() override { log.push_back("DestroyDataModule"); }
  // Fixed, non-default values (Breaks[4] = 3, point size 11) show whether the window's later state
  // came from this read.
  void ReadProgramConfiguration(Model& model, ShellFonts& fonts) override {
    log.push_back("ReadProgramConfiguration");
    model.Days = configDays;
    model.Breaks[4] = 3;
    fonts.DataFont.setPointSize(11);
  }
  void WriteProgramConfiguration(const Model&, const ShellFonts&) override {
    log.push_back("WriteProgramConfiguration");
  }
  bool RecreateWorkingTables() override {
    log.push_back("RecreateWorkingTables");
    return true;
  }
  void ClearErrorTable() override { log.push_back("ClearErrorTable"); }
  void StoreDataConfiguration(const Model&) override { log.push_back("StoreDataConfiguration"); }
  void CreateAutosaveClock() override { log.push_back("CreateAutosaveClock"); }
  void DeleteAutosaveClock() override { log.push_back("DeleteAutosaveClock"); }
  void AutosaveTick(Model&) override { log.push_back("AutosaveTick"); }
  // The pointer refers to the member texts, so it stays valid only while this services object
  // lives; the path is kept for the test to inspect.
  const TextSource* OpenLanguageFile(const std::filesystem::path& path) override {
    log.push_back("OpenLanguageFile");
    languagePath = path;
    return &texts;
  }
  void CloseLanguageFile() override { log.push_back("CloseLanguageFile"); }
  void TranslateForm(QWidget* form) override {
    log.push_back("TranslateForm:" + form->objectName().toStdString());
    translated.push_back(form);
  }
  bool AllocateModel(Model& model) override {
    log.push_back("AllocateModel");
    // Short-circuits: with allocateSucceeds false the base allocation never runs, but the call is
    // still logged.
    return allocateSucceeds && ShellServices::AllocateModel(model);
  }
  void FreeModel(Model& model) override {
    log.push_back("FreeModel");
    ShellServices::FreeModel(model);
  }
  void ShowEveryHourInCellLayouts(int hoursPerDay) override {
    log.push_back("ShowEveryHourInCellLayouts:" + std::to_string(hoursPerDay));
  }
  bool BuildAssignmentKeys(Model&) override {
    log.push_back("BuildAssignmentKeys");
    return true;
  }
  bool WriteDataFile(Model& model) override {
    log.push_back("WriteDataFile");
    // The modified flag is cleared only on success, so after a failed write the model still reads
    // as unsaved.
    if (dataWriteSucceeds) model.DataModified = false;
    return dataWriteSucceeds;
  }
  bool WriteSolutionFile(Model& model) override {
    log.push_back("WriteSolutionFile");
    if (solutionWriteSucceeds) model.SolutionModified = false;
    return solutionWriteSucceeds;
  }

  bool Regenerate(Model& model) override {
    log.push_back("Regenerate");
    model.SessionsUpToDate = true;  // as the real regeneration leaves it
    return true;
  }

  // Counts exact matches only, so translation entries must be asked for with their suffix, e.g.
  // "TranslateForm:FormCambioIdioma"; log {A, B, A} gives Count("A") = 2.
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry ? 1 : 0;
    return n;
  }
};

}  // namespace vestrado::test
