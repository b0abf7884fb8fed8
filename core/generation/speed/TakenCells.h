#pragma once
// Whether a cell that a ring would take at a start slot is held already.
// At the bottom of the search only a free slot is of use: a slot with a
// session in any of its cells is passed over whatever that session is, so
// this settles most of the bottom's slots without the forecast, which reads
// each session it meets to tell a blocked slot from an occupied one.

#include <array>
#include <cstdint>

#include "core/generation/speed/SlotForecast.h"
#include "core/model/Model.h"
#include "core/model/Records.h"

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

// RingCellTaken of every start slot of the week at once, for a walk that
// asks it of slot after slot of one timetable (the bottom's walk places
// nothing until it stops): the occupancies are read once, a bit a cell,
// instead of cell by cell at every slot. It holds while no cell the shape
// reads changes from free to held or back.
class TakenStarts {
 public:
  // Reads the timetable as it stands.
  void Read(const Model& model, const RingShape& shape);
  // RingCellTaken(model, shape, startSlot) for the timetable Read saw.
  bool Taken(int startSlot) const {
    if (!bitwise_) return RingCellTaken(*model_, *shape_, startSlot);
    const auto slot = static_cast<std::uint32_t>(startSlot);  // a negative slot wraps past the week
    return slot < slots_ && ((bits_[slot / 64] >> (slot % 64)) & 1) != 0;
  }

  static constexpr int Words = (MaxSlots + 63) / 64;
  using Bits = std::array<std::uint64_t, Words>;

 private:
  Bits bits_{};
  std::uint32_t slots_ = 0;
  bool bitwise_ = false;  // a week longer than the bits: every question is read from the cells
  const Model* model_ = nullptr;
  const RingShape* shape_ = nullptr;
};

}  // namespace vestrado
