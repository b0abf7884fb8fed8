/*
 * Keeps an evaluation's conflict-list entries marked by ring in the cache: TakeAppended marks the
 * rings of entries written past the ones taken, WalkedListed walks the list instead, and
 * FillDeferredTables fills the room-choice tables left by DeferTables.
 */
#include "core/generation/EvaluationScope.h"

#include <cstddef>

#include "core/generation/RoomChoiceTables.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

void EvaluationScope::TakeAppended() {
  while (count_ < ConflictCapacity && conflicts_[static_cast<std::size_t>(count_)] != -1) {
    const std::int32_t entry = conflicts_[static_cast<std::size_t>(count_)];
    const std::int32_t id =
        entry >= 0 && static_cast<std::size_t>(entry) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(entry)] : -1;
    if (id >= 0) {
      cache_.ListMarks()[static_cast<std::size_t>(id)] = mark_;
    } else {
      // An entry with no ring id cannot be marked, so Listed walks the list from then on.
      offRing_ = true;
    }
    ++count_;
  }
}

bool EvaluationScope::WalkedListed(int session) const {
  return ConflictRingListed(model_, conflicts_, session, &cache_);
}

void EvaluationScope::FillDeferredTables(Model& model, GeneratorRun& run) {
  if (tablesRing_ < 0) return;
  FillRoomChoiceTables(model, run, tablesRing_, placing_);
  // Cleared so the tables are filled once per DeferTables call.
  tablesRing_ = -1;
}

}  // namespace vestrado
