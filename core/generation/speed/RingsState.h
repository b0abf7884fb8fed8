#pragma once
// The state of some rings, and of every occupancy their members name, kept
// before a search that is to be undone: afterwards it tells whether the
// undoing left them exactly as they were.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/generation/EvaluationCache.h"
#include "core/model/Model.h"

namespace vestrado {

// Calls visit(kind, index) for every entity a member names, as the
// placement and the removal use them (indices that name none included).
template <typename Visit>
void ForEachNamedEntity(const Session& s, Visit&& visit) {
  for (std::int32_t g : {s.group, s.group2}) visit(EntityKind::Group, g);
  for (std::int32_t t : {s.teacher, s.teacher2, s.chosenTeacher}) visit(EntityKind::Teacher, t);
  for (std::int32_t r : {s.room, s.room2, s.chosenRoom}) visit(EntityKind::Room, r);
}

// A ring whose members keep the rooms and teachers they name whatever its
// evaluations find: only then do the occupancies it names tell everything
// its placements and removals could have changed.
bool KeepsItsEntities(const Model& model, EvaluationCache& cache, int ring);

class RingsState {
 public:
  // Keeps the state of the rings.
  // False when a ring has members whose evaluation may choose a room or a
  // teacher: the occupancies they name then change on the way.
  bool Save(const Model& model, EvaluationCache& cache, std::span<const int> rings);
  // Whether the rings and every occupancy they named stand as kept (a free
  // cell counts as free whatever negative value marks it).
  bool Same(const Model& model) const;
  // Puts the rings and every occupancy they named back as kept.
  void Restore(Model& model) const;

 private:
  struct Member {
    int session;
    std::int32_t startSlot, chosenRoom, chosenTeacher;
    std::uint8_t flags;
  };
  std::vector<Member> members_;
  std::vector<const std::int32_t*> occupancies_;
  std::vector<std::pair<EntityKind, std::int32_t>> entities_;  // whose occupancies they are
  std::vector<std::int32_t> cells_;
  int slots_ = 0;
};

}  // namespace vestrado
