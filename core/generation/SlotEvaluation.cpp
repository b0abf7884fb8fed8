#include "core/generation/SlotEvaluation.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "core/generation/ConditionChecks.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/EvaluationScope.h"
#include "core/generation/RoomChoiceTables.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SearchSpeed.h"

namespace vestrado {

namespace {

// The verdict on one member: it fits (possibly with rings to displace), it
// does not, or (stopAtConflict) it has a ring to displace and the rest of the
// evaluation is of no use.
enum class MemberVerdict { Fits, Refused, Conflict };

MemberVerdict MemberFits(Model& model, GeneratorRun& run, GenerationHost& host, const MemberReads& reads,
                         int startSlot, const ConditionLevels& levels, EvaluationScope& scope, bool stopAtConflict) {
  const GenerationSettings& settings = run.Settings;
  const int i = reads.member;
  const Session& p = *reads.session;
  // The refusal is recorded so that a school can be told why a slot stays closed.
  auto refuse = [&](int code) {
    run.LastRefusal = code;
    return MemberVerdict::Refused;
  };
  // The alternation state is never below 0: a level of 0 asks nothing of it.
  if (levels.alternation > 0 &&
      AlternationState(model, p, startSlot, levels.alternation, settings.AdvancedGeneration) < levels.alternation) {
    return refuse(RefusedAlternation);
  }
  const int found = FindConflicts(model, run, host, reads, startSlot, scope, levels.preference, stopAtConflict);
  if (found >= ConflictFailure) return refuse(found);
  if (stopAtConflict && found > 0) return MemberVerdict::Conflict;
  // The tests come after the conflicts, which may choose the member's room
  // or teacher. A test at level 0 passes without a look: it is not called.
  if (levels.weighting != 0 && !WeightingCheck(model, settings, i, startSlot, levels.weighting)) {
    return refuse(RefusedWeighting);
  }
  if (levels.contiguity != 0 && !ContiguityCheck(model, settings, i, startSlot, levels.contiguity)) {
    return refuse(RefusedContiguity);
  }
  if (PreferenceCheck(model, settings, &run.Cache, i, startSlot, levels.preference) == 0) {
    return refuse(RefusedPreference);
  }
  if (run.MinSessionsLevel != 0 && !TeacherDayLoadCheck(model, run, -1, i, startSlot, run.MinSessionsLevel)) {
    return refuse(RefusedDailyLoad);
  }
  return MemberVerdict::Fits;
}

}  // namespace

void EnsureEvaluationTables(Model& model) {
  StackTables& tables = model.Stack;
  if (tables.RoomChoiceTable.size() < static_cast<std::size_t>(model.RoomCount)) {
    tables.RoomChoiceTable.resize(static_cast<std::size_t>(model.RoomCount), {NoneIndex, RoomNotEligible, RoomNotEligible});
  }
  if (tables.TeacherPupils.size() < static_cast<std::size_t>(model.TeacherCount)) {
    tables.TeacherPupils.resize(static_cast<std::size_t>(model.TeacherCount), 0);
  }
}

int ConflictCount(const ConflictList& conflicts) {
  int n = 0;
  while (n < ConflictCapacity && conflicts[static_cast<std::size_t>(n)] != -1) ++n;
  return n;
}

bool ConflictRingListed(const Model& model, const ConflictList& conflicts, int session, EvaluationCache* cache) {
  if (cache != nullptr) {
    // The evaluation fills its list from the front, so the first free entry
    // ends it. Entries on closed rings compare by their rings' lowest members.
    const std::span<const std::int32_t> ringOf = cache->RingIndex(model);
    auto ringOfSession = [&](std::int32_t s) {
      return s >= 0 && static_cast<std::size_t>(s) < ringOf.size() ? ringOf[static_cast<std::size_t>(s)] : -1;
    };
    const int id = ringOfSession(session);
    for (std::int32_t entry : conflicts) {
      if (entry == -1) break;
      if (entry < 0) continue;
      const int entryId = ringOfSession(entry);
      if (id >= 0 && entryId >= 0 ? entryId == id : cache->SameRing(model, entry, session)) return true;
    }
    return false;
  }
  for (std::int32_t entry : conflicts) {
    if (entry >= 0 && SameRing(model, entry, session)) return true;
  }
  return false;
}

bool AddConflictRing(const Model& model, ConflictList& conflicts, int ring, EvaluationCache* cache) {
  if (ConflictRingListed(model, conflicts, ring, cache)) return false;
  for (std::int32_t& entry : conflicts) {
    if (entry == -1) {
      entry = cache != nullptr ? cache->RingHead(model, ring) : RingHead(model, ring);
      return true;
    }
  }
  return false;  // full
}

bool EvaluableSlot(const Model& model, int ring, int startSlot) {
  return startSlot >= 0 && startSlot < model.SlotCount() && model.SessionAt(ring) != nullptr &&
         ring <= model.LastSession;
}

void PrepareEvaluationTables(Model& model, GeneratorRun& run, int ring) {
  FillRoomChoiceTables(model, run, ring, run.PlacingMode);
  if (run.PlacingMode) LendFixedRoomsToMembers(model, run.Cache, ring);
}

int EvaluateSlotWithoutEffects(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int startSlot,
                               const ConditionLevels& levels, ConflictList& conflicts) {
  if (!EvaluableSlot(model, ring, startSlot)) return SlotImpossible;
  conflicts.fill(-1);
  EvaluationScope scope(model, run.Cache, conflicts);
  MemberVerdict verdict = MemberVerdict::Fits;
  const bool whole = run.Cache.ForEachMember(model, ring, [&](int i) {
    if (IsFiller(*model.SessionAt(i))) return true;
    verdict = MemberFits(model, run, host, ReadMember(model, i), startSlot, levels, scope, false);
    return verdict == MemberVerdict::Fits;
  });
  if (!whole || verdict == MemberVerdict::Refused) return SlotImpossible;
  return scope.Count();
}

int EvaluateSlot(Model& model, GeneratorRun& run, GenerationHost& host, int ring, int startSlot,
                 const ConditionLevels& levels, ConflictList& conflicts, bool freeOnly, bool withoutEffects,
                 EvaluatedMembers* members) {
  if (!EvaluableSlot(model, ring, startSlot)) return SlotImpossible;
  conflicts.fill(-1);
  ++run.Counters.evaluations;
  host.SearchPoll(run);

  EvaluationScope scope(model, run.Cache, conflicts);
  // Only a ring with a room to choose and a fixed room lends one (a ring
  // without effects has none to choose).
  if (run.PlacingMode && !withoutEffects && run.Cache.RingChoosesRooms(model, ring) &&
      run.Cache.RingMayLendRooms(model, ring)) {
    LendFixedRoomsToMembers(model, run.Cache, ring);
  }
  scope.DeferTables(ring, run.PlacingMode);
  const bool stopAtConflict = freeOnly && (withoutEffects || EvaluationWithoutEffects(model, run.Cache, ring));
  MemberVerdict verdict = MemberVerdict::Fits;
  std::span<const MemberReads> walked;
  bool whole = true;
  if (members != nullptr && members->Of(model, run.Cache, ring, walked)) {
    for (const MemberReads& reads : walked) {
      verdict = MemberFits(model, run, host, reads, startSlot, levels, scope, stopAtConflict);
      if (verdict != MemberVerdict::Fits) break;
    }
  } else {
    whole = run.Cache.ForEachMember(model, ring, [&](int i) {
      if (IsFiller(*model.SessionAt(i))) return true;
      verdict = MemberFits(model, run, host, ReadMember(model, i), startSlot, levels, scope, stopAtConflict);
      return verdict == MemberVerdict::Fits;
    });
  }
  if (whole && verdict == MemberVerdict::Conflict) return scope.Count();
  if (!whole || verdict == MemberVerdict::Refused) {
    // A ring without effects has no chosen room to clear.
    if (!run.Settings.AdvancedGeneration && !withoutEffects) {
      run.Cache.ForEachMember(model, ring, [&](int i) {
        model.SessionAt(i)->chosenRoom = NoneIndex;
        return true;
      });
    }
    return SlotImpossible;
  }
  return scope.Count();
}

}  // namespace vestrado
