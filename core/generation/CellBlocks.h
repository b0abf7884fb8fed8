#pragma once
// Tests over a block of occupancy cells for the sessions of a ring on
// consecutive sessions (first to first + size - 1): one test for the whole
// block, without a branch per cell, which the compiler turns into vector
// instructions. Free cells (negative) wrap far above any ring.

#include <cstdint>

namespace vestrado {

constexpr int CellBlock = 16;

inline bool BlockHolds(const std::int32_t* cells, std::uint32_t first, std::uint32_t size) {
  std::uint32_t hits = 0;
  for (int k = 0; k < CellBlock; ++k) {
    hits |= static_cast<std::uint32_t>(static_cast<std::uint32_t>(cells[k]) - first < size);
  }
  return hits != 0;
}

}  // namespace vestrado
