#pragma once
// Runs an independent reader (a Debian tool or a Python module installed by
// the setup script) on a file the program wrote, and gives back what it
// printed.

#include <filesystem>
#include <string>

namespace vestrado::test {

// The command's standard output; false when it could not run or exited
// with a failure.
bool RunReader(const std::string& command, std::string& output);

// A path quoted for the shell.
std::string ShellQuoted(const std::filesystem::path& path);

// The system Python, which has the Debian python3 modules (a python3 found
// first on the PATH may lack them).
inline constexpr const char* SystemPython = "/usr/bin/python3";

}  // namespace vestrado::test
