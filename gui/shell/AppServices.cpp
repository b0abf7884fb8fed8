#include "gui/shell/AppServices.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"
#include "core/base/UserInterface.h"
#include "core/files/ConfigFile.h"
#include "core/files/DataFile.h"
#include "core/files/InstallationSettings.h"
#include "core/files/SolutionFile.h"
#include "core/model/Apila.h"
#include "core/model/AssignmentKeys.h"
#include "core/model/ChecksSink.h"
#include "core/model/Numerar.h"
#include "core/model/Regenerate.h"
#include "core/tables/Validation.h"
#include "core/tables/DataModule.h"
#include "gui/common/Text.h"
#include "gui/shell/Translate.h"

namespace vestrado {
namespace {

QFont FontOf(const FontRecord& record, const QFont& base) {
  QFont font = base;
  const std::size_t length = strnlen(record.Name, sizeof record.Name);
  font.setFamily(FromAnsi(std::string_view(record.Name, length)));
  if (record.Size > 0) font.setPointSize(record.Size);
  return font;
}

void StoreFont(const QFont& font, FontRecord& record) {
  const std::string name = ToAnsi(font.family());
  std::memset(record.Name, 0, sizeof record.Name);
  std::memcpy(record.Name, name.data(), std::min(name.size(), sizeof record.Name - 1));
  if (font.pointSize() > 0) record.Size = font.pointSize();
}

// Opens a table for the length of a piece of work and closes it again when
// it had been closed before.
class OpenForWork {
 public:
  explicit OpenForWork(dbf::Table& table) : table_(table), wasOpen_(table.Active()) {
    if (!wasOpen_) table_.Open();
  }
  ~OpenForWork() {
    if (!wasOpen_) table_.Close();
  }
  OpenForWork(const OpenForWork&) = delete;
  OpenForWork& operator=(const OpenForWork&) = delete;
  bool Ready() const { return table_.Active(); }

 private:
  dbf::Table& table_;
  bool wasOpen_;
};

// The checks before a session stack is built, over the errors table of the
// data module.
class TableChecks : public ErrorSink, public DataValidation {
 public:
  TableChecks(Model& model, dbf::Table& errors, const UserInterface& ui) : validation_(model, errors, ui) {}
  void ClearErrorTable() override { validation_.ClearErrorTable(); }
  void AddErrorRow(const std::string& text, std::string_view table, int line, int item) override {
    validation_.AddErrorRow(text, table, line, item);
  }
  void CheckSubjectNames() override { validation_.CheckSubjectNames(); }
  void CheckAssignments() override { validation_.CheckAssignments(); }
  void CheckTeacherPools() override { validation_.CheckTeacherPools(); }
  void CheckEntities(EntityKind kind) override { validation_.CheckEntities(kind); }

