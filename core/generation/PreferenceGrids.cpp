#include "core/generation/PreferenceGrids.h"

namespace vestrado {

bool PreferenceRefusesAlways(const Model& model, const GenerationSettings& settings, EvaluationCache* cache,
                             int member, int startSlot, int level) {
  const std::uint8_t facts = FactsOf(model, cache, member, startSlot);
  if ((facts & NoCells) != 0) return false;
  if (!settings.Prohib || settings.AdvancedGeneration) return (facts & AboveX) != 0;
  if ((facts & AboveP) != 0) return true;
  return level != 0 && (facts & Preferred) == 0 && (facts & EntityAboveO) != 0;
}

}  // namespace vestrado
