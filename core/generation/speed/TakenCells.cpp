#include "core/generation/speed/TakenCells.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vestrado {

namespace {

using Bits = TakenStarts::Bits;

// Adds to held a bit for every cell of the week that holds a session (is
// not negative). Four cells at a time where the processor tells their sign
// bits in one step.
void AddHeldCells(const std::int32_t* cells, int slots, Bits& held) {
  for (int base = 0, w = 0; base < slots; base += 64, ++w) {
    const int n = std::min(64, slots - base);
    const std::int32_t* word = cells + base;
    std::uint64_t free = 0;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + i));
      free |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(four))) << i;
    }
#endif
    for (; i < n; ++i) free |= static_cast<std::uint64_t>(word[i] < 0 ? 1 : 0) << i;
    const std::uint64_t inWeek = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    held[static_cast<std::size_t>(w)] |= ~free & inWeek;
  }
}

// The 64 bits of bits from bit `from` on (none outside the bits); read a
// word at a time, so that a read of the shifted windows stays a short loop.
std::uint64_t Window(const Bits& bits, int from) {
  const int word = from >= 0 ? from / 64 : -((63 - from) / 64);
  const int shift = from - word * 64;
  const auto at = [&](int w) { return w >= 0 && w < TakenStarts::Words ? bits[static_cast<std::size_t>(w)] : 0; };
  const std::uint64_t low = at(word);
  return shift == 0 ? low : (low >> shift) | (at(word + 1) << (64 - shift));
}

}  // namespace

void TakenStarts::Read(const Model& model, const RingShape& shape) {
  model_ = &model;
  shape_ = &shape;
  const int slots = model.SlotCount();
  bitwise_ = slots >= 0 && slots <= Words * 64;
  if (!bitwise_) return;
  slots_ = static_cast<std::uint32_t>(slots);
  bits_.fill(0);
  for (const RingShape::Member& member : shape.Members()) {
    // The starts of the week at which the member's cells lie inside the
    // week; a member of no half-hour takes no cell.
    const int first = std::max(0, -member.shift);
    const int last = std::min(slots - 1, slots - member.span - member.shift);
    if (member.span <= 0 || last < first) continue;
    Bits held{};
    bool any = false;
    for (const std::int32_t* cells : member.cells) {
      if (cells == nullptr) continue;
      AddHeldCells(cells, slots, held);
      any = true;
    }
    if (!any) continue;
    // Start s finds a held cell in s + shift .. s + shift + span - 1, for
    // s from first to last.
    for (int w = first / 64; w <= last / 64; ++w) {
      std::uint64_t starts = 0;
      for (int k = 0; k < member.span; ++k) starts |= Window(held, w * 64 + member.shift + k);
      const int from = std::max(first - w * 64, 0);
      const int to = std::min(last - w * 64, 63);
      const std::uint64_t upTo = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (to + 1)) - 1;
      bits_[static_cast<std::size_t>(w)] |= starts & upTo & (~std::uint64_t{0} << from);
    }
  }
}

}  // namespace vestrado
