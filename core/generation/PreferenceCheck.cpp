#include <cstdint>

#include "core/generation/ConditionChecks.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/PreferenceGrids.h"

namespace vestrado {

int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  return PreferenceCheck(model, settings, nullptr, member, startSlot, level);
}

int PreferenceCheck(const Model& model, const GenerationSettings& settings, EvaluationCache* cache, int member,
                    int startSlot, int level) {
  const std::uint8_t facts = FactsOf(model, cache, member, startSlot);
  if ((facts & NoCells) != 0) return 1;
  // Only distribution conditions read the timetable.
  PreferenceGrids g;
  const bool deficits = (facts & Deficits) != 0 && g.Load(model, cache, model.SessionAt(member), startSlot);
  auto short_of = [&](int at, char threshold) {
    if (!deficits) return false;
    for (const EntityView& e : g.entities) {
      if (Deficit(model, e, at, threshold) > 0) return true;
    }
    return false;
  };

  if (!settings.Prohib || settings.AdvancedGeneration) {
    if ((facts & AboveX) != 0) return 0;
    return short_of(g.slot, 'z') ? 0 : 1;
  }

  // Prohibitions are enforced: a prohibited or blocked cell refuses the slot
  // whatever preferred cell the span also holds.
  if ((facts & AboveP) != 0) return 0;
  for (int c = g.slot; deficits && c < g.end; ++c) {
    if (short_of(c, 'x')) return 0;
  }
  if ((facts & Preferred) != 0) return 2;
  if (level == 0) return 1;
  if ((facts & EntityAboveO) != 0) return 0;
  return short_of(g.slot, 'p') ? 0 : 1;
}

}  // namespace vestrado
