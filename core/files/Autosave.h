#pragma once
// The autosave: while a data set is loaded, every AutosaveInterval minutes a
// copy of the data (".DAT") and, when a solution exists, of the solution
// (".R00", with its free texts in ".T00"; none of a solution the user
// declined to save, SolutionDeclined) is written into the backup folder,
// under a name of its own for each school (see AutosaveFilePaths), with a
// note of the school's files (".ORI") that lets the next start offer it. The main window drives it from its idle tick, at
// most once a second and never during long work.
//
// The copies are backups, not the user's files: writing them leaves
// DataModified and SolutionModified as they were, so that the questions at
// closing still protect the data file and the solution file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"

namespace vestrado {

inline constexpr char DefaultBackupName[] = "RESPALDO";

// The two times of the autosave, in whole seconds since the epoch.
struct AutosaveClock {
  std::int64_t LastTick = 0;  // the last second in which the check ran
  std::int64_t LastSave = 0;  // the last save (tried)
};

// A clock created now: both times are now.
AutosaveClock MakeAutosaveClock(std::int64_t now);

// The settings the autosave works with.
struct AutosaveSettings {
  std::filesystem::path folder;          // where the copies go
  std::string backupName = DefaultBackupName;
  double intervalMinutes = 10;
  // The fingerprint (SolutionFingerprint) of a solution the user declined
  // to save while it stayed in the window; 0 for none.
  std::uint64_t declinedSolution = 0;
};

// Whether the solution in memory is the one the user declined to save
// (fingerprint declined) and has not changed since: no work to copy.
bool SolutionDeclined(const Model& model, std::uint64_t declined);

// The files of the copies: the backup name without any folder part (a name
// cannot send the copies elsewhere), "RESPALDO" when nothing is left; then,
// for a data set with a path, "-", its base name and a tag of its whole
// path, so that every school has its own copy ("RESPALDO-Colegio-1a2b3c4d");
// with ".DAT", ".R00" and ".ORI" (the school's files) in the folder.
struct AutosavePaths {
  std::string data;
  std::string solution;
  std::string origin;
};
AutosavePaths AutosaveFilePaths(const std::filesystem::path& folder, std::string_view backupName,
                                std::string_view dataPath = {});

// What a copy holds of one moment: whether a solution was copied with the
// data, and which of the two had changes not yet saved at that moment.
struct BackupContents {
  bool withSolution = false;
  bool dataUnsaved = false;
  bool solutionUnsaved = false;
  // A note written before the contents were recorded: what it holds is
  // judged by the files alone.
  bool unrecorded = false;
};

// The note beside a copy: the school's data file and solution file, one a
// line, then the contents: "R" a solution copied, "D" data not saved, "S"
// solution not saved. A note of two lines reads as unrecorded.
std::string FormatBackupOrigin(const std::string& dataPath, const std::string& solutionPath,
                               const BackupContents& contents);
bool ParseBackupOrigin(const std::string& text, std::string& dataPath, std::string& solutionPath,
                       BackupContents* contents = nullptr);

// The writers the copies are made with; empty members stand for the core's
// WriteDataFile and WriteSolutionFile.
struct AutosaveWriters {
  std::function<bool(Model&, const std::string&)> data;
  std::function<bool(Model&, const std::string&)> solution;
};

enum class AutosaveResult {
  SameSecond,  // the check already ran in this second
  NoData,      // no data set loaded
  NotDue,      // the interval has not passed since the last save
  Saved,       // every copy was written (and the note of the school's files)
  Failed,      // a copy could not be written (the writer told the user)
};

// One tick at time now: at most once per second; with a data set loaded
// and more than the interval since the last save, the last save becomes now
// (also when a write then fails, so that a failing folder is not retried
// every second) and the copies are written. The modified flags and the
// sessions' flags in memory keep their values whatever the outcome.
// The copy is one moment: the note goes first and comes back last, with
// the contents, so that a copy broken off half-way is never offered as a
// pair of two moments; without a solution the solution copy of an earlier
// moment goes.
AutosaveResult AutosaveTick(AutosaveClock& clock, Model& model, UserInterface& ui, const AutosaveSettings& settings,
                            std::int64_t now, const AutosaveWriters& writers = {});

}  // namespace vestrado
