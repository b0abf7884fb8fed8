/*
 * Computes the per-teacher figures of the teacher reports from the teacher's occupancy. Each
 * figure is read from the occupancy and the model's week layout. TeacherFreeInHour tests the two
 * half-hour slots of one hour. TeacherDailyLoads sums session lengths per day, and
 * TeacherLoadCompliance compares the largest and smallest of those sums with the model's daily
 * limits. TeacherReportRow joins these with TimetableStatistics counts into nine text cells.
 */
#include "core/model/TeacherStatistics.h"

#include <algorithm>
#include <cstdio>

#include "core/base/FixedText.h"
#include "core/base/UserInterface.h"
#include "core/model/Hours.h"
#include "core/model/TimetableStatistics.h"

namespace vestrado {
namespace {

const Entity* TeacherOf(const Model& model, int teacher) {
  // Teacher indices outside 0..TeacherCount - 1 give no entity, so callers return their empty
  // results.
  if (teacher < 0 || teacher >= model.TeacherCount) return nullptr;
  return model.EntityAt(EntityKind::Teacher, teacher);
}

bool FreeCell(const Entity& entity, int slot) {
  // A slot outside the occupancy counts as free.
  return slot < 0 || slot >= static_cast<int>(entity.occupancy.size()) ||
         entity.occupancy[static_cast<std::size_t>(slot)] < 0;
}

std::string Hours(int halfHours) { return ReadableHourText(halfHours); }

}  // namespace

bool TeacherFreeInHour(const Model& model, int teacher, int day, int hour) {
  const Entity* entity = TeacherOf(model, teacher);
  if (entity == nullptr || day < 0 || day >= model.Days || hour < 0 || hour >= model.HoursPerDay) return false;
  // An hour covers two slots: with 12 slots per day, day 1 hour 3 is slots 18 and 19.
  const int slot = day * model.SlotsPerDay() + 2 * hour;
  return FreeCell(*entity, slot) && FreeCell(*entity, slot + 1);
}

std::vector<int> TeacherDailyLoads(const Model& model, int teacher) {
  std::vector<int> loads(static_cast<std::size_t>(std::max(0, model.Days)), 0);
  const Entity* entity = TeacherOf(model, teacher);
  if (entity == nullptr) return loads;
  const int step = 2 - (model.HalfHourMode != 0 ? 1 : 0);
  const int perDay = model.SlotsPerDay();
  for (int day = 0; day < model.Days; ++day) {
    for (int j = 0; j < perDay; j += step) {
      const int slot = day * perDay + j;
      if (FreeCell(*entity, slot)) continue;
      const Session* s = model.SessionAt(entity->occupancy[static_cast<std::size_t>(slot)]);
      // Sessions of type "G" are left out of the load.
      if (s == nullptr || s->type == 'G') continue;
      loads[static_cast<std::size_t>(day)] += static_cast<std::int8_t>(s->length);
    }
  }
  return loads;
}

std::string TeacherLoadCompliance(const Model& model, const UserInterface& ui, int teacher) {
  int most = 0;
  // least starts at 100, so a week with no days leaves it there and reports "Si" for the minimum.
  int least = 100;
  for (int load : TeacherDailyLoads(model, teacher)) {
    most = std::max(most, load);
    least = std::min(least, load);
  }
  const std::string yes = ui.LangText("SSi", "Si");
  const std::string no = ui.LangText("SNo", "No");
  // Both limits are hours; the loads are half-hours in either mode.
  return (most > 2 * model.MaxHoursPerDay ? no : yes) + " / " + (least < 2 * model.MinHoursPerDay ? no : yes);
}

std::vector<std::string> TeacherReportRow(const Model& model, const UserInterface& ui, int teacher) {
  std::vector<std::string> cells(9);
  const Entity* entity = TeacherOf(model, teacher);
  if (entity == nullptr) return cells;
  const TimetableCounts counts = TimetableStatistics(model, EntityKind::Teacher, teacher);
  cells[0] = std::to_string(teacher + 1);
  cells[1] = FieldText(entity->ABREV);
  cells[2] = FieldText(entity->name);
  cells[3] = Hours(counts.placed);
  cells[4] = Hours(counts.unplaced);
  cells[5] = Hours(counts.gaps);
  cells[6] = Hours(counts.permanence);
  // Whole hours of the week outside the time at school.
  cells[7] = Hours(2 * (model.Days * model.HoursPerDay - counts.permanence / 2));
  cells[8] = TeacherLoadCompliance(model, ui, teacher);
  return cells;
}

}  // namespace vestrado
