#pragma once
// What the next start finds of a run that ended without closing in order:
// autosave copies newer than their school's files, offered for recovery,
// and the temporary files of a save that was interrupted, removed.

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/Autosave.h"

namespace vestrado {

// A copy of the autosave holding work that its school's files lack: the
// data and the solution of one moment.
struct BackupOffer {
  std::string backupData;      // the copy of the data
  std::string backupSolution;  // the copy of the solution ("" when there is none)
  std::string schoolData;      // the school's data file the copy was made of
  std::string schoolSolution;  // the school's solution path at that time
  bool dataAsSchool = false;   // the copy's data are byte for byte the school's data file
};

// The copies in the backup folder whose data or whose solution had changes
// not saved when they were made and are newer than, and different from, the
// school's files (or whose school's file is gone), newest first. A copy
// offers the solution copied with its data, never one of another moment.
std::vector<BackupOffer> NewerBackups(const std::filesystem::path& backupFolder);

// Keeps a copy of this run to what is still work not saved: once the
// program holds another data set, or neither the data nor the solution of
// the copy is still unsaved (saved, or given up by a "No" to the save
// question), the copy goes; when only one of them still is, the note says
// so. `made` is what the copy held when written and becomes what it holds.
void SettleBackup(const std::string& backupData, BackupContents& made, bool sameDataSet, bool dataUnsaved,
                  bool solutionUnsaved);

// "Hay una copia automática más reciente de <school>: ¿recuperarla?" with
// where the copy is.
std::string BackupOfferQuestion(const UserInterface& ui, const BackupOffer& offer);

// Removes the copy and its note (after an orderly end of the run, or once
// recovered and saved): nothing of it is offered again.
void RemoveBackup(const BackupOffer& offer);

// A copy the user declined at the start: its note says it holds nothing
// unsaved, so it is not offered again; it stays until the next start (it
// may still be opened by hand), which removes it (RemoveStaleBackups).
void DeclineBackup(const BackupOffer& offer);

// Removes from the backup folder every copy that has nothing to offer
// (NewerBackups): those of runs that broke off after their work was saved,
// given up or declined. Run at the start, before this run makes copies.
// Returns the notes of the copies removed.
std::vector<std::filesystem::path> RemoveStaleBackups(const std::filesystem::path& backupFolder);

// Removes the temporary files that a save interrupted by a crash left
// beside its target ("NAME.DAT.tmpXXXXXX"), from each folder (not below it),
// only those of the program's own files: in a school's folder those of a
// data file, and of the configuration, solutions, free texts, saved states
// and comments beside a data file of their name; in the program folder also
// those of its working tables, configuration, language files and copies'
// notes. The files of other programs stay whatever their names. Only files
// last written before notAfter go, so that a save still running elsewhere
// keeps its file. Returns the files removed.
std::vector<std::filesystem::path> RemoveInterruptedSaves(const std::filesystem::path& programFolder,
                                                          const std::vector<std::filesystem::path>& schoolFolders,
                                                          std::filesystem::file_time_type notAfter);

}  // namespace vestrado
