#pragma once
// The workers' copies of the timetable: the timetable as a batch of slots
// began, taken on the search's thread and put to every worker's model; and
// what the workers compare and put back of it, ring by ring.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/generation/SessionGeometry.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/speed/RingsState.h"
#include "core/model/Model.h"

namespace vestrado {

// A model whose large arrays are lent out while copies of it are made for
// the workers; they go back to it when this goes. Nothing may write the
// model meanwhile: then several threads may copy it at once.
class LentModel {
 public:
  explicit LentModel(Model& model);
  ~LentModel();
  LentModel(const LentModel&) = delete;
  LentModel& operator=(const LentModel&) = delete;
  // A copy for a worker: the record arrays only as far as they are in use
  // (they are allocated for the largest school), without the free texts, the
  // combinations and the connections' grids, which the search's workers
  // never read.
  void CopyInUse(Model& to) const;

 private:
  void Swap();
  Model& model_;
  std::vector<Session> sessions_;
  std::vector<Assignment> assignments_;
  std::vector<AssignmentKey> keys_;
  std::vector<FreeText> freeTexts_;
  std::vector<PlacementCombination> combinations_;
  std::vector<Connection> connections_;
};

// Where a session stands, with what the search changes of it.
struct Standing {
  std::int32_t startSlot;
  std::int32_t chosenRoom;
  std::int32_t chosenTeacher;
  std::uint8_t flags;
  bool operator==(const Standing&) const = default;
};
// The standing of a session.
inline Standing StandingOf(const Session& s) { return {s.startSlot, s.chosenRoom, s.chosenTeacher, s.flags}; }

// Calls visit(index, session) for every member of the rings and lists,
// once each, the entities with an occupancy that they name. False when a
// ring may choose its rooms or teachers, is broken, or visit returns false.
template <typename Visit>
bool MembersAndEntities(const Model& model, EvaluationCache& cache, std::span<const int> rings, EntitySet& entities,
                        Visit&& visit) {
  entities.Clear();
  for (int r : rings) {
    if (!KeepsItsEntities(model, cache, r)) return false;
    bool going = true;
    const bool whole = ForEachRingMember(model, r, [&](int i) {
      const Session& s = *model.SessionAt(i);
      going = visit(i, s);
      // Indices that name no occupancy (none, any) are left out.
      ForEachNamedEntity(s, [&](EntityKind kind, std::int32_t index) {
        if (OccupancyCells(model, kind, index) != nullptr) entities.Add(kind, index, model.EntityCountOf(kind));
      });
      return going;
    });
    if (!whole || !going) return false;
  }
  return true;
}

// Puts a session to a standing.
inline void SetStanding(Session& s, const Standing& to) {
  s.startSlot = to.startSlot;
  s.chosenRoom = to.chosenRoom;
  s.chosenTeacher = to.chosenTeacher;
  s.flags = to.flags;
}

// The timetable as a batch began: every session's standing and every
// occupancy. The search's thread copies it from its model as it starts
// the batch, before any worker reads it; every worker puts its own model
// to it.
struct TimetableCopy {
  int lastSession = -1;
  int slots = 0;
  std::array<int, 3> entityCount{};
  std::uint64_t epoch = ~std::uint64_t{0};  // the run's model it was copied from
  std::uint64_t wholeBatch = 0;             // the batch it was last copied whole at
  std::vector<Standing> sessions;
  std::vector<std::uint64_t> sessionBatch;  // the batch each session last changed at
  std::vector<std::int32_t> cells;          // groups, teachers, rooms, each entity slots cells
  std::vector<std::uint64_t> rowBatch;      // the batch each entity's cells last changed at
  const std::int32_t* Cells(EntityKind kind, int index) const;
};

// Whether the model holds the copy's standing of every member of the
// rings, and the copy's cells in every occupancy they name.
bool MatchesCopy(const TimetableCopy& copy, const Model& model, EvaluationCache& cache, std::span<const int> rings,
                 EntitySet& entities);
// Puts the sessions of the rings, and every occupancy they name, back as copied.
void Restore(const TimetableCopy& copy, Model& model, std::span<const int> rings, EntitySet& scratch);

}  // namespace vestrado
