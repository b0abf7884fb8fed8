/*
 * Runs the preference test with the distribution conditions of the member's group, teacher and
 * room read from the timetable, on top of the facts that the grids alone give.
 */
#include <cstdint>

#include "core/generation/ConditionChecks.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/PreferenceGrids.h"

namespace vestrado {

int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  return PreferenceCheck(model, settings, nullptr, member, startSlot, level);
}

int PreferenceCheckReadingConditions(const Model& model, const GenerationSettings& settings, EvaluationCache* cache,
                                     int member, int startSlot, int level, std::uint8_t facts) {
  PreferenceGrids g;
  if (!g.Load(model, cache, model.SessionAt(member), startSlot)) {
    // With no span to test, the verdict rests on the facts alone, with a shortfall that never
    // holds.
    return PreferenceVerdict(settings, facts, level, 0, 0, NoShortfall{});
  }
  // A cell falls short when any of the three entities shows a positive deficit there at the
  // threshold. Deficit gives 0 for an absent entity, one without occupancy or codes, or one whose
  // codes hold no distribution condition.
  return PreferenceVerdict(settings, facts, level, g.slot, g.end, [&](int at, char threshold) {
    for (const EntityView& e : g.entities) {
      if (Deficit(model, e, at, threshold) > 0) return true;
    }
    return false;
  });
}

}  // namespace vestrado
