/*
 * Builds the paths used by the data commands on top of the base path helpers: a data file's
 * folder, the solution folder with a trailing separator, the paths of a new unnamed data set, and
 * the paths after "save as". Both '/' and '\\' count as separators.
 */
#include "core/files/DataFilePaths.h"

#include "core/base/Paths.h"

namespace vestrado {
namespace {

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::string WithSeparator(const std::string& folder) {
  // An empty folder stays empty, so a bare file name results; "data" becomes "data/", and "data/"
  // is kept as it is.
  if (folder.empty() || EndsWithSeparator(folder)) return folder;
  return folder + "/";
}

}  // namespace

std::string DataFolderOf(const std::string& dataPath) { return FolderOf(dataPath); }

std::string SolutionFolderOf(const std::string& dataPath) { return WithSeparator(FolderOf(dataPath)); }

DataPaths NewDataSetPaths(const std::string& dataFolder) {
  return {WithSeparator(dataFolder) + UnnamedDataFileName, WithSeparator(dataFolder)};
}

bool IsUnnamedDataSet(const std::string& dataPath) {
  // Compared without regard to case, so any spelling of the unnamed base name counts as a new data
  // set.
  return SameNameNoCase(BaseNameOf(dataPath), "ANONIMO");
}

bool HasDataFileExtension(const std::string& chosen) {
  return SameNameNoCase(ExtensionOf(chosen), DataFileExtension);
}

DataPaths SaveAsPaths(const std::string& chosen, const std::string& solutionPath) {
  DataPaths paths;
  paths.dataPath = HasDataFileExtension(chosen) ? chosen : ChangeExtension(chosen, DataFileExtension);
  // An empty solution path or one ending in a separator names no file, so the solution goes to the
  // folder of the new data file; otherwise it takes the data file's path with the old solution's
  // extension, e.g. "x/plan" with "old/a.SOL" gives "x/plan.DAT" and "x/plan.SOL".
  if (solutionPath.empty() || EndsWithSeparator(solutionPath)) {
    paths.solutionPath = SolutionFolderOf(paths.dataPath);
  } else {
    paths.solutionPath = ChangeExtension(paths.dataPath, ExtensionOf(solutionPath));
  }
  return paths;
}

}  // namespace vestrado
