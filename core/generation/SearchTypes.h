#pragma once
// What a slot evaluation answers and the levels it is asked under: the
// search and the machinery that makes it faster both read them.

#include <array>
#include <cstdint>

namespace vestrado {

// Ring heads that an evaluation would displace; -1 = empty.
constexpr int ConflictCapacity = 20;
using ConflictList = std::array<std::int32_t, ConflictCapacity>;

// Results besides a count of rings to displace.
constexpr int SlotImpossible = 11;         // EvaluateSlot: the ring cannot start there
constexpr int ConflictEquivalentRing = 31; // the slot holds the same part of an equivalent ring
constexpr int ConflictOutsideDay = 32;     // past the end of the day, or across a break
constexpr int ConflictUnmovable = 33;      // a fixed ring, or one placed by the running search, is in the way
constexpr int ConflictDailyMaximum = 34;   // the teacher's daily maximum would be exceeded
constexpr int ConflictNoRoom = 35;         // no room can be chosen
constexpr int ConflictNoPoolTeacher = 36;  // no pool teacher can be chosen
// Counts at or above this are failures (codes or too many rings to displace).
constexpr int ConflictFailure = 10;
// The condition test that refused a member (recorded in GeneratorRun::LastRefusal).
constexpr int RefusedAlternation = 41;
constexpr int RefusedWeighting = 42;
constexpr int RefusedContiguity = 43;
constexpr int RefusedPreference = 44;  // a prohibited, blocked or (at level 1) unwanted cell
constexpr int RefusedDailyLoad = 45;

// The condition levels of one relaxation step.
struct ConditionLevels {
  int weighting = 0;
  int alternation = 0;
  int contiguity = 0;
  int preference = 0;
};

}  // namespace vestrado
