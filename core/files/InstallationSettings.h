#pragma once
// The settings of the installation that the configuration files have no
// room for: the name of the school that uses the program. They are kept in
// a small INI file of the program folder, written when they change.

#include <filesystem>
#include <string>

namespace vestrado {

inline constexpr const char* InstallationSettingsName = "VESTRADO.INI";

// The centre's name kept in the program folder; empty when none is kept.
std::string ReadCentreName(const std::filesystem::path& programFolder);
// Keeps the centre's name (other settings of the file stay); false when the
// file could not be written (the old one is kept).
bool WriteCentreName(const std::filesystem::path& programFolder, const std::string& name);

}  // namespace vestrado