 private:
  Validation validation_;
};

}  // namespace

AppServices::AppServices(UserInterface& ui)
    : ui_(ui), now_([] { return static_cast<std::int64_t>(std::time(nullptr)); }) {}

AppServices::~AppServices() = default;

void AppServices::CreateDataModule(const std::filesystem::path& programFolder) {
  programFolder_ = programFolder;
  data_ = std::make_unique<DataModule>(programFolder);
}

void AppServices::DestroyDataModule() { data_.reset(); }

void AppServices::ReadProgramConfiguration(Model& model, ShellFonts& fonts) {
  config_ = Configuration{};
  vestrado::ReadProgramConfiguration(programFolder_, config_);
  config_.CentreName = ReadCentreName(programFolder_);
  ApplyProgramConfiguration(config_, model);
  FontsFromConfiguration(config_, fonts);
  fonts_ = &fonts;
}

void AppServices::CommitData() const {
  if (hooks_.commitData) hooks_.commitData();
}

void AppServices::CaptureFrames() const {
  if (hooks_.captureFrames) hooks_.captureFrames();
}

void AppServices::WriteProgramConfiguration(const Model& model, const ShellFonts& fonts) {
  CaptureFrames();
  CaptureModelSettings(model, config_);
  FontsIntoConfiguration(fonts, config_);
  // A configuration that cannot be written is skipped: the settings are
  // only lost, and nothing at the end of the run could be done about it.
  vestrado::WriteProgramConfiguration(programFolder_, config_);
  fonts_ = nullptr;
}

std::string AppServices::LanguageName() const { return SafeLanguageName(config_.LanguageName); }

void AppServices::SetLanguageName(const std::string& languageName) {
  config_.LanguageName = SafeLanguageName(languageName);
}

void AppServices::StoreConfigurations(const Model& model, const ShellFonts& fonts) {
  CaptureModelSettings(model, config_);
  FontsIntoConfiguration(fonts, config_);
  // As at the end of the run, a configuration that cannot be written only
  // loses settings; the language chosen stays in force.
  vestrado::WriteProgramConfiguration(programFolder_, config_);
  if (model.DataLoaded && !model.DataPath.empty()) vestrado::WriteDataConfiguration(model.DataPath, config_);
}

bool AppServices::RecreateWorkingTables() { return data_ != nullptr && data_->PrepareWorkingTables(ui_); }

void AppServices::ClearErrorTable() {
  if (data_ == nullptr) return;
  OpenForWork open(data_->TablaErrores);
  if (open.Ready()) data_->TablaErrores.EmptyTable();
}

const TextSource* AppServices::OpenLanguageFile(const std::filesystem::path& path) {
  // A file that cannot be read gives the built-in texts, as a missing one does.
  language_ = LanguageFile{};
  language_.Open(path);
  languageOpen_ = true;
  return &language_;
}

void AppServices::CloseLanguageFile() {
  language_ = LanguageFile{};
  languageOpen_ = false;
}

void AppServices::TranslateForm(QWidget* form) {
  if (form != nullptr && languageOpen_) vestrado::TranslateForm(*form, language_);
}

void AppServices::ShowEveryHourInCellLayouts(int hoursPerDay) {
  for (CellLayout& layout : config_.CellLayouts) {
    layout.FirstHour = 1;
    layout.LastHour = hoursPerDay;
  }
}

bool AppServices::BuildAssignmentKeys(Model& model) { return AsignaClav(model, ui_); }

bool AppServices::WriteDataFile(Model& model) {
  CommitData();
  if (hooks_.confirmData && !hooks_.confirmData()) return false;
  if (!vestrado::WriteDataFile(model, ui_)) return false;
  WriteDataConfiguration(model);
  return true;
}

void AppServices::StoreDataConfiguration(const Model& model) {
  if (model.DataLoaded && !model.DataPath.empty()) WriteDataConfiguration(model);
}

void AppServices::WriteDataConfiguration(const Model& model) {
  CaptureFrames();
  CaptureModelSettings(model, config_);
  if (fonts_ != nullptr) FontsIntoConfiguration(*fonts_, config_);
  // As with the program configuration, a failed write only loses settings.
  vestrado::WriteDataConfiguration(model.DataPath, config_);
}

bool AppServices::WriteSolutionFile(Model& model) { return vestrado::WriteSolutionFile(model, ui_, {}); }

bool AppServices::WriteDataFileAt(Model& model, const std::string& path) {
  if (path.empty()) return false;
  CommitData();
  if (!vestrado::WriteDataFile(model, ui_, path)) return false;
  WriteDataConfiguration(model);
  return true;
}

bool AppServices::WriteSolutionFileAt(Model& model, const std::string& path) {
  return !path.empty() && vestrado::WriteSolutionFile(model, ui_, path);
}

void AppServices::CreateAutosaveClock() { clock_ = MakeAutosaveClock(now_()); }

void AppServices::DeleteAutosaveClock() { clock_.reset(); }

// The copies go into the program folder: it is the folder that is current
// while the program runs (it starts there and never changes folder), it is
// the user's own and writable, and a fixed place lets the user find the
// copies whichever data set they belong to.
void AppServices::AutosaveTick(Model& model) {
  if (!clock_ || programFolder_.empty()) return;
  AutosaveSettings settings;
  settings.folder = programFolder_;
  settings.backupName = config_.BackupName;
  settings.intervalMinutes = config_.AutosaveInterval;
  settings.declinedSolution = declinedSolution_;
  AutosaveWriters writers;
  writers.data = [this](Model& m, const std::string& path) { return WriteDataFileAt(m, path); };
  writers.solution = [this](Model& m, const std::string& path) { return WriteSolutionFileAt(m, path); };
  if (vestrado::AutosaveTick(*clock_, model, ui_, settings, now_(), writers) != AutosaveResult::Saved) return;
  const bool withSolution = model.SolutionExists && !SolutionDeclined(model, declinedSolution_);
  RunBackup copy{AutosaveFilePaths(settings.folder, settings.backupName, model.DataPath).data, model.DataPath,
                 BackupContents{withSolution, model.DataModified, withSolution && model.SolutionModified}};
  const auto known = std::find_if(runBackups_.begin(), runBackups_.end(),
                                  [&](const RunBackup& b) { return b.data == copy.data; });
  if (known == runBackups_.end()) {
    runBackups_.push_back(std::move(copy));
  } else {
    *known = std::move(copy);
  }
}

void AppServices::SettleRunBackups(const Model& model) {
  for (RunBackup& copy : runBackups_) {
    if (!copy.contents.dataUnsaved && !copy.contents.solutionUnsaved) continue;
    SettleBackup(copy.data, copy.contents, model.DataLoaded && model.DataPath == copy.school, model.DataModified,
                 model.SolutionExists && model.SolutionModified && !SolutionDeclined(model, declinedSolution_));
  }
}

void AppServices::AdoptBackup(const BackupOffer& offer) {
  // Recovered, the copy is work not saved until the user saves or gives it up.
  RunBackup copy{offer.backupData, offer.schoolData,
                 BackupContents{!offer.backupSolution.empty(), !offer.dataAsSchool, !offer.backupSolution.empty()}};
  runBackups_.push_back(std::move(copy));
}

// The copies live in the program folder (see AutosaveTick); the temporary
// files of an interrupted save beside the working tables there, or beside
// the data files of the folder the user works in.
std::vector<BackupOffer> AppServices::PendingBackups() const {
  return programFolder_.empty() ? std::vector<BackupOffer>{} : NewerBackups(programFolder_);
}

std::vector<std::filesystem::path> AppServices::RemoveInterruptedSaves(const std::string& dataFolder) {
  if (programFolder_.empty()) return {};
  std::vector<std::filesystem::path> folders;
  if (!dataFolder.empty()) folders.emplace_back(dataFolder);
  // The folders of the schools whose copies a run that broke off left
  // behind (an orderly end removes its own), offered or not: a save of the
  // school after its last copy may be the one that was interrupted.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(programFolder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string note, schoolData, schoolSolution;
    if (!SameNameNoCase(ExtensionOf(it->path().string()), ".ORI") || !ReadWholeFile(it->path(), note) ||
        !ParseBackupOrigin(note, schoolData, schoolSolution)) {
      continue;
    }
    const std::string school = FolderOf(schoolData);
    if (!school.empty() && std::find(folders.begin(), folders.end(), school) == folders.end()) {
      folders.emplace_back(school);
    }
  }
  // A save of a few seconds ago may still be running in another program folder.
  const auto notAfter = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  return vestrado::RemoveInterruptedSaves(programFolder_, folders, notAfter);
}

