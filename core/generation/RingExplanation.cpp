/*
 * Explains why rings stayed unplaced. UnplacedRings lists the heads of rings with no placed
 * member. ExplainRing evaluates each candidate slot of one ring at the search's lowest condition
 * levels and keeps the code that refused it, and ExplanationCodeText turns such a code into words.
 * Explaining leaves the run's random sequence and minimum-sessions level as it found them.
 */
#include "core/generation/RingExplanation.h"

#include "core/generation/CandidateSlots.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

std::vector<int> UnplacedRings(const Model& model) {
  std::vector<int> heads;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    // Only a ring's head is looked at, so each ring is listed once.
    if (s == nullptr || IsFiller(*s) || RingHead(model, i) != i) continue;
    bool placed = false;
    // placed is set for each member in turn, and the lambda returns false once it is true.
    ForEachRingMember(model, i, [&](int j) {
      const Session& m = *model.SessionAt(j);
      placed = !IsFiller(m) && m.Placed();
      return !placed;
    });
    if (!placed) heads.push_back(i);
  }
  return heads;
}

std::vector<SlotExplanation> ExplainRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring) {
  std::vector<SlotExplanation> result;
  // CandidateSlots may draw random numbers. Putting the copy back afterwards keeps the run's
  // sequence where it was.
  const RandomGenerator saved = run.Random;
  std::vector<std::int32_t> list;
  const int count = CandidateSlots(model, run, ring, list);
  run.Random = saved;
  const GenerationSettings& settings = run.Settings;
  // The last step of the simple search's relaxation; the advanced search
  // evaluates with every level at zero.
  ConditionLevels levels;
  if (!settings.AdvancedGeneration) {
    levels.weighting = settings.PondMin;
    levels.alternation = settings.AlterMin;
    levels.contiguity = settings.ContigMin;
    levels.preference = settings.PreferMin;
  }
  const int minSessions = run.MinSessionsLevel;
  // Slots are evaluated with the minimum-sessions level at 0; the run's own level is put back at
  // the end.
  run.MinSessionsLevel = 0;
  for (int e = 0; e < count; ++e) {
    const int slot = list[static_cast<std::size_t>(e)];
    ConflictList conflicts;
    // Preset so that a SlotImpossible that records no other refusal reads as a broken ring.
    run.LastRefusal = BrokenRing;
    int code = EvaluateSlot(model, run, host, ring, slot, levels, conflicts);
    if (code == SlotImpossible) code = run.LastRefusal;
    result.push_back({slot, code});
  }
  run.MinSessionsLevel = minSessions;
  return result;
}

std::string ExplanationCodeText(int code) {
  switch (code) {
    case 0: return "free";
    case ConflictEquivalentRing: return "an equivalent ring stands there";
    case ConflictOutsideDay: return "past the end of the day or across a break";
    case ConflictUnmovable: return "a fixed ring is in the way";
    case ConflictDailyMaximum: return "the teacher's daily maximum";
    case ConflictNoRoom: return "no room can be chosen";
    case ConflictNoPoolTeacher: return "no pool teacher can be chosen";
    case RefusedAlternation: return "alternation";
    case RefusedWeighting: return "heavy and light subjects";
    case RefusedContiguity: return "gaps in the teacher's day";
    case RefusedPreference: return "a prohibited or blocked cell, or a distribution condition";
    case RefusedDailyLoad: return "the teacher's daily minimum";
    case BrokenRing: return "the ring is broken";
    default: break;
  }
  // Codes below ConflictFailure are numbers of rings to displace: 1 gives "1 ring to displace" and
  // 3 gives "3 rings to displace".
  if (code >= 1 && code < ConflictFailure) return std::to_string(code) + (code == 1 ? " ring" : " rings") + " to displace";
  if (code >= ConflictFailure && code <= ConflictCapacity) return "too many rings to displace";
  // Any other code is shown by its number.
  return "code " + std::to_string(code);
}

}  // namespace vestrado
