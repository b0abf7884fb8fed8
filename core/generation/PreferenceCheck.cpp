#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/generation/ConditionChecks.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"

namespace vestrado {

namespace {

// The grid of the group, teacher or room of the member with its condition
// codes written in, and what the distribution conditions need.
struct EntityView {
  bool present = false;
  GridBuffer grid{};
  std::span<const std::int32_t> occupancy;
  std::string_view codes;
};

EntityView ViewOf(const Model& model, EntityKind kind, int index) {
  EntityView view;
  const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
  if (e == nullptr) return view;
  view.present = true;
  view.grid = BlankGrid();
  if (e->HasGrids()) std::copy_n(e->grid.begin(), std::min(e->grid.size(), view.grid.size()), view.grid.begin());
  view.codes = FieldText(e->PREF);
  CodesIntoGrid(model, view.grid, view.codes, OrderingMode);
  if (e->occupancy.size() >= static_cast<std::size_t>(model.SlotCount())) view.occupancy = e->occupancy;
  return view;
}

// The shortfall of the entity's distribution conditions when the member takes slot.
int Deficit(const Model& model, const EntityView& view, int slot, char threshold) {
  if (!view.present || view.occupancy.empty() || view.codes.empty()) return 0;
  return ConditionDeficit(model, view.occupancy, view.codes, slot, threshold);
}

}  // namespace

int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  const Session* p = model.SessionAt(member);
  if (p == nullptr || IsFiller(*p)) return 1;
  const Assignment* a = model.AssignmentAt(p->assignment);
  const int slot = CheckSlot(model, *p, startSlot);
  const int end = std::min(slot + MemberSpan(model, *p), model.SlotCount());
  if (slot < 0 || slot >= end) return 1;

  GridBuffer own = BlankGrid();
  if (a != nullptr) ApplyCodes(model, own, FieldText(a->PREF), ProhibitionMode);
  const EntityView entities[3] = {
      ViewOf(model, EntityKind::Group, FirstEntity(p->group2, p->group)),
      ViewOf(model, EntityKind::Teacher, FirstEntity(p->teacher2, p->teacher, p->chosenTeacher)),
      ViewOf(model, EntityKind::Room, FirstEntity(p->room2, p->room, p->chosenRoom)),
  };
  // True when a cell of the span is above `limit` in the assignment's grid
  // (ownLimit) or in a grid of the group, teacher or room (entityLimit).
  auto above = [&](char ownLimit, char entityLimit) {
    for (int c = slot; c < end; ++c) {
      if (own[static_cast<std::size_t>(c)] > ownLimit) return true;
      for (const EntityView& e : entities) {
        if (e.present && e.grid[static_cast<std::size_t>(c)] > entityLimit) return true;
      }
    }
    return false;
  };
  auto short_of = [&](int at, char threshold) {
    for (const EntityView& e : entities) {
      if (Deficit(model, e, at, threshold) > 0) return true;
    }
    return false;
  };

  if (!settings.Prohib || settings.AdvancedGeneration) {
    if (above('x', 'x')) return 0;
    return short_of(slot, 'z') ? 0 : 1;
  }

  // Prohibitions are enforced: a prohibited or blocked cell refuses the slot
  // whatever preferred cell the span also holds.
  if (above('p', 'p')) return 0;
  for (int c = slot; c < end; ++c) {
    if (short_of(c, 'x')) return 0;
  }
  for (int c = slot; c < end; ++c) {
    if (own[static_cast<std::size_t>(c)] == 'o') return 2;
    for (const EntityView& e : entities) {
      if (e.present && e.grid[static_cast<std::size_t>(c)] == 'o') return 2;
    }
  }
  if (level == 0) return 1;
  if (above('p', 'o')) return 0;
  return short_of(slot, 'p') ? 0 : 1;
}

}  // namespace vestrado
