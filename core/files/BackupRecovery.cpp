#include "core/files/BackupRecovery.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"
#include "core/base/SafeFormat.h"
#include "core/files/Autosave.h"
#include "core/files/FreeTextFile.h"

namespace vestrado {
namespace fs = std::filesystem;
namespace {

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::string x, y;
  return ReadWholeFile(a, x) && ReadWholeFile(b, y) && x == y;
}

bool IsNewerAndDifferent(const fs::path& backup, const fs::path& school) {
  std::error_code ec;
  if (!fs::is_regular_file(backup, ec)) return false;
  if (!fs::is_regular_file(school, ec)) return true;
  const auto backupTime = fs::last_write_time(backup, ec);
  if (ec) return false;
  const auto schoolTime = fs::last_write_time(school, ec);
  if (ec || backupTime <= schoolTime) return false;
  return !SameBytes(backup, school);
}

// A solution copy is newer when its sessions or its free texts are. A
// school's solution never saved (".R##") counts as gone.
bool SolutionIsNewer(const std::string& backup, const std::string& school) {
  if (school.empty()) return true;
  return IsNewerAndDifferent(backup, school) ||
         (FileExists(FreeTextPathFor(backup)) && IsNewerAndDifferent(FreeTextPathFor(backup), FreeTextPathFor(school)));
}

// A note of an older program names no contents: its solution copy belongs
// to the moment of the data only when written after them.
bool WrittenWithTheData(const std::string& solution, const std::string& data) {
  std::error_code ec;
  const auto solutionTime = fs::last_write_time(solution, ec);
  if (ec) return false;
  const auto dataTime = fs::last_write_time(data, ec);
  return !ec && solutionTime >= dataTime;
}

// The target of an atomic write's temporary name (the target's name, ".tmp"
// and six letters or digits); "" for any other name.
std::string TemporaryTarget(const std::string& name) {
  const auto at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0 || name.size() != at + 4 + 6) return {};
  const bool six = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + 4), name.end(),
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  return six ? name.substr(0, at) : std::string();
}

bool ExtensionIs(const std::string& extension, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return SameNameNoCase(extension, n); });
}

// The extension of a school's numbered file: a solution or its free texts
// (R, T), a saved state (Q, S, L), with two digits or "##".
bool IsNumberedSchoolExtension(const std::string& extension) {
  if (extension.size() != 4) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(extension[1])));
  if (std::string_view("RTQSL").find(letter) == std::string_view::npos) return false;
  const auto digitOrHash = [](char c) { return c == '#' || std::isdigit(static_cast<unsigned char>(c)) != 0; };
  return (digitOrHash(extension[2]) && digitOrHash(extension[3]));
}

// A school's own file: its data file, and beside a data file of the same
// name its configuration, solutions, free texts, saved states and comments.
bool IsSchoolFile(const fs::path& folder, const std::string& name) {
  const std::string extension = ExtensionOf(name);
  if (SameNameNoCase(extension, ".DAT")) return true;
  if (!ExtensionIs(extension, {".CFG", ".QOM"}) && !IsNumberedSchoolExtension(extension)) return false;
  return FindFileNoCase(folder, BaseNameOf(name) + ".DAT").has_value();
}

// The program's own files in its folder: the working tables, the
// configuration, the language files, the condition trees and the notes of
// the autosave copies, besides the schools' files (the copies, the example).
bool IsProgramFile(const fs::path& folder, const std::string& name) {
  return ExtensionIs(ExtensionOf(name), {".DBF", ".CFG", ".INI", ".IDI", ".TVW", ".ORI"}) ||
         IsSchoolFile(folder, name);
}

}  // namespace

