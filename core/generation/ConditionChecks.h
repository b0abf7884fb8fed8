#pragma once
// The four condition tests of one ring member at a start slot, under the
// levels of the current relaxation step. A level of 0 always passes; higher
// levels are stricter. startSlot is the start slot of the member's ring; the
// tests look at the member from start + unit x offset over its span. None
// changes the model; the daily-load test fills per-teacher caches of the run.

#include <cstdint>

#include "core/generation/GenerationSettings.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/PreferenceGrids.h"
#include "core/model/Model.h"

namespace vestrado {

// The level of the contiguity test that allows no gap at all (used by the
// moving loop on placed sessions).
constexpr int ContiguityNoGap = 100;

// Heavy and light subjects in the group's day: the day must have room for
// the subject's weight, and settings.HighWeightPlacement places heavy
// subjects early ('P'), late ('F') or alternating with light ones ('A').
// Passes for sessions without a group, for groups whose weight factor is 2,
// and while the weight factors are not computed.
bool WeightingCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level);

// Gaps in the teacher's day: refuses a member that would stand alone in a
// block of a busy teacher day, a member that makes the gaps of the week grow
// (level 1) or not shrink (level 2) while the teacher's remaining hours
// cannot fill them, any gap at ContiguityNoGap, and a session of an odd
// number of half-hours that does not complete an hour of its group.
bool ContiguityCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level);

// The codes of the availability grids and distribution conditions of the
// assignment, group, teacher and room over the member's span: 0 refused, 1
// accepted, 2 accepted on a preferred ('o') cell. With prohibitions enforced
// (settings.Prohib, simple search) 'x' and 'z' cells are refused before a
// preferred cell can accept; at level 1 and above the group's, teacher's and
// room's unwanted ('p') cells are refused too. Otherwise only 'z' is refused.
int PreferenceCheck(const Model& model, const GenerationSettings& settings, int member, int startSlot, int level);
// The same, reading the grids from the run's cache: the grids' facts alone
// answer unless a distribution condition may refuse too.
int PreferenceCheckReadingConditions(const Model& model, const GenerationSettings& settings, EvaluationCache* cache,
                                     int member, int startSlot, int level, std::uint8_t facts);
inline int PreferenceCheck(const Model& model, const GenerationSettings& settings, EvaluationCache* cache, int member,
                           int startSlot, int level) {
  const std::uint8_t facts = FactsOf(model, cache, member, startSlot);
  if ((facts & NoCells) != 0) return 1;
  if ((facts & Deficits) == 0) return PreferenceVerdict(settings, facts, level, 0, 0, NoShortfall{});
  return PreferenceCheckReadingConditions(model, settings, cache, member, startSlot, level, facts);
}
// PreferenceRefusesAlways (PreferenceGrids.h): what the grids alone refuse.

// The teacher's daily load: no day above the teacher's daily maximum with two
// sessions or more, and enough hours left to give every open day its daily
// minimum. teacher -1 takes the member's own (teacher 2, else the teacher,
// else the chosen teacher); member -1 and startSlot -1 test the teacher's
// whole week as it stands. Daily limits are in hours and the load in
// half-hours, in both modes. Only the first part of a split session is tested.
bool TeacherDayLoadCheck(const Model& model, GeneratorRun& run, int teacher, int member, int startSlot, int level);

}  // namespace vestrado
