#include "core/files/BackupRecovery.h"

#include <algorithm>
#include <cctype>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"
#include "core/base/SafeFormat.h"
#include "core/files/Autosave.h"
#include "core/files/FreeTextFile.h"

namespace vestrado {
namespace fs = std::filesystem;
namespace {

bool IsNewerAndDifferent(const fs::path& backup, const fs::path& school) {
  std::error_code ec;
  if (!fs::is_regular_file(school, ec)) return true;
  const auto backupTime = fs::last_write_time(backup, ec);
  if (ec) return false;
  const auto schoolTime = fs::last_write_time(school, ec);
  if (ec || backupTime <= schoolTime) return false;
  std::string a, b;
  return !ReadWholeFile(backup, a) || !ReadWholeFile(school, b) || a != b;
}

// The temporary name of an atomic write: the target's name, ".tmp" and six
// letters or digits.
bool IsTemporaryName(const std::string& name) {
  const auto at = name.rfind(".tmp");
  if (at == std::string::npos || at == 0 || name.size() != at + 4 + 6) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + 4), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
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
    if (!ReadWholeFile(note, text) || !ParseBackupOrigin(text, offer.schoolData, offer.schoolSolution)) continue;
    offer.backupData = ChangeExtension(note.string(), ".DAT");
    if (!FileExists(offer.backupData) || !IsNewerAndDifferent(offer.backupData, offer.schoolData)) continue;
    const std::string solution = ChangeExtension(note.string(), ".R00");
    if (FileExists(solution)) offer.backupSolution = solution;
    std::error_code timeError;
    found.emplace_back(fs::last_write_time(offer.backupData, timeError), offer);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<BackupOffer> offers;
  for (auto& f : found) offers.push_back(std::move(f.second));
  return offers;
}

std::string BackupOfferQuestion(const UserInterface& ui, const BackupOffer& offer) {
  static constexpr char fallback[] = "Hay una copia autom\xE1tica m\xE1s reciente de %s: \xBFrecuperarla?";
  return SafeFormat(ui.LangText("SRecuperarCopia", fallback), fallback, {offer.schoolData}) + "\n\n" +
         ui.LangText("SCopiaEn", "La copia est\xE1 en:") + " " + offer.backupData;
}

void RemoveBackup(const BackupOffer& offer) {
  std::error_code ec;
  fs::remove(offer.backupData, ec);
  fs::remove(ChangeExtension(offer.backupData, ".ORI"), ec);
  const std::string solution = ChangeExtension(offer.backupData, ".R00");
  fs::remove(solution, ec);
  fs::remove(FreeTextPathFor(solution), ec);
}

std::vector<fs::path> RemoveInterruptedSaves(const std::vector<fs::path>& folders, fs::file_time_type notAfter) {
  std::vector<fs::path> removed;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileError;
      if (!it->is_regular_file(fileError) || !IsTemporaryName(it->path().filename().string())) continue;
      if (fs::last_write_time(it->path(), fileError) > notAfter || fileError) continue;
      if (fs::remove(it->path(), fileError)) removed.push_back(it->path());
    }
  }
  return removed;
}

}  // namespace vestrado
