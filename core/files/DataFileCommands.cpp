/*
 * Carries out the model side of the new, open, save and save as commands. OpenDataFile and
 * SaveDataAs set the model's paths first, because the read and the write are called with an empty
 * path and so use DataPath. When that call fails, they put the old paths back.
 */
#include "core/files/DataFileCommands.h"

#include "core/base/SafeFormat.h"
#include "core/files/DataFilePaths.h"

namespace vestrado {

std::string DataSaveQuestion(const UserInterface& ui, const std::string& dataFileBaseName) {
  // The fallback serves both as LangText's default and as the format SafeFormat is given beside
  // the translated one.
  static constexpr char fallback[] = "Archivo actual (%s) han sido modificado. \xBFSalvar?";
  return SafeFormat(ui.LangText("SArchivActModif", fallback), fallback, {dataFileBaseName});
}

// The paths are set first, then the grids are freed and the model reset, and only then are the
// flags set: a loaded, unmodified set with no solution and half-hour mode off.
void StartNewDataSet(Model& m) {
  const DataPaths paths = NewDataSetPaths(m.DataFolder);
  m.DataPath = paths.dataPath;
  m.SolutionPath = paths.solutionPath;
  m.ErrorsPresent = false;
  FreeGrids(m);
  ResetModel(m);
  ClearSessions(m, true);
  m.HalfHourMode = 0;
  m.DataLoaded = true;
  m.EarlierWeek = {};
  m.SolutionExists = m.SolutionModified = m.SessionsUpToDate = m.DataModified = false;
}

std::string NewDataSetMessage(const UserInterface& ui) {
  return ui.LangText("SHabilDatos",
                     "Se ha habilitado espacio para un nuevo conjunto de datos. Su nombre es 'ANONIMO.DAT'");
}

namespace {

bool HasExtensionOrSays(UserInterface& ui, const std::string& chosen) {
  if (HasDataFileExtension(chosen)) return true;
  ui.Message(ui.LangText("SExtension", "La extensi\xF3n debe ser ") + " 'DAT'", Caption::Attention, Buttons::Ok);
  return false;
}

}  // namespace

bool DataFileChoiceFits(const Model& m, UserInterface& ui, const std::string& chosen) {
  return HasExtensionOrSays(ui, chosen) && CheckDataFile(m, ui, chosen);
}

bool OpenDataFile(Model& m, UserInterface& ui, const std::string& chosen, DataFileReadResult* result) {
  if (!HasExtensionOrSays(ui, chosen)) return false;
  const std::string before = m.DataPath;
  m.DataPath = chosen;
  // The empty path makes ReadDataFile read DataPath, which is why DataPath is set just above.
  if (ReadDataFile(m, ui, {}, result)) return true;
  // A refused file leaves the data set in memory as it was (or none): it
  // keeps its own name, so that no later save writes it over the file chosen.
  m.DataPath = before;
  return false;
}

DataSaveOutcome SaveData(Model& m, UserInterface& ui) {
  if (!m.DataLoaded) return DataSaveOutcome::NothingLoaded;
  // The unloaded case is checked first, so a missing data set is never reported as one needing a
  // name.
  if (IsUnnamedDataSet(m.DataPath)) return DataSaveOutcome::NeedsName;
  return WriteDataFile(m, ui) ? DataSaveOutcome::Written : DataSaveOutcome::Failed;
}

DataSaveOutcome SaveDataAs(Model& m, UserInterface& ui, const std::string& chosen) {
  if (!m.DataLoaded) return DataSaveOutcome::NothingLoaded;
  const DataPaths paths = SaveAsPaths(chosen, m.SolutionPath);
  const DataPaths before{m.DataPath, m.SolutionPath};
  m.DataPath = paths.dataPath;
  m.SolutionPath = paths.solutionPath;
  if (WriteDataFile(m, ui)) return DataSaveOutcome::Written;
  m.DataPath = before.dataPath;
  m.SolutionPath = before.solutionPath;
  return DataSaveOutcome::Failed;
}

}  // namespace vestrado
