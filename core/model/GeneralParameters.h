#pragma once
// The general parameters of a timetable (days, hours per day, breaks, the
// teachers' daily limits, half-hour mode) as the parameters dialog edits
// them, and what the model must do when they change: the grids follow a
// change of shape and the day blocks follow the breaks.

#include <array>
#include <functional>

namespace vestrado {

class Model;
class UserInterface;

struct GeneralParameters {
  int Days = 5;
  int HoursPerDay = 6;
  std::array<int, 6> Breaks{};
  int MaxHoursPerDay = 5;
  int MinHoursPerDay = 2;
  bool HalfHourMode = false;
};

// The parameters in force in the model.
GeneralParameters CurrentParameters(const Model& model);

// True when no break of 0 is followed by a break above 0 (2, 4, 0, ...
// passes; 2, 0, 4, ... does not).
bool BreaksPacked(const std::array<int, 6>& breaks);

// True when a break lies past the last hour of the day.
bool BreaksBeyondDay(const std::array<int, 6>& breaks, int hoursPerDay);

// True when every value lies in its range: days 1..7, hours 1..20, breaks
// and limits 0..20.
bool ParametersInRange(const GeneralParameters& values);

enum class ParametersOutcome {
  Refused,       // nothing stored; the dialog is to be shown again
  Applied,       // stored; the days and hours are those that were in force
  ShapeChanged,  // stored, and the grids now have the new days and hours
};

// Validates and stores the values. Unpacked breaks, breaks past the hours
// per day that end in force (or a value out of its range) are refused with
// the model untouched. Otherwise the breaks, limits
// and half-hour mode are stored (the mode stays on while HalfHourUse says
// half hours are in use, and stays as it was while a solution exists); a new
// number of days or hours is refused while a solution exists, else asked for (OK/Cancel) and, when accepted, applied
// after closeFrames has closed every data and solution window (a window that
// stays open keeps the old shape). The day blocks are always recomputed.
// DataModified is raised when a stored value changed.
ParametersOutcome ApplyGeneralParameters(Model& model, UserInterface& ui, const GeneralParameters& values,
                                         const std::function<bool()>& closeFrames);

// Re-lays out every group, teacher and room availability grid and occupancy
// for newDays x newHours while model.Days and model.HoursPerDay still hold
// the old shape: a cell keeps its day and its half-hour within the day; new
// cells are free ('.', -1). Nothing happens outside 1..7 days, 1..20 hours.
void ResizeGrids(Model& model, UserInterface& ui, int newDays, int newHours);

}  // namespace vestrado
