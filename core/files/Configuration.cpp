/*
 * Builds the default configuration and moves settings between a Configuration and the Model.
 * SetConfigurationDefaults resets a configuration before a file is read over it.
 * ApplyProgramConfiguration and ApplyDataConfiguration push chosen settings into the model after
 * reading, and CaptureModelSettings pulls the model's values back before a write.
 */
#include "core/files/Configuration.h"

#include "core/files/SolutionWeek.h"

namespace vestrado {

Configuration::Configuration() {
  // Member initialisers run before the body, so HoursPerDay is already 6 and each layout's last
  // hour is 6.
  SetDefaultCellLayouts(*this, HoursPerDay);
  for (int i = 0; i < SlotEntryCount; ++i) SlotEntries[i] = DefaultSlotEntry(i);
}

void SetDefaultCellLayouts(Configuration& config, int hoursPerDay) {
  for (int i = 0; i < CellLayoutCount; ++i) {
    DefaultCellLayout(config.CellLayouts[i], hoursPerDay);
    ApplyViewDefaults(config.CellLayouts[i], static_cast<CellView>(i));
  }
}

void SetConfigurationDefaults(Configuration& config, bool forProgram, std::string_view defaultDataFolder) {
  const Configuration defaults;
  // The copy is taken before config is overwritten because the kept fields are restored from it.
  Configuration kept = config;
  // Every stored setting from the defaults; the reserved bytes of the cell
  // layouts are kept, as the layouts' defaults do not set them.
  config = defaults;
  for (int i = 0; i < CellLayoutCount; ++i) {
    config.CellLayouts[i].Reserved = kept.CellLayouts[i].Reserved;
    // The run-time selected entity and session are carried over as well.
    config.CellLayouts[i].SelectedEntity = kept.CellLayouts[i].SelectedEntity;
    config.CellLayouts[i].SelectedSession = kept.CellLayouts[i].SelectedSession;
  }
  config.CurrentTemplate = kept.CurrentTemplate;
  config.CentreName = kept.CentreName;
  if (forProgram) {
    config.DataFolder = std::string(defaultDataFolder);
  } else {
    config.LanguageName = kept.LanguageName;
    config.DataFolder = kept.DataFolder;
  }
}

void ApplyProgramConfiguration(const Configuration& config, Model& model) {
  model.AutoReorganise = config.AutoReorganise;
  model.DataFolder = config.DataFolder;
}

void ApplyDataConfiguration(const Configuration& config, Model& model) {
  model.AutoReorganise = config.AutoReorganise;
  model.EarlierWeek = config.EarlierWeek;
  // The configuration is written with every save of the data: a week of its
  // own is one the data file had then.
  const SolutionWeek written{config.Days, config.HoursPerDay, model.HalfHourMode != 0};
  const bool plausible = written.days >= 1 && written.days <= DaysLimit && written.hoursPerDay >= 1 &&
                         written.hoursPerDay <= HoursPerDayLimit;
  // Only a data set with no earlier week recorded takes one. The stored days and hours must also
  // be within the model's limits and describe slots different from the model's current week.
  if (!model.EarlierWeek.Recorded() && plausible && !written.SameSlots(WeekOf(model))) {
    model.EarlierWeek = written;
  }
}

void CaptureModelSettings(const Model& model, Configuration& config) {
  config.Days = model.Days;
  config.HoursPerDay = model.HoursPerDay;
  for (int i = 0; i < 6; ++i) config.Breaks[i] = model.Breaks[i];
  config.MaxHoursPerDay = model.MaxHoursPerDay;
  config.MinHoursPerDay = model.MinHoursPerDay;
  config.AutoReorganise = model.AutoReorganise;
  config.DataFolder = model.DataFolder;
  config.EarlierWeek = model.EarlierWeek;
}

}  // namespace vestrado
