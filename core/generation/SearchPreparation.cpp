#include "core/generation/SearchPreparation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vestrado {

namespace {

// Every negative cell becomes -1: written without a test per cell, which
// the compiler turns into vector instructions (the wider ones where the
// processor has them); the search prepares every room at every depth.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void FreeCellsAsMinusOne(std::int32_t* cells, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) cells[k] = std::max(cells[k], std::int32_t{-1});
}

}  // namespace

void PrepareSearch(Model& model) {
  for (int i = 0; i <= model.LastSession; ++i) {
    model.SessionAt(i)->flags &= static_cast<std::uint8_t>(~SessionPlacedByRun);
  }
  for (int r = 0; r < model.RoomCount; ++r) {
    std::vector<std::int32_t>& occupancy = model.Rooms[static_cast<std::size_t>(r)].occupancy;
    FreeCellsAsMinusOne(occupancy.data(), occupancy.size());
  }
}

}  // namespace vestrado
