#pragma once
// Why a ring stays out of the timetable: the candidate slots the search
// tries for it, each with the code its evaluation gets under the loosest
// conditions the search comes down to. Meant for after a run: evaluating
// chooses rooms and pool teachers on the way, as the search does.

#include <string>
#include <vector>

#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/model/Model.h"

namespace vestrado {

struct SlotExplanation {
  int slot = -1;
  // 0 free; 1..10 rings to displace; 10..20 (FindConflicts) too many rings;
  // 31..36 the Conflict... codes; 41..45 the Refused... codes; BrokenRing.
  int code = 0;
};

constexpr int BrokenRing = -1;  // the ring's links do not come back to it

// The head of every ring with a member to place and none placed, in stack order.
std::vector<int> UnplacedRings(const Model& model);

// The candidate slots of the ring and their codes. Uses its own random
// numbers (a copy of run's generator), so the run's sequence is untouched.
std::vector<SlotExplanation> ExplainRing(Model& model, GeneratorRun& run, GenerationHost& host, int ring);

// A short English description of a code: "free", "3 rings to displace",
// "no room can be chosen", ...
std::string ExplanationCodeText(int code);

}  // namespace vestrado
