#include "core/generation/EvaluationScope.h"

#include <cstddef>

#include "core/generation/RoomChoiceTables.h"
#include "core/generation/SlotEvaluation.h"

namespace vestrado {

EvaluationScope::EvaluationScope(const Model& model, EvaluationCache& cache, ConflictList& conflicts)
    : model_(model), cache_(cache), conflicts_(conflicts), ringOf_(cache.RingIndex(model)) {
  TakeAppended();
}

void EvaluationScope::TakeAppended() {
  while (count_ < ConflictCapacity && conflicts_[static_cast<std::size_t>(count_)] != -1) {
    const std::int32_t entry = conflicts_[static_cast<std::size_t>(count_)];
    const std::int32_t id =
        entry >= 0 && static_cast<std::size_t>(entry) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(entry)] : -1;
    ids_[static_cast<std::size_t>(count_)] = id;
    offRing_ = offRing_ || id < 0;
    ++count_;
  }
}

bool EvaluationScope::Listed(int session) const {
  const std::int32_t id =
      session >= 0 && static_cast<std::size_t>(session) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(session)] : -1;
  // Rings outside closed rings are walked out, as the list alone would be.
  if (id < 0 || offRing_) return ConflictRingListed(model_, conflicts_, session, &cache_);
  for (int k = 0; k < count_; ++k) {
    if (ids_[static_cast<std::size_t>(k)] == id) return true;
  }
  return false;
}

void EvaluationScope::Add(int session) {
  if (count_ == ConflictCapacity || Listed(session)) return;
  conflicts_[static_cast<std::size_t>(count_)] = cache_.RingHead(model_, session);
  TakeAppended();
}

void EvaluationScope::FillDeferredTables(Model& model, GeneratorRun& run) {
  if (tablesRing_ < 0) return;
  FillRoomChoiceTables(model, run, tablesRing_, placing_);
  tablesRing_ = -1;
}

}  // namespace vestrado
