#pragma once
// The program folder: where the working tables, the configuration, the
// language files and the autosave copies live. It is the user's own folder,
// never the directory the program happens to be started from, because
// start-up deletes and re-creates the working tables in it.

#include <filesystem>
#include <string>

namespace vestrado {

// The values of the environment variables that choose the folder; a null
// or empty value counts as unset.
struct ProgramHomeEnvironment {
  const char* vestradoHome = nullptr;  // VESTRADO_HOME: the folder itself
  const char* xdgDataHome = nullptr;   // XDG_DATA_HOME: its parent
  const char* home = nullptr;          // HOME: ~/.local/share is the parent
};

// VESTRADO_HOME; else XDG_DATA_HOME/vestrado; else HOME/.local/share/vestrado;
// empty when none of them is set.
std::filesystem::path ResolveProgramFolder(const ProgramHomeEnvironment& env);

// The environment of this process.
ProgramHomeEnvironment CurrentProgramHomeEnvironment();

// Creates the folder when missing and copies into it, recursively, every
// shipped file that it lacks; files the user already has are left alone.
// False when the folder cannot be made or a missing file cannot be copied:
// failedPath names what failed and errorNumber gives the system's reason
// (0 when it gave none). A missing shipped folder copies nothing.
bool PrepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                          std::string& failedPath, int& errorNumber);

}  // namespace vestrado
