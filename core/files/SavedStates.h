#pragma once
// Saved states: numbered copies (1 to 99) of the data and of the solution in
// memory, kept beside the data file NAME.DAT as NAME.Qnn (the data),
// NAME.Snn (the solution, when one existed) and NAME.Lnn (its free texts).
// A state exists when its data file exists. Names are matched without regard
// to letter case; files are created with the data file's spelling of NAME
// and upper-case extensions.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/model/Model.h"

namespace vestrado {

inline constexpr int StateNumberLimit = 99;

struct SavedStateEntry {
  int number = 0;
  std::filesystem::path dataFile;  // the state's Q file, as spelt in the folder
};

// The three files of state number, as they are created: the data file's
// folder and base name, spelt as in dataPath, with ".Qnn", ".Snn", ".Lnn".
struct StateFilePaths {
  std::string data;
  std::string solution;
  std::string freeTexts;
};
StateFilePaths StateFilePathsFor(const std::string& dataPath, int number);

// The number of a state file name of the data file's base name: the two
// digits after the extension's letter (compared without regard to case),
// 1 to 99; 0 for every other name.
int StateNumberOf(const std::string& fileName, const std::string& baseName, char letter);

// The states of the data file, by number; empty when the folder cannot be
// listed or dataPath is empty.
std::vector<SavedStateEntry> ListSavedStates(const std::string& dataPath);

// The first number from 1 up that no state uses; 0 when all 99 are used.
int FirstFreeStateNumber(const std::vector<SavedStateEntry>& states);

// The existing file of a state with the extension letter 'Q', 'S' or 'L',
// found without regard to case.
std::optional<std::filesystem::path> FindStateFile(const std::string& dataPath, char letter, int number);

// The writers a state is saved with; empty members stand for the core's
// WriteDataFile and WriteSolutionFile.
struct StateWriters {
  std::function<bool(Model&, const std::string&)> data;
  std::function<bool(Model&, const std::string&)> solution;
};

enum class StateSaveOutcome { Saved, NothingLoaded, AllInUse, Failed };

// Saves the data (and the solution, when one exists) as the first free
// state. All 99 in use: the message "SLimiteEstados". A state is either
// complete or absent: when its solution cannot be written, its data file is
// removed again. A state is a copy: DataModified and SolutionModified keep
// the values they had, whatever the writers do; DataPath and SolutionPath stay.
StateSaveOutcome SaveCurrentState(Model& model, UserInterface& ui, const StateWriters& writers = {},
                                  int* number = nullptr);

// Reads the data of state number into the model (DataPath stays the data
// file's). False when the state does not exist (quietly) or the read failed.
bool ReadStateData(Model& model, UserInterface& ui, int number, DataFileReadResult* result = nullptr);

enum class StateSolutionRead { None, Read, Failed };

// Reads the solution of state number, when it has one: SolutionPath becomes
// the data file's name with ".R##" (an unnamed solution) and the solution
// reader reads the state's free texts beside it.
StateSolutionRead ReadStateSolution(Model& model, UserInterface& ui, int number,
                                    SolutionReadResult* result = nullptr, const SolutionReadHooks& hooks = {});

// Deletes the files of state number (number > 0), or of every state
// (number == -1); 0 does nothing. Only state files (an extension of Q, S or
// L and two digits) are removed: the data file, its comments, its
// configuration and its solutions stay. The count of files removed.
int DeleteStates(const std::string& dataPath, int number);

// The time of a state's data file (its last change), local; nothing when
// it cannot be read.
std::optional<std::time_t> StateFileTime(const std::filesystem::path& file);

// A line of the states list: "%02d   %s" with the time as
// "%Y-%m-%d  %H:%M:%S" in local time.
std::string StateListItem(int number, std::time_t when);

}  // namespace vestrado
