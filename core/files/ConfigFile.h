#pragma once
// Reading and writing the configuration files: the program configuration
// "VESTRADO.CFG" in the program folder and the data configuration beside
// each data file (the data file's name with the extension "CFG"). Both have
// one binary layout of 12516 bytes.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/Configuration.h"

namespace vestrado {

constexpr std::size_t ConfigFileSize = 12516;
// Shorter files are not configurations of this program.
constexpr std::size_t ConfigFileMinimumSize = 11000;
inline constexpr std::string_view ConfigMagic = "QUIMAR-VG.00E";
inline constexpr std::string_view ProgramConfigName = "VESTRADO.CFG";

enum class ConfigurationKind { Program = 1, Data = 2 };

enum class ConfigurationRead {
  Read,           // the file's settings are in force
  Missing,        // no file: program: the defaults; data: nothing changed
  NotRecognised,  // too short or foreign: program: the defaults; data: see ReadConfiguration
  Unreadable,     // could not be opened or read: the defaults
};

std::filesystem::path ProgramConfigurationPath(const std::filesystem::path& programFolder);
// The data configuration of a data file, found without regard to case.
std::filesystem::path DataConfigurationPath(const std::string& dataPath);
// The folder part of the current directory with its trailing separator, the
// default data folder.
std::string DefaultDataFolder(const std::filesystem::path& programFolder);

// The 12516 bytes of a configuration.
std::vector<unsigned char> EncodeConfiguration(const Configuration& config);
// Reads stored settings over config. Fields that a shorter (older) file
// lacks keep their values; in a data configuration the data folder and the
// language are read and dropped. The bytes must be a recognised
// configuration (see IsConfiguration).
void DecodeConfiguration(const unsigned char* bytes, std::size_t size, ConfigurationKind kind,
                         Configuration& config);
// At least 11000 bytes that begin with "QUIMAR-VG".
bool IsConfiguration(const unsigned char* bytes, std::size_t size);

// Reads a configuration file over config. First the defaults are set
// (SetConfigurationDefaults), then the file is read over them; a file that
// is too short or foreign is left where it is and the defaults stay. A data
// configuration that is missing or too short changes nothing at all.
// defaultDataFolder is used for the program configuration only.
ConfigurationRead ReadConfiguration(ConfigurationKind kind, const std::filesystem::path& file,
                                    std::string_view defaultDataFolder, Configuration& config);
ConfigurationRead ReadProgramConfiguration(const std::filesystem::path& programFolder,
                                           Configuration& config);
ConfigurationRead ReadDataConfiguration(const std::string& dataPath, Configuration& config);

// Writes a configuration file atomically; false (and the old file kept)
// when it cannot be written. The caller takes the live windows' bounds and
// the model's settings (CaptureModelSettings) into config first.
bool WriteConfiguration(const std::filesystem::path& file, const Configuration& config);
bool WriteProgramConfiguration(const std::filesystem::path& programFolder, const Configuration& config);
bool WriteDataConfiguration(const std::string& dataPath, const Configuration& config);

// The size of a file in bytes, 0 when it cannot be opened.
std::uintmax_t FileSizeOf(const std::filesystem::path& path);

}  // namespace vestrado
