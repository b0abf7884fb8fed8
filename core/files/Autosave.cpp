#include "core/files/Autosave.h"

#include <vector>

#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"

namespace vestrado {
namespace {

// The session flags that the solution writer clears in memory (the marks of
// the last run) stay for a copy: the frames still show them.
std::vector<std::uint8_t> SessionFlags(const Model& model) {
  std::vector<std::uint8_t> flags;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr) break;
    flags.push_back(s->flags);
  }
  return flags;
}

void RestoreSessionFlags(Model& model, const std::vector<std::uint8_t>& flags) {
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (Session* s = model.SessionAt(static_cast<int>(i))) s->flags = flags[i];
  }
}

}  // namespace

AutosaveClock MakeAutosaveClock(std::int64_t now) { return {now, now}; }

AutosavePaths AutosaveFilePaths(const std::filesystem::path& folder, std::string_view backupName) {
  std::string name(backupName);
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.empty() || name == "." || name == "..") name = DefaultBackupName;
  return {(folder / (name + ".DAT")).string(), (folder / (name + ".R00")).string()};
}

AutosaveResult AutosaveTick(AutosaveClock& clock, Model& model, UserInterface& ui, const AutosaveSettings& settings,
                            std::int64_t now, const AutosaveWriters& writers) {
  if (now == clock.LastTick) return AutosaveResult::SameSecond;
  clock.LastTick = now;
  if (!model.DataLoaded) return AutosaveResult::NoData;
  if (static_cast<double>(now - clock.LastSave) <= settings.intervalMinutes * 60.0) return AutosaveResult::NotDue;
  clock.LastSave = now;

  const AutosavePaths paths = AutosaveFilePaths(settings.folder, settings.backupName);
  const bool dataModified = model.DataModified;
  const bool solutionModified = model.SolutionModified;
  bool written = writers.data ? writers.data(model, paths.data) : WriteDataFile(model, ui, paths.data);
  if (model.SolutionExists) {
    const std::vector<std::uint8_t> flags = SessionFlags(model);
    const bool solution =
        writers.solution ? writers.solution(model, paths.solution) : WriteSolutionFile(model, ui, paths.solution);
    RestoreSessionFlags(model, flags);
    written = solution && written;
  }
  model.DataModified = dataModified;
  model.SolutionModified = solutionModified;
  return written ? AutosaveResult::Saved : AutosaveResult::Failed;
}

}  // namespace vestrado