std::vector<BackupOffer> NewerBackups(const fs::path& backupFolder) {
  std::vector<std::pair<fs::file_time_type, BackupOffer>> found;
  std::error_code ec;
  for (fs::directory_iterator it(backupFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& note = it->path();
    if (!SameNameNoCase(ExtensionOf(note.string()), ".ORI") || !it->is_regular_file(ec)) continue;
    std::string text;
    BackupOffer offer;
    BackupContents contents;
    if (!ReadWholeFile(note, text) ||
        !ParseBackupOrigin(text, offer.schoolData, offer.schoolSolution, &contents)) {
      continue;
    }
    offer.backupData = ChangeExtension(note.string(), ".DAT");
    if (!FileExists(offer.backupData)) continue;
    const std::string solution = ChangeExtension(note.string(), ".R00");
    const bool withSolution = FileExists(solution) && (contents.unrecorded ? WrittenWithTheData(solution, offer.backupData)
                                                                           : contents.withSolution);
    const bool dataNewer = (contents.unrecorded || contents.dataUnsaved) &&
                           IsNewerAndDifferent(offer.backupData, offer.schoolData);
    const bool solutionNewer = withSolution && (contents.unrecorded || contents.solutionUnsaved) &&
                               SolutionIsNewer(solution, offer.schoolSolution);
    if (!dataNewer && !solutionNewer) continue;
    offer.dataAsSchool = !dataNewer && SameBytes(offer.backupData, offer.schoolData);
    if (withSolution) offer.backupSolution = solution;
    std::error_code timeError;
    found.emplace_back(fs::last_write_time(note, timeError), offer);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<BackupOffer> offers;
  for (auto& f : found) offers.push_back(std::move(f.second));
  return offers;
}

void SettleBackup(const std::string& backupData, BackupContents& made, bool sameDataSet, bool dataUnsaved,
                  bool solutionUnsaved) {
  BackupContents still = made;
  still.dataUnsaved = made.dataUnsaved && sameDataSet && dataUnsaved;
  still.solutionUnsaved = made.solutionUnsaved && sameDataSet && solutionUnsaved;
  if (still.dataUnsaved == made.dataUnsaved && still.solutionUnsaved == made.solutionUnsaved) return;
  const std::string note = ChangeExtension(backupData, ".ORI");
  if (!still.dataUnsaved && !still.solutionUnsaved) {
    made = still;
    RemoveBackup(BackupOffer{backupData, {}, {}, {}});
    return;
  }
  // A solution saved or given up goes with its copy: the data that are
  // still unsaved come back alone, never beside work the user refused.
  if (made.solutionUnsaved && !still.solutionUnsaved) {
    std::error_code ec;
    const std::string solution = ChangeExtension(backupData, ".R00");
    fs::remove(solution, ec);
    fs::remove(FreeTextPathFor(solution), ec);
    still.withSolution = false;
  }
  made = still;
  std::string text, school, schoolSolution;
  if (!ReadWholeFile(note, text) || !ParseBackupOrigin(text, school, schoolSolution)) return;
  const std::string origin = FormatBackupOrigin(school, schoolSolution, still);
  WriteFileAtomically(note, origin.data(), origin.size());
}

std::string BackupOfferQuestion(const UserInterface& ui, const BackupOffer& offer) {
  static constexpr char fallback[] = "Hay una copia autom\xE1tica m\xE1s reciente de %s: \xBFrecuperarla?";
  return SafeFormat(ui.LangText("SRecuperarCopia", fallback), fallback, {offer.schoolData}) + "\n\n" +
         ui.LangText("SCopiaEn", "La copia est\xE1 en:") + " " + offer.backupData + "\n" +
         ui.LangText("SCopiaNoOtraVez", "Con No, no se vuelve a ofrecer y se borra en el pr\xF3ximo arranque.");
}

void RemoveBackup(const BackupOffer& offer) {
  std::error_code ec;
  fs::remove(offer.backupData, ec);
  fs::remove(ChangeExtension(offer.backupData, ".ORI"), ec);
  const std::string solution = ChangeExtension(offer.backupData, ".R00");
  fs::remove(solution, ec);
  fs::remove(FreeTextPathFor(solution), ec);
}

void DeclineBackup(const BackupOffer& offer) {
  const std::string origin = FormatBackupOrigin(offer.schoolData, offer.schoolSolution, BackupContents{});
  if (!WriteFileAtomically(ChangeExtension(offer.backupData, ".ORI"), origin.data(), origin.size())) {
    // A note that cannot say so goes with its copy: never offered again.
    RemoveBackup(offer);
  }
}

std::vector<fs::path> RemoveStaleBackups(const fs::path& backupFolder) {
  const std::vector<BackupOffer> offers = NewerBackups(backupFolder);
  std::vector<fs::path> notes;
  std::error_code ec;
  for (fs::directory_iterator it(backupFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!SameNameNoCase(ExtensionOf(it->path().string()), ".ORI") || !it->is_regular_file(ec)) continue;
    // Only a note of a copy names its copy's files: any other file stays.
    std::string text, school, schoolSolution;
    if (ReadWholeFile(it->path(), text) && ParseBackupOrigin(text, school, schoolSolution)) notes.push_back(it->path());
  }
  std::vector<fs::path> removed;
  for (const fs::path& note : notes) {
    const std::string data = ChangeExtension(note.string(), ".DAT");
    if (std::any_of(offers.begin(), offers.end(), [&](const BackupOffer& o) { return o.backupData == data; })) continue;
    RemoveBackup(BackupOffer{data, {}, {}, {}});
    removed.push_back(note);
  }
  return removed;
}

std::vector<fs::path> RemoveInterruptedSaves(const fs::path& programFolder, const std::vector<fs::path>& schoolFolders,
                                             fs::file_time_type notAfter) {
  std::vector<fs::path> folders;
  if (!programFolder.empty()) folders.push_back(programFolder);
  for (const fs::path& folder : schoolFolders) {
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  std::vector<fs::path> removed;
  for (const fs::path& folder : folders) {
    const bool program = !programFolder.empty() && folder == programFolder;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileError;
      if (!it->is_regular_file(fileError)) continue;
      const std::string target = TemporaryTarget(it->path().filename().string());
      if (target.empty() || !(program ? IsProgramFile(folder, target) : IsSchoolFile(folder, target))) continue;
      if (fs::last_write_time(it->path(), fileError) > notAfter || fileError) continue;
      if (fs::remove(it->path(), fileError)) removed.push_back(it->path());
    }
  }
  return removed;
}

}  // namespace vestrado
