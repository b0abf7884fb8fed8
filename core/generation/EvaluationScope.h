#pragma once
// What one slot evaluation keeps beside its conflict list while it runs:
// the rings of its entries, marked in the cache with a mark of its own, so
// that whether a ring is listed already is one look, and whether the room-choice tables are still to be
// filled for its ring (only a room or pool teacher choice reads them, and
// most evaluations make none).

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/generation/EvaluationCache.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/GeneratorRun.h"
#include "core/generation/SearchTypes.h"
#include "core/model/Model.h"

namespace vestrado {

struct MemberReads;

class EvaluationScope {
 public:
  // Takes the list as it stands: its entries up to the first free one.
  EvaluationScope(const Model& model, EvaluationCache& cache, ConflictList& conflicts)
      : model_(model),
        cache_(cache),
        conflicts_(conflicts),
        mark_(cache.NewListMark(model)),
        ringOf_(cache.RingIndex(model)) {
    // An evaluation hands in an empty list.
    if (conflicts_[0] != -1) TakeAppended();
  }

  ConflictList& Conflicts() { return conflicts_; }
  // Entries before the first free one (ConflictCount).
  int Count() const { return count_; }

  // ConflictRingListed and AddConflictRing with the run's cache. Every
  // change to the list goes through Add, or is followed by TakeAppended:
  // the ring ids marked with the scope's mark then are always those of its
  // entries.
  bool Listed(int session) const {
    const std::int32_t id = session >= 0 && static_cast<std::size_t>(session) < ringOf_.size()
                                ? ringOf_[static_cast<std::size_t>(session)]
                                : -1;
    // Rings outside closed rings are walked out, as the list alone would be.
    if (id < 0 || offRing_) return WalkedListed(session);
    return cache_.ListMarks()[static_cast<std::size_t>(id)] == mark_;
  }
  void Add(int session) {
    if (count_ == ConflictCapacity || Listed(session)) return;
    const std::int32_t head = cache_.RingHead(model_, session);
    conflicts_[static_cast<std::size_t>(count_)] = head;
    const std::int32_t id =
        head >= 0 && static_cast<std::size_t>(head) < ringOf_.size() ? ringOf_[static_cast<std::size_t>(head)] : -1;
    // The entries past the new one are free, as an evaluation fills its
    // list, unless a list handed in stood otherwise.
    if (id < 0 || (count_ + 1 < ConflictCapacity && conflicts_[static_cast<std::size_t>(count_) + 1] != -1)) {
      TakeAppended();
      return;
    }
    cache_.ListMarks()[static_cast<std::size_t>(id)] = mark_;
    ++count_;
  }
  // Takes the entries written past the ones taken so far.
  void TakeAppended();

  // The evaluation of `ring` leaves the room-choice tables (the rooms its
  // teachers took, the pupils before each teacher) to be filled just before
  // a teacher or room is chosen. Until then nothing that they are filled
  // from changes: only such a choice changes a chosen teacher.
  void DeferTables(int ring, bool placing) {
    tablesRing_ = ring;
    placing_ = placing;
  }
  void FillDeferredTables(Model& model, GeneratorRun& run);

 private:
  bool WalkedListed(int session) const;

  const Model& model_;
  EvaluationCache& cache_;
  ConflictList& conflicts_;
  std::uint32_t mark_;
  std::span<const std::int32_t> ringOf_;
  int count_ = 0;
  // An entry stands outside closed rings: its ring is then walked out.
  bool offRing_ = false;
  int tablesRing_ = -1;
  bool placing_ = false;
};

// FindConflicts on the scope's list, for a member as reads found it.
int FindConflicts(Model& model, GeneratorRun& run, GenerationHost& host, const MemberReads& reads, int startSlot,
                  EvaluationScope& scope, int preferenceLevel, bool stopAtConflict);

}  // namespace vestrado
