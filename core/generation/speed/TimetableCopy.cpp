#include "core/generation/speed/TimetableCopy.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vestrado {

LentModel::LentModel(Model& model) : model_(model) { Swap(); }

LentModel::~LentModel() { Swap(); }

void LentModel::Swap() {
  sessions_.swap(model_.Sessions);
  assignments_.swap(model_.Assignments);
  keys_.swap(model_.AssignmentKeys);
  freeTexts_.swap(model_.FreeTexts);
  combinations_.swap(model_.Combinations);
  connections_.swap(model_.Connections);
}

void LentModel::CopyInUse(Model& to) const {
  const Model& from = model_;
  // The changes of a model's occupancies other than the placement functions'
  // only grow in number, so that what was read under an earlier count (see
  // OccupancyPlacements) is never taken for the copy's.
  const std::uint64_t othersBefore = to.OccupancyVersion - to.OccupancyPlacements;
  to = from;
  const std::uint64_t othersFrom = from.OccupancyVersion - from.OccupancyPlacements;
  to.OccupancyPlacements = to.OccupancyVersion - (std::max(othersBefore, othersFrom) + 1);
  const auto used = [](const auto& all, int count) {
    const std::size_t n = std::min(all.size(), static_cast<std::size_t>(std::max(count, 0) + Model::SpareRecords));
    return std::vector(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
  };
  to.Sessions = used(sessions_, from.LastSession + 1);
  to.Assignments = used(assignments_, from.AssignmentCount);
  to.AssignmentKeys = used(keys_, from.AssignmentCount);
  // Assigned from the lent (empty) arrays, a copy would keep what it held.
  std::vector<PlacementCombination>().swap(to.Combinations);
  std::vector<FreeText>().swap(to.FreeTexts);
  std::vector<Connection>().swap(to.Connections);
  // The occupancies are kept for the largest week; the search reads only the
  // school's own week of them.
  const auto week = static_cast<std::size_t>(std::max(to.SlotCount(), 0));
  for (const EntityKind kind : {EntityKind::Group, EntityKind::Teacher, EntityKind::Room}) {
    for (Entity& e : to.EntitiesOf(kind)) {
      if (e.occupancy.size() <= week) continue;
      e.occupancy.resize(week);
      e.occupancy.shrink_to_fit();
    }
  }
}

const std::int32_t* TimetableCopy::Cells(EntityKind kind, int index) const {
  const std::size_t k = KindIndex(kind);
  if (index < 0 || index >= entityCount[k]) return nullptr;
  std::size_t offset = 0;
  for (std::size_t before = 0; before < k; ++before) offset += static_cast<std::size_t>(entityCount[before]);
  return cells.data() + (offset + static_cast<std::size_t>(index)) * static_cast<std::size_t>(slots);
}

void Restore(const TimetableCopy& copy, Model& model, std::span<const int> rings, EntitySet& scratch) {
  // Members of a ring mostly share their group, teacher and room: each
  // occupancy is put back once, after every member's standing, from the
  // copy's rows, which do not depend on the standings.
  scratch.Clear();
  const auto note = [&](EntityKind kind, std::int32_t index) {
    scratch.Add(kind, index, copy.entityCount[KindIndex(kind)]);
  };
  for (int ring : rings) {
    ForEachRingMember(model, ring, [&](int i) {
      Session& s = *model.SessionAt(i);
      ForEachNamedEntity(s, note);
      SetStanding(s, copy.sessions[static_cast<std::size_t>(i)]);
      ForEachNamedEntity(s, note);
      return true;
    });
  }
  for (const auto& [kind, index] : scratch.list) {
    const std::int32_t* from = copy.Cells(kind, index);
    Entity* e = model.EntityAt(kind, index);
    if (from != nullptr && e != nullptr && e->occupancy.size() >= static_cast<std::size_t>(copy.slots)) {
      std::copy(from, from + copy.slots, e->occupancy.begin());
    }
  }
  ++model.OccupancyVersion;
}

bool MatchesCopy(const TimetableCopy& copy, const Model& model, EvaluationCache& cache, std::span<const int> rings,
                 EntitySet& entities) {
  if (model.LastSession != copy.lastSession || model.SlotCount() != copy.slots) return false;
  // The entities a session named when copied are those it names now.
  if (!MembersAndEntities(model, cache, rings, entities, [&](int i, const Session& s) {
        return StandingOf(s) == copy.sessions[static_cast<std::size_t>(i)];
      })) {
    return false;
  }
  for (const auto& [kind, index] : entities.list) {
    const std::int32_t* cells = OccupancyCells(model, kind, index);
    const std::int32_t* saved = copy.Cells(kind, index);
    if (saved != nullptr && !SameCells(cells, saved, copy.slots)) return false;
  }
  return true;
}

}  // namespace vestrado
