#include "core/model/GeneralParameters.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "core/base/UserInterface.h"
#include "core/model/DayBlocks.h"
#include "core/model/Model.h"

namespace vestrado {
namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

void Refuse(UserInterface& ui, const char* key, const char* fallback) {
  ui.Message(ui.LangText(key, fallback), Caption::Attention, Buttons::Ok);
}

// Cells of one grid moved from the old shape to the new one through a
// scratch of the largest shape; cells outside the old shape become free.
template <typename Cell>
void Relayout(std::vector<Cell>& grid, Cell freeCell, int oldDays, int oldHours, int newDays, int newHours) {
  std::array<Cell, MaxSlots> scratch;
  scratch.fill(freeCell);
  const int oldPerDay = oldHours * 2;
  const int newPerDay = newHours * 2;
  for (int d = 0; d < newDays; ++d) {
    for (int j = 0; j < newPerDay; ++j) {
      const std::size_t from = static_cast<std::size_t>(d * oldPerDay + j);
      if (d < oldDays && j < oldPerDay && from < grid.size()) {
        scratch[static_cast<std::size_t>(d * newPerDay + j)] = grid[from];
      }
    }
  }
  // The grids keep room for the largest week, so the cells are rewritten in place.
  if (grid.size() < scratch.size()) grid.resize(scratch.size(), freeCell);
  std::copy(scratch.begin(), scratch.end(), grid.begin());
}

void RefuseBreaksBeyondDay(UserInterface& ui) {
  Refuse(ui, "SCortesFueraDia", "Los cortes no pueden pasar del n\xBA de horas por d\xED" "a");
}

}  // namespace

bool BreaksBeyondDay(const std::array<int, 6>& breaks, int hoursPerDay) {
  return std::any_of(breaks.begin(), breaks.end(), [hoursPerDay](int b) { return b > hoursPerDay; });
}

GeneralParameters CurrentParameters(const Model& model) {
  GeneralParameters values;
  values.Days = model.Days;
  values.HoursPerDay = model.HoursPerDay;
  for (std::size_t i = 0; i < values.Breaks.size(); ++i) values.Breaks[i] = model.Breaks[i];
  values.MaxHoursPerDay = model.MaxHoursPerDay;
  values.MinHoursPerDay = model.MinHoursPerDay;
  values.HalfHourMode = model.HalfHourMode != 0;
  return values;
}

bool BreaksPacked(const std::array<int, 6>& breaks) {
  bool emptySeen = false;
  for (int b : breaks) {
    if (b <= 0) {
      emptySeen = true;
    } else if (emptySeen) {
      return false;
    }
  }
  return true;
}

bool ParametersInRange(const GeneralParameters& values) {
  if (!InRange(values.Days, 1, DaysLimit) || !InRange(values.HoursPerDay, 1, HoursPerDayLimit)) return false;
  for (int b : values.Breaks) {
    if (!InRange(b, 0, HoursPerDayLimit)) return false;
  }
  return InRange(values.MaxHoursPerDay, 0, HoursPerDayLimit) && InRange(values.MinHoursPerDay, 0, HoursPerDayLimit);
}

