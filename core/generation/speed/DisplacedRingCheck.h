#pragma once
// A look ahead at the first ring that a displacement would take off: when,
// with the displacement made, every candidate slot of that ring is certain to
// be of no use to it, the child search would try that ring alone, find no
// place and undo everything. The search then leaves the displacement out;
// the check draws the random numbers that the child's candidate slots would
// have drawn, so that the run goes on exactly as it would have.

#include <array>
#include <cstdint>
#include <vector>

#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/generation/speed/KeptMembers.h"
#include "core/generation/speed/QuickLookAhead.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/generation/speed/SearchSteps.h"
#include "core/model/Model.h"

namespace vestrado {

// Working space of the look ahead, kept by the caller across calls. What it
// keeps of occupancies and rings holds while the run cache's epoch does (see
// QuickLookAheadMemory).
struct LookAheadScratch {
  std::uint64_t epoch = 0;
  // The cache's CandidateRenames under which every kept shape's candidate
  // set still has the name it was kept with (see FirstCandidates).
  std::uint64_t candidateRenames = 0;
  std::vector<std::int32_t> slots;
  std::vector<std::int32_t> occupancies;
  // Per member of a moved ring (fillers left out), from its ring's head:
  // where it starts from the ring's start, its length and the copies it writes.
  struct PlacedMember {
    std::int32_t session = 0;
    std::int32_t shift = 0;
    std::int32_t length = 0;
    std::array<std::int8_t, 3> targets{};
    std::int8_t targetCount = 0;
  };
  std::vector<PlacedMember> members;
  // The occupancies known to hold no member of the ring cleanRing while the
  // model's occupancy version stays cleanVersion: taking that ring off them
  // again frees only the cells its placement wrote.
  std::uint64_t cleanVersion = 0;
  std::int32_t cleanRing = -1;
  std::vector<const std::int32_t*> clean;
  QuickLookAheadMemory quick;
  // The first displaced rings met, by ring: whether its evaluation has
  // effects and the shape the forecast reads, kept while the members name
  // and stand as they did (the slots of a ring displace the same rings again
  // and again, listed by one member or another).
  // One cache line a ring: a look ahead that meets the ring reads most of
  // it, and a walk meets a new first ring at most of its slots.
  struct alignas(64) KeptShape {
    // The session the ring was last listed by (-1: none, while no fields
    // are kept).
    std::int32_t listedBy = -1;
    std::uint32_t fieldCount = 0;
    // The occupancy version and the changes other than placements under
    // which the members were last found as kept.
    std::uint64_t readVersion = 0;
    std::uint64_t readOthers = 0;
    // Its candidate set's slots where the run's cache keeps them (null:
    // none kept), with the name the set had and the count of numbers it
    // draws (and whether one jump of the sequence skips them), for the ring
    // listed by listedBy (a member's length decides the
    // set): while the cache's set has that name it holds the same slots, in
    // the same place, which the ring is given again without asking or
    // reading the cache's set (see FirstCandidates).
    const std::int32_t* candidates = nullptr;
    std::uint32_t candidateName = 0;
    std::int32_t candidateDraws = 0;
    // The members stand as the walk from listedBy meets them.
    std::uint32_t membersAt = 0;
    // One past the row of its witnesses in `witnesses` (0: none yet).
    std::uint32_t witnessRow = 0;
    std::uint32_t fieldsAt = 0;
    std::uint32_t fieldsRoom = 0;
    std::uint16_t candidateCount = 0;  // a set of more slots is not kept
    std::uint16_t memberCount = 0;     // at most RingShape::MemberCapacity
    std::uint16_t membersRoom = 0;
    bool forecastable = false;  // without effects, and the shape loaded
    // RandomJumps[candidateDraws] skips the draws in one step (the jump is
    // known by the count, so a flag keeps the record on one line).
    bool candidateJumps = false;
  };
  static_assert(sizeof(KeptShape) == 64);
  static_assert(RingShape::MemberCapacity <= 0xFFFF);
  // The first displaced ring of the last call, and the occupancy version
  // it was read under: whether its members are as kept, and its candidate
  // set, made for no other ring since (-1: none). The slots of one walk over
  // one timetable list the same first ring again and again, and nothing but
  // a change of the occupancies changes a placed ring's members.
  std::int32_t lastFirst = -1;
  std::uint64_t lastFirstVersion = 0;
  // The first ring's shape as the last call read it, and what is kept of
  // that ring (null: firstShape holds nothing kept). The same first ring
  // over the same timetable is read from here as it stands. A shape found
  // kept refers to its members in shapeMembers, which only a shape read
  // anew (loaded into firstShape's own room first) moves.
  RingShape firstShape;
  KeptShape* firstKept = nullptr;
  std::vector<std::int32_t> shapeAt;  // by ring id: one past its place in shapes (0: none)
  std::vector<KeptShape> shapes;
  std::vector<MemberFields> shapeFields;
  std::vector<RingShape::Member> shapeMembers;
  // The kept shapes' witnesses (see QuickLookAheadMemory::firstWitnesses),
  // rows of witnessCells, one a slot; a shape read anew forgets its row.
  // Forgotten when the ring index changes (what counts as the same subject
  // is told by the rings).
  std::vector<QuickLookAheadMemory::SlotWitness> witnesses;
  std::size_t witnessCells = 0;
  std::uint64_t witnessIndexVersion = 0;
};

// steps: the search's own; levels: those of the search; ring: the ring
// about to start at startSlot; conflicts: the rings its evaluation listed
// (count of them), the first of which the child search at childDepth would
// place first. True when that child search is certain to
// fail at its first ring without evaluating a slot: the random numbers of its
// candidate slots are then drawn, and nothing else changes. False (and
// nothing changed, the random generator included) otherwise, and also when
// undoing the displacement would not leave the timetable exactly as it is.
// When it found a candidate slot of the first ring that may be free, that
// slot is left in scratch.quick.firstOpen: every candidate below it stays
// taken (-1 otherwise).
bool FirstDisplacedRingFails(Model& model, GeneratorRun& run, const SearchSteps& steps, const ConditionLevels& levels,
                             int ring, int startSlot, const ConflictList& conflicts, int count, int childDepth,
                             LookAheadScratch& scratch);

}  // namespace vestrado
