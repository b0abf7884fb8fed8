#pragma once
// The program's settings: one plain value owned by the application and
// passed explicitly. The program configuration ("VESTRADO.CFG" in the program
// folder) and the data configuration beside each data file both hold all of
// them (see ConfigFile.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/ConfigRecords.h"
#include "core/model/Model.h"

namespace vestrado {

// The fonts of one cell layout: the font of the other texts of the view and
// the fonts of its ten elements.
struct CellLayoutFontSet {
  FontRecord ViewFont;
  std::array<FontRecord, CellElementCount> ElementFonts;
};

// Left, top, right, bottom of a window.
struct WindowBounds {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const WindowBounds&) const = default;
};

// Window states as stored: 0 normal, 1 maximized, 2 minimized.
enum : int { WindowNormal = 0, WindowMaximized = 1, WindowMinimized = 2 };

// The weights of the generation, in the order of the weights table.
struct ConfiguredWeights {
  int Huecos = 50;
  int Prohib = 20;
  int Prefer = 10;
  int Ponder = 5;
  int Alter = 50;
  bool operator==(const ConfiguredWeights&) const = default;
};

struct Configuration {
  // In the order of CellView: group, all groups, teacher, all teachers, room, all rooms.
  std::array<CellLayout, CellLayoutCount> CellLayouts;
  std::array<CellLayoutFontSet, CellLayoutCount> CellLayoutFonts;

  std::string BackupName = "RESPALDO";  // at most 255 characters are stored
  double AutosaveInterval = 10;         // minutes, 1 to 100000

  // The model parameters as they stood when the file was written. They are
  // a record only: the model takes its parameters from the data file and
  // from AllocateModel, never from here.
  int Days = 5;
  int HoursPerDay = 6;
  std::array<int, 6> Breaks{};
  int MaxHoursPerDay = 5;
  int MinHoursPerDay = 2;
  // The data set's week before its first change of week (Model::EarlierWeek),
  // in two of the bytes after the magic that the layout leaves free; a data
  // configuration only.
  SolutionWeek EarlierWeek;

  std::string DataFolder;  // initial folder of the data and solution dialogs (80)
  // Timetable, teacher, group and room titles (20 each).
  std::array<std::string, 4> PrintTitles{"HORARIO", "PROFESOR", "GRUPO", "AULA"};
  std::string LanguageName = "Castellano";  // 40
  std::string CurrentTemplate;              // 40
  std::array<std::string, 7> DayNames{"LUNES",   "MARTES", "MIERCOLES", "JUEVES",
                                      "VIERNES", "SABADO", "DOMINGO"};  // 20 each
  std::array<SlotEntry, SlotEntryCount> SlotEntries;
  FontRecord DataFont;
  bool AutoReorganise = true;

  WindowBounds DataFrameBounds{20, 20, 800, 500};
  WindowBounds SolutionFrameBounds{10, 10, 800, 500};
  WindowBounds PreferenceWindowBounds{0, 0, 0, 0};
  int DataFrameState = WindowMaximized;
  int SolutionFrameState = WindowMaximized;
  // SplitNomAsg, SplitProfes, SplitGrupos, SplitAulas, SplitAsig, SplitConex.
  std::array<int, 6> DataFrameSplitters{450, 630, 630, 630, 666, 630};
  int ReservedSetting = 0;
  std::array<int, 2> TemplateSplitters{450, 540};
  ConfiguredWeights GenerationWeights;

  // The school's name for the about box and the report headers. The stored
  // layout has no room for it, so the configuration files do not keep it.
  std::string CentreName;

  Configuration();
};

// Sets every stored setting to its default except those that a data
// configuration never changes: with forProgram false, LanguageName and
// DataFolder keep their values (a data configuration neither picks the
// language nor moves the dialogs' folder away from the data just opened).
// CurrentTemplate and CentreName are never reset.
void SetConfigurationDefaults(Configuration& config, bool forProgram, std::string_view defaultDataFolder);

// The cell layouts of the six views with their defaults.
void SetDefaultCellLayouts(Configuration& config, int hoursPerDay);

// After AllocateModel at start-up: what the program configuration gives the
// model (the automatic reorganisation flag and the data folder). Days, hours,
// breaks and teacher limits stay those of AllocateModel.
void ApplyProgramConfiguration(const Configuration& config, Model& model);

// After a data file and its configuration were read: the automatic
// reorganisation flag and the week the data set had before (the recorded
// earlier week, else the week the configuration was written for when it
// differs from the data file's). The data file's header alone decides the days, hours,
// breaks and teacher limits, so the model's grids keep their size.
void ApplyDataConfiguration(const Configuration& config, Model& model);

// Before a configuration is written: the model's parameters, flag and data
// folder into the configuration.
void CaptureModelSettings(const Model& model, Configuration& config);

}  // namespace vestrado