ParametersOutcome ApplyGeneralParameters(Model& model, UserInterface& ui, const GeneralParameters& values,
                                         const std::function<bool()>& closeFrames) {
  if (!ParametersInRange(values)) return ParametersOutcome::Refused;
  if (!BreaksPacked(values.Breaks)) {
    Refuse(ui, "SCortesAcumulados", "Los cortes deben estar acumulados a la izquierda");
    return ParametersOutcome::Refused;
  }
  // A break past the end of the day could not be saved: the data file
  // keeps every break within the hours per day.
  if (BreaksBeyondDay(values.Breaks, values.HoursPerDay)) {
    RefuseBreaksBeyondDay(ui);
    return ParametersOutcome::Refused;
  }
  const GeneralParameters before = CurrentParameters(model);

  for (std::size_t i = 0; i < values.Breaks.size(); ++i) model.Breaks[i] = values.Breaks[i];
  model.MaxHoursPerDay = values.MaxHoursPerDay;
  model.MinHoursPerDay = values.MinHoursPerDay;
  model.HalfHourMode = values.HalfHourMode ? 1 : 0;
  if (values.HalfHourMode != before.HalfHourMode && model.SolutionExists) {
    // The placed rings of several parts would read as other cells.
    Refuse(ui, "SNoPosibleMediasHoras",
           "No se puede cambiar la opci\xF3n de medias horas\n porque se estropear\xED" "a la soluci\xF3n cargada.");
    model.HalfHourMode = before.HalfHourMode ? 1 : 0;
  } else if (!values.HalfHourMode) {
    switch (HalfHourUse(model)) {
      case 1:
        Refuse(ui, "SAsigMediasHoras",
               "Se ha encontrado alguna asignatura que utiliza medias horas.\n No se puede cambiar esta opci\xF3n.");
        model.HalfHourMode = 1;
        break;
      case 2:
        Refuse(ui, "SSesEnMedio",
               "Se han encontrado sesiones puestas en medias horas.\n No se puede cambiar esta opci\xF3n.");
        model.HalfHourMode = 1;
        break;
      case 3:
        Refuse(ui, "STextEnMedio",
               "Se ha encontrado textos libres puestos en medias horas.\n No se puede cambiar esta opci\xF3n.");
        model.HalfHourMode = 1;
        break;
      default: break;
    }
  }

  ParametersOutcome outcome = ParametersOutcome::Applied;
  const bool shapeChange = values.Days != model.Days || values.HoursPerDay != model.HoursPerDay;
  const bool halfHourChange = (model.HalfHourMode != 0) != before.HalfHourMode;
  if (shapeChange && model.SolutionExists) {
    Refuse(ui, "SNoPosibleCambiar",
           "No se pueden cambiar el n\xBA de dias ni el n\xBA de horas\n porque se estropear\xED" "a la soluci\xF3n "
           "cargada.");
  } else if (shapeChange || halfHourChange) {
    // Saved solutions record their week and are read onto the new one; the
    // user is told so before the week changes.
    const std::string question = ui.LangText(
        "SCambiarDiasHoras",
        "Las soluciones salvadas de este horario se leer\xE1n en la semana nueva: cada sesi\xF3n conserva su "
        "d\xED" "a y su hora, y las que ya no quepan quedan sin colocar.\n \xBF" "Continuar?");
    // The windows show the old shape: they are closed first, and one that
    // stays open keeps the shape as it is.
    const bool agreed = ui.Ask(question, Caption::Attention, Buttons::OkCancel) == Answer::Ok &&
                        (!shapeChange || !closeFrames || closeFrames());
    if (agreed && shapeChange) {
      ResizeGrids(model, ui, values.Days, values.HoursPerDay);
      model.Days = values.Days;
      model.HoursPerDay = values.HoursPerDay;
      outcome = ParametersOutcome::ShapeChanged;
    } else if (!agreed) {
      model.HalfHourMode = before.HalfHourMode ? 1 : 0;
    }
  }
  // The days and hours stayed as they were (refused or cancelled) and the
  // breaks typed for the new day do not fit the old one: nothing is kept.
  if (BreaksBeyondDay(values.Breaks, model.HoursPerDay)) {
    for (std::size_t i = 0; i < before.Breaks.size(); ++i) model.Breaks[i] = before.Breaks[i];
    model.MaxHoursPerDay = before.MaxHoursPerDay;
    model.MinHoursPerDay = before.MinHoursPerDay;
    model.HalfHourMode = before.HalfHourMode ? 1 : 0;
    ComputeDayBlocks(model);
    RefuseBreaksBeyondDay(ui);
    return ParametersOutcome::Refused;
  }
  ComputeDayBlocks(model);

  // Every one of these values is kept in the data file: a change not marked
  // would be lost without the save question.
  const GeneralParameters after = CurrentParameters(model);
  // Solutions that do not record their week were made for the week before
  // the first change: it is kept for them.
  const SolutionWeek weekBefore{before.Days, before.HoursPerDay, before.HalfHourMode};
  const SolutionWeek weekAfter{after.Days, after.HoursPerDay, after.HalfHourMode};
  if (!model.EarlierWeek.Recorded() && !(weekBefore == weekAfter)) model.EarlierWeek = weekBefore;
  if (after.Days != before.Days || after.HoursPerDay != before.HoursPerDay || after.Breaks != before.Breaks ||
      after.MaxHoursPerDay != before.MaxHoursPerDay || after.MinHoursPerDay != before.MinHoursPerDay ||
      after.HalfHourMode != before.HalfHourMode) {
    model.DataModified = true;
  }
  return outcome;
}

void ResizeGrids(Model& model, UserInterface& ui, int newDays, int newHours) {
  if (!InRange(newDays, 1, DaysLimit) || !InRange(newHours, 1, HoursPerDayLimit)) return;
  const std::string failure = ui.LangText("SMemInsufRedim", "Memoria insuficiente en Redimensiona ");
  const EntityKind kinds[] = {EntityKind::Group, EntityKind::Teacher, EntityKind::Room};
  for (int k = 0; k < 3; ++k) {
    const EntityKind kind = kinds[k];
    for (int i = 0; i < model.EntityCountOf(kind); ++i) {
      Entity* entity = model.EntityAt(kind, i);
      if (entity == nullptr) continue;
      // A grid that cannot be given its room is reported with its place
      // code and left as it was; the other grids go on.
      try {
        Relayout<char>(entity->grid, '.', model.Days, model.HoursPerDay, newDays, newHours);
      } catch (const std::bad_alloc&) {
        ui.Message(failure + " " + std::to_string(2 * k + 1), Caption::Attention, Buttons::Ok);
      }
      try {
        Relayout<std::int32_t>(entity->occupancy, -1, model.Days, model.HoursPerDay, newDays, newHours);
      } catch (const std::bad_alloc&) {
        ui.Message(failure + " " + std::to_string(2 * k + 2), Caption::Attention, Buttons::Ok);
      }
    }
  }
}

}  // namespace vestrado