void AppServices::DeclineSolution(const Model& model) { declinedSolution_ = SolutionFingerprint(model); }

void AppServices::RemoveStaleBackups() {
  if (!programFolder_.empty()) vestrado::RemoveStaleBackups(programFolder_);
}

void AppServices::DeclineBackup(const BackupOffer& offer) { vestrado::DeclineBackup(offer); }

void AppServices::DiscardRunBackups() {
  for (const RunBackup& copy : runBackups_) RemoveBackup(BackupOffer{copy.data, {}, {}, {}});
  runBackups_.clear();
}

void AppServices::SetBackupSettings(const std::string& backupName, double intervalMinutes) {
  config_.BackupName = backupName;
  config_.AutosaveInterval = intervalMinutes;
  // Kept at once: the settings of the copies must outlive a run that breaks off.
  if (!programFolder_.empty()) vestrado::WriteProgramConfiguration(programFolder_, config_);
}

void AppServices::SetCentreName(const std::string& name) {
  config_.CentreName = name;
  if (!WriteCentreName(programFolder_, name)) {
    ui_.Notify(ui_.LangText("SNoGuardaCentro", "No se ha podido salvar el nombre del centro."), Caption::Attention);
  }
}

void AppServices::DataFileRead(Model& model, ShellFonts& fonts, const DataFileReadResult& result) {
  if (data_ != nullptr) AddMissingKeys(data_->TablaDepart, "DEP", result.departments);
  // The settings in force first take what the user changed since they were
  // read, so that a data set without a configuration of its own keeps them.
  CaptureModelSettings(model, config_);
  FontsIntoConfiguration(fonts, config_);
  const ConfigurationRead read = vestrado::ReadDataConfiguration(model.DataPath, config_);
  // The views show the hours their layouts name: layouts kept from another
  // school, or written for another length of day, would hide classes.
  if (read != ConfigurationRead::Read || config_.HoursPerDay != model.HoursPerDay) {
    ShowEveryHourInCellLayouts(model.HoursPerDay);
  }
  ApplyDataConfiguration(config_, model);
  FontsFromConfiguration(config_, fonts);
}

