/*
 * Keeps a member's grid facts in the evaluation cache, keyed by its present teacher and room.
 */
#include "core/generation/PreferenceGrids.h"

namespace vestrado {

std::uint8_t FindKeptFacts(const Model& model, EvaluationCache* cache, int member, int startSlot) {
  const Session* p = model.SessionAt(member);
  // Without a cache or a session, the facts are found afresh on every call.
  if (cache == nullptr || p == nullptr) return FindFacts(model, cache, p, startSlot);
  const std::int32_t teacher = EffectiveTeacher(*p);
  const std::int32_t room = EffectiveRoom(*p);
  std::uint8_t* kept = cache->PreferenceFactsOf(model, member, startSlot, teacher, room);
  if (kept == nullptr) return FindFacts(model, cache, p, startSlot);
  // 0 marks facts not yet found. Found facts always hold FactsFound, so a kept value is never 0.
  if (*kept == 0) *kept = FindFacts(model, cache, p, startSlot);
  return *kept;
}

}  // namespace vestrado
