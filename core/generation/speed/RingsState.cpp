#include "core/generation/speed/RingsState.h"

#include <algorithm>

#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"

namespace vestrado {

bool KeepsItsEntities(const Model& model, EvaluationCache& cache, int ring) {
  if (cache.RingChoosesRooms(model, ring)) return false;
  bool keeps = true;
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
  slots_ = model.SlotCount();
  for (int ring : rings) {
    if (!KeepsItsEntities(model, cache, ring)) return false;
    const bool whole = ForEachRingMember(model, ring, [&](int i) {
      const Session& s = *model.SessionAt(i);
      members_.push_back({i, s.startSlot, s.chosenRoom, s.chosenTeacher, s.flags});
      ForEachNamedEntity(s, [&](EntityKind kind, std::int32_t index) {
        const std::int32_t* cells = OccupancyCells(model, kind, index);
        // The members of a ring name mostly the same entities: the last few
        // are enough to keep the copies few (a repeated one costs only time).
        const std::size_t recent = std::min<std::size_t>(occupancies_.size(), 6);
        if (cells == nullptr || std::find(occupancies_.end() - static_cast<std::ptrdiff_t>(recent), occupancies_.end(),
                                          cells) != occupancies_.end()) {
          return;
        }
        occupancies_.push_back(cells);
        entities_.emplace_back(kind, index);
        cells_.insert(cells_.end(), cells, cells + slots_);
      });
      return true;
    });
    if (!whole) return false;
  }
  return true;
}

bool RingsState::Same(const Model& model) const {
  if (model.SlotCount() != slots_) return false;
  for (const Member& m : members_) {
    const Session& s = *model.SessionAt(m.session);
    if (s.startSlot != m.startSlot || s.chosenRoom != m.chosenRoom || s.chosenTeacher != m.chosenTeacher ||
        s.flags != m.flags) {
      return false;
    }
  }
  for (std::size_t k = 0; k < occupancies_.size(); ++k) {
    const std::int32_t* saved = cells_.data() + k * static_cast<std::size_t>(slots_);
    for (int t = 0; t < slots_; ++t) {
      const std::int32_t now = occupancies_[k][t];
      // A freed cell is free whatever negative value it holds.
      if (now != saved[t] && (now >= 0 || saved[t] >= 0)) return false;
    }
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
  ++model.OccupancyVersion;
}

}  // namespace vestrado