SolutionReadHooks AppServices::SolutionHooks() {
  SolutionReadHooks hooks;
  hooks.linkTeacherPool = [](Model& model, int session) { LinkTeacherPool(model, session); };
  return hooks;
}

ShellServices::NewSolutionBuild AppServices::BuildNewSolution(Model& model) {
  if (data_ == nullptr) return NewSolutionBuild::Unavailable;
  TableChecks checks(model, data_->TablaErrores, ui_);
  // A new solution places nothing yet: no warnings to offer.
  if (!Numerar(model, ui_, GenerationChecks{checks, checks, false})) return NewSolutionBuild::OrderFailed;
  if (!Apila(model, ui_)) return NewSolutionBuild::StackFailed;
  return NewSolutionBuild::Built;
}

bool AppServices::Regenerate(Model& model) {
  if (data_ == nullptr) return false;
  TableChecks checks(model, data_->TablaErrores, ui_);
  return vestrado::Regenerate(model, ui_, GenerationChecks{checks, checks, false});
}

void AppServices::SolutionFileRead(const SolutionReadResult& result) {
  if (data_ != nullptr) AddMissingKeys(data_->TablaTextosCelda, "TEXTO", result.cellTexts);
}

void AppServices::AddMissingKeys(dbf::Table& table, const char* field, const std::vector<std::string>& texts) {
  OpenForWork open(table);
  if (!open.Ready()) return;
  const dbf::Field key = table.FindField(field);
  if (!key.IsValid()) return;
  const auto size = static_cast<std::size_t>(key.Size());
  for (const std::string& text : texts) {
    // The field keeps only its width: two texts that differ beyond it are one key.
    std::string stored = text.substr(0, std::min(text.size(), size));
    while (!stored.empty() && stored.back() == ' ') stored.pop_back();
    if (table.FindKey({stored})) continue;
    if (!table.Append()) continue;
    if (table.FieldByName(field).SetAsString(stored)) {
      table.Post();
    } else {
      table.Cancel();
    }
  }
}

void AppServices::FontsFromConfiguration(const Configuration& config, ShellFonts& fonts) {
  fonts.DataFont = FontOf(config.DataFont, fonts.DataFont);
  for (int v = 0; v < ShellFonts::CellLayoutCount; ++v) {
    auto& set = fonts.CellLayoutFonts[static_cast<std::size_t>(v)];
    const CellLayoutFontSet& stored = config.CellLayoutFonts[static_cast<std::size_t>(v)];
    set[0] = FontOf(stored.ViewFont, set[0]);
    for (int e = 1; e < ShellFonts::FontsPerLayout; ++e) {
      set[static_cast<std::size_t>(e)] =
          FontOf(stored.ElementFonts[static_cast<std::size_t>(e - 1)], set[static_cast<std::size_t>(e)]);
    }
  }
}

void AppServices::FontsIntoConfiguration(const ShellFonts& fonts, Configuration& config) {
  StoreFont(fonts.DataFont, config.DataFont);
  for (int v = 0; v < ShellFonts::CellLayoutCount; ++v) {
    const auto& set = fonts.CellLayoutFonts[static_cast<std::size_t>(v)];
    CellLayoutFontSet& stored = config.CellLayoutFonts[static_cast<std::size_t>(v)];
    StoreFont(set[0], stored.ViewFont);
    for (int e = 1; e < ShellFonts::FontsPerLayout; ++e) {
      StoreFont(set[static_cast<std::size_t>(e)], stored.ElementFonts[static_cast<std::size_t>(e - 1)]);
    }
  }
}

}  // namespace vestrado
