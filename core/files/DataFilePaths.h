#pragma once
// The path rules of the data commands: where a new data set is named, which
// chosen names are data files, and where the solution path follows the data
// when they are saved under a new name. Chosen paths keep their letter case;
// extensions are compared without regard to case.

#include <optional>
#include <string>

namespace vestrado {

inline constexpr char UnnamedDataFileName[] = "anonimo.dat";
inline constexpr char DataFileExtension[] = ".DAT";

// The folder of a data file without trailing separator (DataFolder).
std::string DataFolderOf(const std::string& dataPath);

// The folder of a data file with its trailing separator and no file name:
// the solution path after a data file was read ("" for a bare name).
std::string SolutionFolderOf(const std::string& dataPath);

// The paths of a new, unnamed data set in the data folder.
struct DataPaths {
  std::string dataPath;
  std::string solutionPath;
};
DataPaths NewDataSetPaths(const std::string& dataFolder);

// True when the data set still has the name of a new one ("anonimo").
bool IsUnnamedDataSet(const std::string& dataPath);

// True when a chosen name has the data file extension.
bool HasDataFileExtension(const std::string& chosen);

// The paths after "save as" under the chosen name: the data file gets the
// data extension (kept as typed when it already is one), and the solution
// follows it into the new folder and name with its own extension. A
// solution path that names no file yet stays a bare folder.
DataPaths SaveAsPaths(const std::string& chosen, const std::string& solutionPath);

}  // namespace vestrado
