#pragma once
// What the next start finds of a run that ended without closing in order:
// autosave copies newer than their school's files, offered for recovery,
// and the temporary files of a save that was interrupted, removed.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"

namespace vestrado {

// A copy of the autosave whose school's data file is older, missing or
// different.
struct BackupOffer {
  std::string backupData;      // the copy of the data
  std::string backupSolution;  // the copy of the solution ("" when there is none)
  std::string schoolData;      // the school's data file the copy was made of
  std::string schoolSolution;  // the school's solution path at that time
};

// The copies in the backup folder that are newer than their school's data
// file (or whose school's file is gone) and differ from it, newest first.
std::vector<BackupOffer> NewerBackups(const std::filesystem::path& backupFolder);

// "Hay una copia automática más reciente de <school>: ¿recuperarla?" with
// where the copy is.
std::string BackupOfferQuestion(const UserInterface& ui, const BackupOffer& offer);

// Removes the copy and its note (after an orderly end of the run, or once
// recovered and saved): nothing of it is offered again.
void RemoveBackup(const BackupOffer& offer);

// Removes, from each folder (not below it), the temporary files that a save
// interrupted by a crash left beside its target ("NAME.DAT.tmpXXXXXX",
// "Errores.dbf.tmpXXXXXX"): only those last written before notAfter, so
// that a save still running elsewhere keeps its file. Returns the files removed.
std::vector<std::filesystem::path> RemoveInterruptedSaves(const std::vector<std::filesystem::path>& folders,
                                                          std::filesystem::file_time_type notAfter);

}  // namespace vestrado
