#pragma once
// How many nodes of the displacement search's tree hold each ring, so that
// the cycle test (is a listed ring in the tree already?) looks up its listed
// rings instead of walking the whole tree for every evaluation. The counts
// are kept by ring id of the evaluation cache (the lowest member of a closed
// ring); nodes whose ring the cache does not index are only counted, and the
// cycle test walks the tree when there are any. The counts hold for one index
// of the rings: once the cache builds its index anew they are stale and the
// cycle test counts the tree again.

#include <cstdint>
#include <span>
#include <vector>

#include "core/generation/EvaluationCache.h"
#include "core/model/Model.h"

namespace vestrado {

class SearchTreeRings {
 public:
  // A node of the tree got ring (any member index; -1, an unused node, is
  // not counted) or lost it.
  void Added(const Model& model, EvaluationCache& cache, int ring);
  void Removed(const EvaluationCache& cache, int ring);

  // Whether the counts hold for the cache's present index of rings.
  bool Current(const EvaluationCache& cache) const { return !stale_ && version_ == cache.RingIndexVersion(); }
  // Current, with every node's ring indexed: the counts alone answer the
  // cycle test. One compare, as the search asks it after most evaluations.
  bool CountsAll(const EvaluationCache& cache) const { return countsAllFor_ == cache.RingIndexVersion(); }
  // Every count zero, for the cache's present index: the caller then adds
  // every node of the tree.
  void Restart(const Model& model, EvaluationCache& cache);

  // Whether a node holds the closed ring of id (a RingOf answer, not -1).
  // Read from a bit per ring id, a few hundred bytes that stay in the
  // nearest cache, not from the counts.
  // Asked for the listed rings of most evaluations: a negative id wraps to a
  // word far past the bits, so one bound settles both, and the bound is kept
  // rather than worked out from the vector at each call.
  bool Holds(int id) const {
    const std::size_t word = static_cast<std::uint32_t>(id) / 64U;
    return word < words_ && ((held_[word] >> (static_cast<unsigned>(id) % 64)) & 1) != 0;
  }
  // The counts by ring id.
  std::span<const std::int32_t> Counts() const { return count_; }
  // Nodes whose ring the cache does not index.
  int Unindexed() const { return unindexed_; }

 private:
  void Mark(int id, bool held);
  // Sets countsAllFor_ after any change of the fields it stands for.
  void Settle() { countsAllFor_ = !stale_ && unindexed_ == 0 ? version_ : NoVersion; }

  std::vector<std::int32_t> count_;
  std::vector<std::uint64_t> held_;  // by ring id, a bit set where its count is above 0
  std::size_t words_ = 0;            // held_.size()
  std::int32_t unindexed_ = 0;
  std::uint64_t version_ = 0;
  bool stale_ = true;
  // The index version the counts answer for whole (see CountsAll), or NoVersion.
  static constexpr std::uint64_t NoVersion = ~std::uint64_t{0};
  std::uint64_t countsAllFor_ = NoVersion;
};

}  // namespace vestrado
