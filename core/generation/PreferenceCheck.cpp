#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/generation/ConditionChecks.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"

namespace vestrado {

namespace {

// The grid of the group, teacher or room of the member with its condition
// codes written in, and what the distribution conditions need.
struct EntityView {
  bool present = false;
  const char* grid = nullptr;
  std::span<const std::int32_t> occupancy;
  std::string_view codes;
  bool distribution = true;  // the codes may hold a distribution condition
};

// The view of an entity; its grid comes from the cache when there is one,
// else it is built into storage.
EntityView ViewOf(const Model& model, EvaluationCache* cache, EntityKind kind, int index, GridBuffer& storage) {
  EntityView view;
  const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
  if (e == nullptr) return view;
  view.present = true;
  view.grid = cache != nullptr ? cache->EntityGrid(model, kind, index) : nullptr;
  if (view.grid == nullptr) {
    storage = EntityConditionGrid(model, *e);
    view.grid = storage.data();
  }
  const EvaluationCache::EntityCodes* codes = cache != nullptr ? cache->CodesOf(model, kind, index) : nullptr;
  if (codes != nullptr) {
    view.codes = codes->codes;
    view.distribution = codes->distribution;
  } else {
    view.codes = FieldText(e->PREF);
  }
  if (e->occupancy.size() >= static_cast<std::size_t>(model.SlotCount())) view.occupancy = e->occupancy;
  return view;
}

// The shortfall of the entity's distribution conditions when the member takes slot.
int Deficit(const Model& model, const EntityView& view, int slot, char threshold) {
  if (!view.present || view.occupancy.empty() || view.codes.empty() || !view.distribution) return 0;
  return ConditionDeficit(model, view.occupancy, view.codes, slot, threshold);
}

}  // namespace

int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  return PreferenceCheck(model, settings, nullptr, member, startSlot, level);
}

namespace {

// The grids that the test reads for one member at one start slot.
struct PreferenceGrids {
  int slot = 0;
  int end = 0;
  const char* own = nullptr;
  EntityView entities[3];
  GridBuffer storage[4];

  // False when the member is no session or its span holds no cell.
  bool Load(const Model& model, EvaluationCache* cache, const Session* p, int startSlot) {
    if (p == nullptr || IsFiller(*p)) return false;
    const Assignment* a = model.AssignmentAt(p->assignment);
    slot = CheckSlot(model, *p, startSlot);
    end = std::min(slot + MemberSpan(model, *p), model.SlotCount());
    if (slot < 0 || slot >= end) return false;
    own = cache != nullptr && a != nullptr ? cache->OwnGrid(model, p->assignment) : nullptr;
    if (own == nullptr) {
      storage[3] = AssignmentOwnGrid(model, p->assignment);
      own = storage[3].data();
    }
    entities[0] = ViewOf(model, cache, EntityKind::Group, FirstEntity(p->group2, p->group), storage[0]);
    entities[1] =
        ViewOf(model, cache, EntityKind::Teacher, FirstEntity(p->teacher2, p->teacher, p->chosenTeacher), storage[1]);
    entities[2] = ViewOf(model, cache, EntityKind::Room, FirstEntity(p->room2, p->room, p->chosenRoom), storage[2]);
    return true;
  }
  // True when a cell of the span is above ownLimit in the assignment's grid
  // or above entityLimit in a grid of the group, teacher or room.
  bool Above(char ownLimit, char entityLimit) const {
    for (int c = slot; c < end; ++c) {
      if (own[c] > ownLimit) return true;
      for (const EntityView& e : entities) {
        if (e.present && e.grid[c] > entityLimit) return true;
      }
    }
    return false;
  }
  // True when a cell of the span is preferred ('o') somewhere.
  bool Preferred() const {
    for (int c = slot; c < end; ++c) {
      if (own[c] == 'o') return true;
      for (const EntityView& e : entities) {
        if (e.present && e.grid[c] == 'o') return true;
      }
    }
    return false;
  }
};

}  // namespace

int PreferenceCheck(const Model& model, const GenerationSettings& settings, EvaluationCache* cache, int member,
                    int startSlot, int level) {
  PreferenceGrids g;
  if (!g.Load(model, cache, model.SessionAt(member), startSlot)) return 1;
  auto short_of = [&](int at, char threshold) {
    for (const EntityView& e : g.entities) {
      if (Deficit(model, e, at, threshold) > 0) return true;
    }
    return false;
  };

  if (!settings.Prohib || settings.AdvancedGeneration) {
    if (g.Above('x', 'x')) return 0;
    return short_of(g.slot, 'z') ? 0 : 1;
  }

  // Prohibitions are enforced: a prohibited or blocked cell refuses the slot
  // whatever preferred cell the span also holds.
  if (g.Above('p', 'p')) return 0;
  for (int c = g.slot; c < g.end; ++c) {
    if (short_of(c, 'x')) return 0;
  }
  if (g.Preferred()) return 2;
  if (level == 0) return 1;
  if (g.Above('p', 'o')) return 0;
  return short_of(g.slot, 'p') ? 0 : 1;
}

bool PreferenceRefusesAlways(const Model& model, const GenerationSettings& settings, EvaluationCache* cache,
                             int member, int startSlot, int level) {
  PreferenceGrids g;
  if (!g.Load(model, cache, model.SessionAt(member), startSlot)) return false;
  if (!settings.Prohib || settings.AdvancedGeneration) return g.Above('x', 'x');
  if (g.Above('p', 'p')) return true;
  return level != 0 && !g.Preferred() && g.Above('p', 'o');
}

}  // namespace vestrado
