#include "core/generation/SearchTreeRings.h"

namespace vestrado {

void SearchTreeRings::Added(const Model& model, EvaluationCache& cache, int ring) {
  if (ring == -1) return;  // an unused node
  // Asking for the id may build the index anew: the counts are then stale.
  const int id = cache.RingOf(model, ring);
  if (!Current(cache)) {
    stale_ = true;
  } else if (id < 0) {
    ++unindexed_;
  } else if (static_cast<std::size_t>(id) < count_.size()) {
    if (count_[static_cast<std::size_t>(id)]++ == 0) Mark(id, true);
  } else {
    stale_ = true;
  }
  Settle();
}

void SearchTreeRings::Removed(const EvaluationCache& cache, int ring) {
  if (ring == -1) return;
  if (!Current(cache)) {
    stale_ = true;
    Settle();
    return;
  }
  const int id = cache.IndexedRingOf(ring);
  std::int32_t* count = &unindexed_;
  if (id >= 0) count = static_cast<std::size_t>(id) < count_.size() ? &count_[static_cast<std::size_t>(id)] : nullptr;
  // A ring that was never counted: what the counts say is no longer known.
  if (count == nullptr || *count <= 0) {
    stale_ = true;
  } else if (--*count == 0 && id >= 0) {
    Mark(id, false);
  }
  Settle();
}

void SearchTreeRings::Mark(int id, bool held) {
  const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(id) % 64);
  std::uint64_t& word = held_[static_cast<std::size_t>(id) / 64];
  word = held ? word | bit : word & ~bit;
}

void SearchTreeRings::Restart(const Model& model, EvaluationCache& cache) {
  count_.assign(cache.RingIndex(model).size(), 0);
  held_.assign((count_.size() + 63) / 64, 0);
  words_ = held_.size();
  unindexed_ = 0;
  version_ = cache.RingIndexVersion();
  stale_ = false;
  Settle();
}

}  // namespace vestrado
