/*
 * Finds, numbers, writes, reads and deletes the numbered state files kept beside a data file.
 * Every state name is built from the data path's folder prefix and base name plus a letter and two
 * digits. Every lookup lists the folder and compares names without regard to case, so files spelt
 * differently still count. ListSavedStates feeds FirstFreeStateNumber, which picks the number
 * SaveCurrentState writes under. ReadStateData and ReadStateSolution go through FindStateFile, and
 * DeleteStates removes one number's files or every file that has a state extension. Writers given
 * in StateWriters replace the core's file writers; empty ones fall back to them.
 */
#include "core/files/SavedStates.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "core/base/Paths.h"
#include "core/files/SolutionNames.h"

namespace vestrado {
namespace {

// The data path up to and including its last separator ("" for a bare name).
std::string FolderPrefix(const std::string& dataPath) {
  // Both separators count, so "A\B/C.DAT" gives "A\B/", and a bare "C.DAT" gives "".
  const auto slash = dataPath.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : dataPath.substr(0, slash + 1);
}

std::filesystem::path ListingFolder(const std::string& dataPath) {
  const std::string prefix = FolderPrefix(dataPath);
  // A bare name is listed in the current directory ".", since an empty path names no folder to
  // iterate.
  return prefix.empty() ? std::filesystem::path(".") : std::filesystem::path(prefix);
}

std::string StateExtension(char letter, int number) {
  char text[8];
  // 'Q' and 7 give ".Q07"; numbers 1 to 99 fill exactly the two digits.
  std::snprintf(text, sizeof text, ".%c%02d", letter, number);
  return text;
}

// Only a to z change; every other byte, UTF-8 included, passes as it is.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The extension letter and two digits of a state file of baseName, or 0.
char StateLetterOf(const std::string& fileName, const std::string& baseName) {
  // With base "EJEMPLO", "ejemplo.q07" gives 'Q', while "EJEMPLO.Q7" (three characters) and
  // "EJEMPLO.DAT" (no digits) give 0.
  if (!SameNameNoCase(BaseNameOf(fileName), baseName)) return 0;
  const std::string ext = ExtensionOf(fileName);
  if (ext.size() != 4 || !IsDigit(ext[2]) || !IsDigit(ext[3])) return 0;
  const char letter = UpperAscii(ext[1]);
  return (letter == 'Q' || letter == 'S' || letter == 'L') ? letter : 0;
}

// Removes every spelling of a file of the folder; the count removed.
int RemoveNoCase(const std::filesystem::path& folder, const std::string& name) {
  // On a case-sensitive file system "E.S01" and "e.s01" may both exist, and both are removed; a
  // folder that cannot be listed removes nothing and gives 0.
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string entryName = entry.path().filename().string();
    // Entries that are not regular files, such as folders of the same name, are left alone.
    if (!SameNameNoCase(entryName, name) || !entry.is_regular_file(ec)) continue;
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

bool WriteData(const StateWriters& writers, Model& model, UserInterface& ui, const std::string& path) {
  // An empty std::function tests false, so the core's writer is used.
  return writers.data ? writers.data(model, path) : WriteDataFile(model, ui, path);
}

bool WriteSolution(const StateWriters& writers, Model& model, UserInterface& ui, const std::string& path) {
  return writers.solution ? writers.solution(model, path) : WriteSolutionFile(model, ui, path);
}

}  // namespace

StateFilePaths StateFilePathsFor(const std::string& dataPath, int number) {
  // "D/Ejemplo.DAT" with 3 gives "D/Ejemplo.Q03", "D/Ejemplo.S03" and "D/Ejemplo.L03".
  const std::string stem = FolderPrefix(dataPath) + BaseNameOf(dataPath);
  return {stem + StateExtension('Q', number), stem + StateExtension('S', number),
          stem + StateExtension('L', number)};
}

int StateNumberOf(const std::string& fileName, const std::string& baseName, char letter) {
  // StateLetterOf has already proved a four-character extension with two digits, so reading ext[2]
  // and ext[3] is in range; ".Q42" gives 42 and ".Q00" gives 0.
  if (StateLetterOf(fileName, baseName) != UpperAscii(letter)) return 0;
  const std::string ext = ExtensionOf(fileName);
  const int number = (ext[2] - '0') * 10 + (ext[3] - '0');
  return number >= 1 && number <= StateNumberLimit ? number : 0;
}

std::vector<SavedStateEntry> ListSavedStates(const std::string& dataPath) {
  std::vector<SavedStateEntry> states;
  if (dataPath.empty()) return states;
  const std::string base = BaseNameOf(dataPath);
  std::error_code ec;
  // When the folder cannot be listed, ec is set and the loop runs no times, leaving the list
  // empty.
  for (const auto& entry : std::filesystem::directory_iterator(ListingFolder(dataPath), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const int number = StateNumberOf(entry.path().filename().string(), base, 'Q');
    if (number > 0) states.push_back({number, entry.path()});
  }
  // Two spellings of one number count once, the first in name order.
  std::sort(states.begin(), states.end(), [](const SavedStateEntry& a, const SavedStateEntry& b) {
    return a.number != b.number ? a.number < b.number : a.dataFile < b.dataFile;
  });
  // std::unique keeps the first of each run of equal numbers, and the sort has put that run in
  // path order.
  states.erase(std::unique(states.begin(), states.end(),
                           [](const SavedStateEntry& a, const SavedStateEntry& b) { return a.number == b.number; }),
               states.end());
  return states;
}

int FirstFreeStateNumber(const std::vector<SavedStateEntry>& states) {
  // Index 0 is unused so that a number indexes its own slot; numbers outside 1 to 99 are ignored.
  bool used[StateNumberLimit + 1] = {};
  for (const SavedStateEntry& s : states) {
    if (s.number >= 1 && s.number <= StateNumberLimit) used[s.number] = true;
  }
  for (int n = 1; n <= StateNumberLimit; ++n) {
    if (!used[n]) return n;
  }
  return 0;
}

std::optional<std::filesystem::path> FindStateFile(const std::string& dataPath, char letter, int number) {
  if (dataPath.empty() || number < 1 || number > StateNumberLimit) return std::nullopt;
  const std::string name = BaseNameOf(dataPath) + StateExtension(UpperAscii(letter), number);
  auto found = FindFileNoCase(ListingFolder(dataPath), name);
  // A match that FileExists rejects is treated as absent.
  if (found && !FileExists(*found)) return std::nullopt;
  return found;
}

StateSaveOutcome SaveCurrentState(Model& model, UserInterface& ui, const StateWriters& writers, int* number) {
  if (!model.DataLoaded || model.DataPath.empty()) return StateSaveOutcome::NothingLoaded;
  // The number is chosen from what the folder holds at this moment.
  const int n = FirstFreeStateNumber(ListSavedStates(model.DataPath));
  if (n == 0) {
    ui.Message(ui.LangText("SLimiteEstados",
                           "Se ha alcanzado el limite de estados \nDeben ser borrados algunos de los existentes"),
               Caption::Attention, Buttons::Ok);
    return StateSaveOutcome::AllInUse;
  }
  // The number is reported before anything is written, so after Failed it still holds the number
  // that was tried.
  if (number != nullptr) *number = n;
  const StateFilePaths paths = StateFilePathsFor(model.DataPath, n);
  // The solution files of an earlier state of this number that lost its
  // data file would otherwise come back with the new data.
  const std::filesystem::path folder = ListingFolder(model.DataPath);
  const std::string base = BaseNameOf(model.DataPath);
  RemoveNoCase(folder, base + StateExtension('S', n));
  RemoveNoCase(folder, base + StateExtension('L', n));

  // A state is a copy: the data file and the solution keep whatever they
  // lack, so closing still asks about them.
  const bool dataModified = model.DataModified;
  const bool solutionModified = model.SolutionModified;
  // Called on every return after a writer has run, so no outcome leaves the writers' changes to
  // the flags.
  auto keepFlags = [&] {
    model.DataModified = dataModified;
    model.SolutionModified = solutionModified;
  };
  if (!WriteData(writers, model, ui, paths.data)) {
    keepFlags();
    return StateSaveOutcome::Failed;
  }
  if (model.SolutionExists && !WriteSolution(writers, model, ui, paths.solution)) {
    // No state without the solution it was saved with.
    std::error_code ec;
    // A removal error is ignored; the outcome is Failed either way.
    std::filesystem::remove(paths.data, ec);
    keepFlags();
    return StateSaveOutcome::Failed;
  }
  keepFlags();
  return StateSaveOutcome::Saved;
}

bool ReadStateData(Model& model, UserInterface& ui, int number, DataFileReadResult* result) {
  const auto file = FindStateFile(model.DataPath, 'Q', number);
  if (!file) return false;
  return ReadDataFile(model, ui, file->string(), result);
}

StateSolutionRead ReadStateSolution(Model& model, UserInterface& ui, int number, SolutionReadResult* result,
                                    const SolutionReadHooks& hooks) {
  const auto file = FindStateFile(model.DataPath, 'S', number);
  if (!file) return StateSolutionRead::None;
  // SolutionPath changes before the read, so it changes even when the read fails.
  model.SolutionPath = NewSolutionPath(model.DataPath);
  if (!ReadSolutionFile(model, ui, file->string(), result, hooks)) return StateSolutionRead::Failed;
  // The solution counts as existing only after a successful read.
  model.SolutionExists = true;
  return StateSolutionRead::Read;
}

int DeleteStates(const std::string& dataPath, int number) {
  if (dataPath.empty() || number == 0) return 0;
  const std::filesystem::path folder = ListingFolder(dataPath);
  const std::string base = BaseNameOf(dataPath);
  int removed = 0;
  if (number > 0) {
    // Above 99 nothing matches the two-digit pattern, so nothing is removed; below 0, only -1 goes
    // on.
    if (number > StateNumberLimit) return 0;
    for (char letter : {'Q', 'S', 'L'}) removed += RemoveNoCase(folder, base + StateExtension(letter, number));
    return removed;
  }
  if (number != -1) return 0;
  // The paths are collected first and removed afterwards, so the folder is not changed while it is
  // being iterated.
  std::vector<std::filesystem::path> doomed;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // StateLetterOf does not check the range, so a file such as ".Q00" is removed as well.
    if (entry.is_regular_file(ec) && StateLetterOf(entry.path().filename().string(), base) != 0) {
      doomed.push_back(entry.path());
    }
  }
  for (const auto& path : doomed) {
    // A file that cannot be removed is not counted.
    if (std::filesystem::remove(path, ec)) ++removed;
  }
  return removed;
}

std::optional<std::time_t> StateFileTime(const std::filesystem::path& file) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  // file_clock::to_sys turns the file time into system time, and the cast gives system_clock's own
  // duration, which to_time_t needs.
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(written));
  return std::chrono::system_clock::to_time_t(system);
}

std::string StateListItem(int number, std::time_t when) {
  std::tm local{};
  char time[64] = "";
  // When localtime_r fails, time stays empty, so number 7 gives "07   " with nothing after it.
  if (localtime_r(&when, &local) != nullptr) std::strftime(time, sizeof time, "%Y-%m-%d  %H:%M:%S", &local);
  char item[96];
  std::snprintf(item, sizeof item, "%02d   %s", number, time);
  return item;
}

}  // namespace vestrado
