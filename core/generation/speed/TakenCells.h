#pragma once
// Whether a cell that a ring would take at a start slot is held already.
// At the bottom of the search only a free slot is of use: a slot with a
// session in any of its cells is passed over whatever that session is, so
// this settles most of the bottom's slots without the forecast, which reads
// each session it meets to tell a blocked slot from an occupied one.

#include <cstdint>

#include "core/generation/speed/SlotForecast.h"
#include "core/model/Model.h"

namespace vestrado {

// True when a member's cell at startSlot holds a session; the members that
// would reach outside the week are left to the forecast and the evaluation,
// as the forecast leaves them.
inline bool RingCellTaken(const Model& model, const RingShape& shape, int startSlot) {
  const int slots = model.SlotCount();
  if (startSlot < 0 || startSlot >= slots) return false;
  for (const RingShape::Member& member : shape.Members()) {
    const int m = startSlot + member.shift;
    if (m < 0 || m + member.span > slots) continue;
    for (const std::int32_t* cells : member.cells) {
      if (cells == nullptr) continue;
      for (int t = m; t < m + member.span; ++t) {
        if (cells[t] >= 0) return true;
      }
    }
  }
  return false;
}

}  // namespace vestrado
