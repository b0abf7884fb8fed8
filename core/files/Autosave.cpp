/*
 * Decides, at most once per second, whether a backup copy of the loaded data and solution is due,
 * and writes it under names derived from the data path. AutosaveTick writes the data first. It
 * then writes the solution only when one exists and was not declined, restoring the session flags
 * and modified flags that the writers change. Last it writes an origin file with the real paths
 * and what the copy holds. The origin file is removed first and rewritten only after the copies
 * succeed, so its presence marks a complete set, which ParseBackupOrigin reads back.
 */
#include "core/files/Autosave.h"

#include <cstdio>
#include <vector>

#include "core/base/AtomicFile.h"
#include "core/base/Paths.h"

#include "core/files/DataFile.h"
#include "core/files/FreeTextFile.h"
#include "core/files/SolutionFile.h"

namespace vestrado {
namespace {

// The session flags that the solution writer clears in memory (the marks of
// the last run) stay for a copy: the frames still show them.
std::vector<std::uint8_t> SessionFlags(const Model& model) {
  // Stops at the first missing session, so the vector covers only the unbroken run from 0;
  // RestoreSessionFlags restores by the same positions.
  std::vector<std::uint8_t> flags;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr) break;
    flags.push_back(s->flags);
  }
  return flags;
}

void RestoreSessionFlags(Model& model, const std::vector<std::uint8_t>& flags) {
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (Session* s = model.SessionAt(static_cast<int>(i))) s->flags = flags[i];
  }
}

}  // namespace

AutosaveClock MakeAutosaveClock(std::int64_t now) { return {now, now}; }

// A declined value of 0 means nothing was declined. Only a solution whose fingerprint still equals
// the declined one is held back.
bool SolutionDeclined(const Model& model, std::uint64_t declined) {
  return declined != 0 && model.SolutionExists && model.SolutionModified && SolutionFingerprint(model) == declined;
}

AutosavePaths AutosaveFilePaths(const std::filesystem::path& folder, std::string_view backupName,
                                std::string_view dataPath) {
  std::string name(backupName);
  // Only the last path component of the backup name is kept, whichever separator is used, so the
  // copies stay in folder.
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // An empty name, or one of only dots, falls back to DefaultBackupName.
  if (name.empty() || name == "." || name == "..") name = DefaultBackupName;
  if (!dataPath.empty()) {
    std::string base = BaseNameOf(std::string(dataPath));
    if (base.empty() || base == "." || base == "..") base = "datos";
    // FNV-1a of the whole path: two schools of one name in two folders keep two copies.
    std::uint32_t tag = 2166136261u;
    for (const char c : dataPath) tag = (tag ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(tag));
    // Appends -base-hash to the name, with the hash as eight lowercase hex digits.
    name += "-" + base + "-" + hex;
  }
  return {(folder / (name + ".DAT")).string(), (folder / (name + ".R00")).string(),
          (folder / (name + ".ORI")).string()};
}

std::string FormatBackupOrigin(const std::string& dataPath, const std::string& solutionPath,
                               const BackupContents& contents) {
  // The marks line holds R when the solution is included, D when the data is unsaved and S when
  // the solution is unsaved; all three give RDS.
  std::string marks;
  if (contents.withSolution) marks += 'R';
  if (contents.dataUnsaved) marks += 'D';
  if (contents.solutionUnsaved) marks += 'S';
  return dataPath + "\n" + solutionPath + "\n" + marks + "\n";
}

bool ParseBackupOrigin(const std::string& text, std::string& dataPath, std::string& solutionPath,
                       BackupContents* contents) {
  const auto first = text.find('\n');
  // Requires a non-empty data path line and a second newline; the solution path may be empty.
  if (first == std::string::npos || first == 0) return false;
  const auto second = text.find('\n', first + 1);
  if (second == std::string::npos) return false;
  dataPath = text.substr(0, first);
  solutionPath = text.substr(first + 1, second - first - 1);
  if (contents != nullptr) {
    const auto third = text.find('\n', second + 1);
    *contents = BackupContents{};
    // With only two lines there is no marks line, so the contents are flagged unrecorded instead
    // of being read as all false.
    if (third == std::string::npos) {
      contents->unrecorded = true;
    } else {
      const std::string marks = text.substr(second + 1, third - second - 1);
      contents->withSolution = marks.find('R') != std::string::npos;
      contents->dataUnsaved = marks.find('D') != std::string::npos;
      contents->solutionUnsaved = marks.find('S') != std::string::npos;
    }
  }
  return true;
}

AutosaveResult AutosaveTick(AutosaveClock& clock, Model& model, UserInterface& ui, const AutosaveSettings& settings,
                            std::int64_t now, const AutosaveWriters& writers) {
  // Further calls within the same second do nothing after the first.
  if (now == clock.LastTick) return AutosaveResult::SameSecond;
  clock.LastTick = now;
  if (!model.DataLoaded) return AutosaveResult::NoData;
  // The interval is in minutes and compared in seconds: with 5 minutes, a save is due only after
  // more than 300 seconds since the last one.
  if (static_cast<double>(now - clock.LastSave) <= settings.intervalMinutes * 60.0) return AutosaveResult::NotDue;
  // LastSave moves on even if the writing fails, so a failed copy is retried only after another
  // interval.
  clock.LastSave = now;

  const AutosavePaths paths = AutosaveFilePaths(settings.folder, settings.backupName, model.DataPath);
  const bool dataModified = model.DataModified;
  const bool solutionModified = model.SolutionModified;
  std::error_code ec;
  // The old origin file goes first, so a failure midway leaves no origin describing a half-written
  // set.
  std::filesystem::remove(paths.origin, ec);
  bool written = writers.data ? writers.data(model, paths.data) : WriteDataFile(model, ui, paths.data);
  // A solution the user declined to save is copied no more than no solution.
  const bool withSolution = model.SolutionExists && !SolutionDeclined(model, settings.declinedSolution);
  if (withSolution) {
    // The flags are captured before writing because the solution writer clears them in memory.
    const std::vector<std::uint8_t> flags = SessionFlags(model);
    const bool solution =
        writers.solution ? writers.solution(model, paths.solution) : WriteSolutionFile(model, ui, paths.solution);
    RestoreSessionFlags(model, flags);
    written = solution && written;
  } else {
    // Without a solution, the old solution and free-text copies are removed, so the set does not
    // pair an old solution with new data.
    std::filesystem::remove(paths.solution, ec);
    std::filesystem::remove(FreeTextPathFor(paths.solution), ec);
  }
  // The writers may clear the modified flags as they would for a real save; a backup copy must not
  // count as one.
  model.DataModified = dataModified;
  model.SolutionModified = solutionModified;
  if (written) {
    // solutionUnsaved is recorded only when the solution was actually copied.
    const BackupContents contents{withSolution, dataModified, withSolution && solutionModified};
    const std::string origin = FormatBackupOrigin(model.DataPath, model.SolutionPath, contents);
    written = WriteFileAtomically(paths.origin, origin.data(), origin.size());
  }
  return written ? AutosaveResult::Saved : AutosaveResult::Failed;
}

}  // namespace vestrado
