#include <cstdint>

#include "core/generation/ConditionChecks.h"
#include "core/generation/EvaluationCache.h"
#include "core/generation/PreferenceGrids.h"

namespace vestrado {

namespace {

// The test's verdict from the grids' facts and shortOf(cell, threshold),
// whether the distribution conditions of the member's entities fall short
// when it takes the span from slot to end.
template <typename ShortOf>
int Verdict(const GenerationSettings& settings, std::uint8_t facts, int level, int slot, int end, ShortOf&& shortOf) {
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

}  // namespace

int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level) {
  return PreferenceCheck(model, settings, nullptr, member, startSlot, level);
}

int PreferenceCheck(const Model& model, const GenerationSettings& settings, EvaluationCache* cache, int member,
                    int startSlot, int level) {
  const std::uint8_t facts = FactsOf(model, cache, member, startSlot);
  if ((facts & NoCells) != 0) return 1;
  // Only distribution conditions read the timetable: without them the grids
  // alone answer.
  if ((facts & Deficits) == 0) return Verdict(settings, facts, level, 0, 0, [](int, char) { return false; });
  PreferenceGrids g;
  if (!g.Load(model, cache, model.SessionAt(member), startSlot)) {
    return Verdict(settings, facts, level, 0, 0, [](int, char) { return false; });
  }
  return Verdict(settings, facts, level, g.slot, g.end, [&](int at, char threshold) {
    for (const EntityView& e : g.entities) {
      if (Deficit(model, e, at, threshold) > 0) return true;
    }
    return false;
  });
}

}  // namespace vestrado
