#pragma once
// What the grids alone say of a member's span at a start slot: the grids
// that the preference test reads (the assignment's own, and the group's,
// teacher's and room's with their condition codes), and the facts it finds
// in them, which hold for every timetable (kept in the run's cache). The
// preference test reads them, and so does the forecast of a slot, which
// leaves out an evaluation that the grids alone refuse.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/GenerationSettings.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Model.h"

namespace vestrado {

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
inline EntityView ViewOf(const Model& model, EvaluationCache* cache, EntityKind kind, int index, GridBuffer& storage) {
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
inline int Deficit(const Model& model, const EntityView& view, int slot, char threshold) {
  if (!view.present || view.occupancy.empty() || view.codes.empty() || !view.distribution) return 0;
  return ConditionDeficit(model, view.occupancy, view.codes, slot, threshold);
}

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
    entities[0] = ViewOf(model, cache, EntityKind::Group, EffectiveGroup(*p), storage[0]);
    entities[1] =
        ViewOf(model, cache, EntityKind::Teacher, EffectiveTeacher(*p), storage[1]);
    entities[2] = ViewOf(model, cache, EntityKind::Room, EffectiveRoom(*p), storage[2]);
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

// What the grids alone say of a member's span: the same for every timetable.
enum PreferenceFact : std::uint8_t {
  FactsFound = 1,
  NoCells = 2,       // no session, a filler, or a span without cells
  AboveX = 4,        // a cell above 'x' in the assignment's or an entity's grid
  AboveP = 8,        // a cell above 'p' in them
  EntityAboveO = 16, // a cell above 'p' in the assignment's grid or above 'o' in an entity's
  Preferred = 32,    // a cell preferred ('o') somewhere
  Deficits = 64,     // an entity's distribution conditions may refuse too
};

inline std::uint8_t FindFacts(const Model& model, EvaluationCache* cache, const Session* p, int startSlot) {
  PreferenceGrids g;
  if (!g.Load(model, cache, p, startSlot)) return FactsFound | NoCells;
  std::uint8_t facts = FactsFound;
  if (g.Above('x', 'x')) facts |= AboveX;
  if (g.Above('p', 'p')) facts |= AboveP;
  if (g.Above('p', 'o')) facts |= EntityAboveO;
  if (g.Preferred()) facts |= Preferred;
  for (const EntityView& e : g.entities) {
    if (e.present && !e.occupancy.empty() && !e.codes.empty() && e.distribution) facts |= Deficits;
  }
  return facts;
}

// The facts of the member at startSlot, found and kept in the cache where it
// has none for the member's present teacher and room (out of line: the
// facts are nearly always kept).
std::uint8_t FindKeptFacts(const Model& model, EvaluationCache* cache, int member, int startSlot);

// The facts of the member at startSlot; the cache keeps them while the
// member's teacher and room stay the same.
inline std::uint8_t FactsOf(const Model& model, EvaluationCache* cache, int member, int startSlot) {
  if (cache != nullptr) {
    const std::uint8_t kept = cache->KeptPreferenceFacts(model, member, startSlot);
    if (kept != 0) return kept;
  }
  return FindKeptFacts(model, cache, member, startSlot);
}

// The preference test's verdict (see PreferenceCheck) from the grids' facts
// and shortOf(cell, threshold), whether the distribution conditions of the
// member's entities fall short when it takes the span from slot to end.
template <typename ShortOf>
int PreferenceVerdict(const GenerationSettings& settings, std::uint8_t facts, int level, int slot, int end,
                      ShortOf&& shortOf) {
  if (!settings.Prohib || settings.AdvancedGeneration) {
    if ((facts & AboveX) != 0) return 0;
    return shortOf(slot, 'z') ? 0 : 1;
  }

  // Prohibitions are enforced: a prohibited or blocked cell refuses the slot
  // whatever preferred cell the span also holds.
  if ((facts & AboveP) != 0) return 0;
  for (int c = slot; c < end; ++c) {
    if (shortOf(c, 'x')) return 0;
  }
  if ((facts & Preferred) != 0) return 2;
  if (level == 0) return 1;
  if ((facts & EntityAboveO) != 0) return 0;
  return shortOf(slot, 'p') ? 0 : 1;
}
// The shortOf of a member whose entities have no distribution condition.
struct NoShortfall {
  bool operator()(int, char) const { return false; }
};

// Whether the preference test refuses the slot by the grids alone, whatever
// the timetable holds (the distribution conditions can only refuse more).
inline bool PreferenceRefusesAlways(const Model& model, const GenerationSettings& settings, EvaluationCache* cache,
                                    int member, int startSlot, int level) {
  const std::uint8_t facts = FactsOf(model, cache, member, startSlot);
  if ((facts & NoCells) != 0) return false;
  if (!settings.Prohib || settings.AdvancedGeneration) return (facts & AboveX) != 0;
  if ((facts & AboveP) != 0) return true;
  return level != 0 && (facts & Preferred) == 0 && (facts & EntityAboveO) != 0;
}

}  // namespace vestrado
