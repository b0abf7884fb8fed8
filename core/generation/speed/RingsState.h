#pragma once
// The state of some rings, and of every occupancy their members name, kept
// before a search that is to be undone: afterwards it tells whether the
// undoing left them exactly as they were.

#include <algorithm>
#include <array>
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

// Groups, teachers and rooms in that order (a timetable copy's order too).
inline std::size_t KindIndex(EntityKind kind) {
  return kind == EntityKind::Group ? 0 : kind == EntityKind::Teacher ? 1 : 2;
}

// Entities listed once each: marked with the listing's stamp by kind and
// index (members of a few rings name the same ones again and again).
struct EntitySet {
  std::vector<std::pair<EntityKind, std::int32_t>> list;
  std::array<std::vector<std::uint32_t>, 3> marks;
  std::uint32_t stamp = 0;
  void Clear() {
    list.clear();
    if (++stamp == 0) {
      for (auto& m : marks) std::fill(m.begin(), m.end(), 0);
      stamp = 1;
    }
  }
  // Lists the entity unless listed already; count: the entities of its kind.
  void Add(EntityKind kind, std::int32_t index, int count) {
    std::vector<std::uint32_t>& m = marks[KindIndex(kind)];
    if (index < 0 || index >= count) return;
    if (m.size() < static_cast<std::size_t>(count)) m.resize(static_cast<std::size_t>(count), 0);
    std::uint32_t& mark = m[static_cast<std::size_t>(index)];
    if (mark == stamp) return;
    mark = stamp;
    list.emplace_back(kind, index);
  }
};

// A ring whose members keep the rooms and teachers they name whatever its
// evaluations find: only then do the occupancies it names tell everything
// its placements and removals could have changed.
bool KeepsItsEntities(const Model& model, EvaluationCache& cache, int ring);

// Whether two rows of cells hold the same, a free cell counting as free
// whatever negative value marks it.
bool SameCells(const std::int32_t* now, const std::int32_t* saved, int slots);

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
  EntitySet named_;  // the entities the members name, each once
  std::vector<std::int32_t> cells_;
  int slots_ = 0;
};

}  // namespace vestrado
