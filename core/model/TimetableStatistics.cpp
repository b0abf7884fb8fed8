/*
 * Computes the half-hour counts of one group, teacher or room timetable and the text that shows
 * them. TimetableStatistics walks the entity's occupancy day by day, splits each day into
 * stretches at the model's breaks, and sets the placed total against ClassHours.
 * ReassignedSessions scans the session list on its own, and TimetableSummaryText joins both
 * results with the language texts.
 */
#include "core/model/TimetableStatistics.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/base/UserInterface.h"

#include "core/model/ClassHours.h"
#include "core/model/Hours.h"
#include "core/model/Placement.h"

namespace vestrado {
namespace {

// Maps the kind to the number ClassHours takes: 1 group, 2 teacher, 3 room, and 0 for any other
// value.
int ClassHoursKind(EntityKind kind) {
  switch (kind) {
    case EntityKind::Group: return 1;
    case EntityKind::Teacher: return 2;
    case EntityKind::Room: return 3;
  }
  return 0;
}

}  // namespace

TimetableCounts TimetableStatistics(const Model& model, EntityKind kind, int index) {
  TimetableCounts counts;
  const Entity* entity = index < model.EntityCountOf(kind) ? model.EntityAt(kind, index) : nullptr;
  if (entity == nullptr || entity->occupancy.empty()) return counts;
  const int perDay = model.SlotsPerDay();
  // Stretch starts and ends of a day: a break b ends a stretch at half-hour
  // 2b - 1 and starts the next at 2b.
  std::vector<bool> starts(static_cast<std::size_t>(perDay), false);
  std::vector<bool> ends(static_cast<std::size_t>(perDay), false);
  if (perDay > 0) {
    starts[0] = true;
    ends[static_cast<std::size_t>(perDay - 1)] = true;
  }
  for (int b : model.Breaks) {
    // Breaks below 1, or whose half-hour 2b falls outside the day, are ignored. Example: with 12
    // half-hours per day, break 3 marks an end at 5 and a start at 6, so the day splits into 0-5
    // and 6-11.
    if (b < 1 || 2 * b >= perDay) continue;
    starts[static_cast<std::size_t>(2 * b)] = true;
    ends[static_cast<std::size_t>(2 * b - 1)] = true;
  }
  const auto size = static_cast<int>(entity->occupancy.size());
  for (int day = 0; day < model.Days; ++day) {
    // first starts past every half-hour and last before every one, so a stretch with nothing
    // occupied keeps last at -1 and adds nothing at its end.
    int first = perDay + 1;
    int last = -1;
    int n = 0;
    for (int j = 0; j < perDay; ++j) {
      if (starts[static_cast<std::size_t>(j)]) {
        first = perDay + 1;
        last = -1;
        n = 0;
      }
      const int slot = day * perDay + j;
      // A negative entry is a free half-hour; slots beyond the occupancy's length count as free
      // too.
      if (slot < size && entity->occupancy[static_cast<std::size_t>(slot)] >= 0) {
        first = std::min(first, j);
        last = std::max(last, j);
        ++n;
        ++counts.placed;
      }
      // Example: a stretch occupied at 1, 2 and 4 has first 1, last 4 and n 3, so permanence grows
      // by 4 and gaps by 1.
      if (ends[static_cast<std::size_t>(j)] && last >= 0) {
        counts.gaps += (last - first + 1) - n;
        counts.permanence += last - first + 1;
      }
    }
  }
  // More placed half-hours than class time would leave a negative remainder, so it is clamped to
  // 0.
  counts.unplaced = std::max(0, ClassHours(model, ClassHoursKind(kind), index) - counts.placed);
  return counts;
}

int ReassignedSessions(const Model& model, EntityKind kind, int index) {
  int count = 0;
  // The scan stops at the first index without a session, so sessions after it are not counted.
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr) break;
    bool holds = false;
    bool given = false;
    switch (kind) {
      case EntityKind::Teacher:
        // A teacher or room holds a session either as its fixed entity or, when the session leaves
        // that field as AnyIndex, as the chosen one; groups have no chosen form.
        holds = s->teacher == index || (s->teacher == AnyIndex && s->chosenTeacher == index);
        given = IsEntityIndex(s->teacher2);
        break;
      case EntityKind::Group:
        holds = s->group == index;
        given = IsEntityIndex(s->group2);
        break;
      case EntityKind::Room:
        holds = s->room == index || (s->room == AnyIndex && s->chosenRoom == index);
        given = IsEntityIndex(s->room2);
        break;
    }
    count += holds && given ? 1 : 0;
  }
  return count;
}

}  // namespace vestrado

namespace vestrado {

std::string TimetableSummaryText(const Model& model, const UserInterface& ui, EntityKind kind, int index) {
  const TimetableCounts counts = TimetableStatistics(model, kind, index);
  // The numbers are formatted apart from the language texts, so that a
  // translation holding "%" is shown as it is.
  const auto hours = [](int halfHours) { return ReadableHourText(halfHours); };
  std::string text = ui.LangText("SPuestas", "Puestas") + ":" + hours(counts.placed) + " " +
                     ui.LangText("SSinPoner", "Sin poner") + ":" + hours(counts.unplaced) + " ";
  if (kind == EntityKind::Teacher) {
    text += ui.LangText("SHuecos", "Huecos") + ":" + hours(counts.gaps) + " " +
            ui.LangText("SPermanencia", "Permanencia") + ":" + hours(counts.permanence) + " ";
  }
  text += ui.LangText("SReasig", "Reasig") + ":" + std::to_string(ReassignedSessions(model, kind, index)) + " ";
  return text;
}

}  // namespace vestrado
