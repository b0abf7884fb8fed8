/*
 * Saves the placement fields of the given rings' members and a copy of every occupancy row they
 * name, then tells whether a model still matches that state or writes the state back into it. Save
 * has to run first: Same and Restore read the rows at k * slots_ in cells_, in the order the
 * occupancies and entities were listed.
 */
#include "core/generation/speed/RingsState.h"

#include <algorithm>

#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"

namespace vestrado {

// Every cell is read (the rows mostly are the same), so that the loop
// becomes vector instructions.
__attribute__((target_clones("avx2", "default")))
bool SameCells(const std::int32_t* now, const std::int32_t* saved, int slots) {
  std::int32_t differs = 0;
  // Every negative value is read as -1, so a row still counts as the same where one free mark
  // stands for another (now -3, saved -1: both become -1 and differ by 0).
  for (int t = 0; t < slots; ++t) differs |= std::max(now[t], -1) ^ std::max(saved[t], -1);
  return differs == 0;
}

bool KeepsItsEntities(const Model& model, EvaluationCache& cache, int ring) {
  if (cache.RingChoosesRooms(model, ring)) return false;
  bool keeps = true;
  // The walk stops at the first member that neither is a filler nor has no chosen room with a
  // teacher other than AnyIndex, and then keeps is false.
  const bool whole = ForEachRingMember(model, ring, [&](int i) {
    const Session& s = *model.SessionAt(i);
    keeps = IsFiller(s) || (s.chosenRoom == NoneIndex && s.teacher != AnyIndex);
    return keeps;
  });
  return whole && keeps;
}

bool RingsState::Save(const Model& model, EvaluationCache& cache, std::span<const int> rings) {
  members_.clear();
  occupancies_.clear();
  entities_.clear();
  cells_.clear();
  named_.Clear();
  slots_ = model.SlotCount();
  for (int ring : rings) {
    // A ring whose members may change their entities cannot be restored from these rows, so the
    // whole save is refused.
    if (!KeepsItsEntities(model, cache, ring)) return false;
    const bool whole = ForEachRingMember(model, ring, [&](int i) {
      const Session& s = *model.SessionAt(i);
      members_.push_back({i, s.startSlot, s.chosenRoom, s.chosenTeacher, s.flags});
      // The members of some rings name mostly the same entities: each
      // occupancy is kept once.
      ForEachNamedEntity(s, [&](EntityKind kind, std::int32_t index) {
        named_.Add(kind, index, model.EntityCountOf(kind));
      });
      return true;
    });
    if (!whole) return false;
  }
  for (const auto& [kind, index] : named_.list) {
    const std::int32_t* cells = OccupancyCells(model, kind, index);
    // A kind with no occupancy is skipped, so occupancies_, entities_ and the rows in cells_ stay
    // aligned by k.
    if (cells == nullptr) continue;
    occupancies_.push_back(cells);
    entities_.emplace_back(kind, index);
    cells_.insert(cells_.end(), cells, cells + slots_);
  }
  return true;
}

bool RingsState::Same(const Model& model) const {
  // With another slot count the saved rows no longer line up with the model's cells.
  if (model.SlotCount() != slots_) return false;
  for (const Member& m : members_) {
    const Session& s = *model.SessionAt(m.session);
    if (s.startSlot != m.startSlot || s.chosenRoom != m.chosenRoom || s.chosenTeacher != m.chosenTeacher ||
        s.flags != m.flags) {
      return false;
    }
  }
  for (std::size_t k = 0; k < occupancies_.size(); ++k) {
    if (!SameCells(occupancies_[k], cells_.data() + k * static_cast<std::size_t>(slots_), slots_)) return false;
  }
  return true;
}

void RingsState::Restore(Model& model) const {
  if (model.SlotCount() != slots_) return;
  for (const Member& m : members_) {
    Session& s = *model.SessionAt(m.session);
    s.startSlot = m.startSlot;
    s.chosenRoom = m.chosenRoom;
    s.chosenTeacher = m.chosenTeacher;
    s.flags = m.flags;
  }
  for (std::size_t k = 0; k < entities_.size(); ++k) {
    std::int32_t* cells = OccupancyCells(model, entities_[k].first, entities_[k].second);
    if (cells != nullptr) std::copy_n(cells_.data() + k * static_cast<std::size_t>(slots_), slots_, cells);
  }
  // The new version keeps any answer read under the old occupancies from being taken as current.
  ++model.OccupancyVersion;
}

}  // namespace vestrado
