/*
 * Sizes, clears and refreshes the tables behind DayMemos: memos by row and day, and per entity and
 * day a generation with a copy of the day's cells that Compare checks and renews.
 */
#include "core/generation/DayMemos.h"

#include <algorithm>
#include <cstring>

namespace vestrado {

void DayMemos::Forget() {
  rows_ = entities_ = days_ = perDay_ = 0;
  // Swapping with an empty vector gives the memory back, which assign or clear would keep.
  std::vector<Memo>().swap(memos_);
  std::vector<DayCells>().swap(cells_);
  std::vector<std::int32_t>().swap(copies_);
}

void DayMemos::Make(const Model& model, EntityKind kind, std::size_t rows) {
  days_ = static_cast<std::size_t>(std::max(model.Days, 0));
  perDay_ = static_cast<std::size_t>(std::max(model.SlotsPerDay(), 0));
  rows_ = rows;
  entities_ = model.EntitiesOf(kind).size();
  memos_.assign(rows_ * days_, Memo{});
  cells_.assign(entities_ * days_, DayCells{});
  copies_.assign(entities_ * days_ * perDay_, 0);
}

void DayMemos::Compare(const Model& model, DayCells& kept, std::size_t at, int day, const std::int32_t* cells) {
  kept.version = model.OccupancyVersion;
  const std::int32_t* now = cells + static_cast<std::size_t>(day) * perDay_;
  std::int32_t* was = copies_.data() + at * perDay_;
  // Generation 0 means no copy was ever taken, so the stale buffer is not compared.
  if (kept.generation != 0 && std::memcmp(now, was, perDay_ * sizeof *now) == 0) return;
  std::copy_n(now, perDay_, was);
  if (++kept.generation == 0) {
    // A generation that came round again could be taken for a memo's: every
    // memo is forgotten instead.
    std::fill(memos_.begin(), memos_.end(), Memo{});
    // Restarting at 1, since 0 means "none".
    kept.generation = 1;
  }
}

}  // namespace vestrado
