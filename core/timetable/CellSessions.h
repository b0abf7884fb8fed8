#pragma once
// The sessions of one day of a group's, teacher's or room's timetable, slot
// by slot, as the painting of a cell reads them.

#include <array>
#include <cstdint>

#include "core/model/Model.h"

namespace vestrado {

struct CellSessions {
  std::array<std::int32_t, 2 * HoursPerDayLimit> sessions{};
  int count = 0;
  // The session in half-hour `slot` of the day; -1 when free or outside the day.
  int At(int slot) const {
    if (slot < 0 || slot >= count) return -1;
    const std::int32_t s = sessions[static_cast<std::size_t>(slot)];
    return s < 0 ? -1 : s;
  }
};

// The day's sessions of the entity; all free for an entity outside the
// kind's count or without an occupancy.
CellSessions DaySessions(const Model& model, EntityKind kind, int entity, int day);

}  // namespace vestrado
