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

// Bit p of the result is bit p + k of bits (k from 0 up).
Bits Down(const Bits& bits, int k) {
  Bits out{};
  const int words = k / 64;
  const int shift = k % 64;
  for (int w = 0; w + words < TakenStarts::Words; ++w) {
    const auto from = static_cast<std::size_t>(w + words);
    std::uint64_t v = bits[from] >> shift;
    if (shift != 0 && from + 1 < bits.size()) v |= bits[from + 1] << (64 - shift);
    out[static_cast<std::size_t>(w)] = v;
  }
  return out;
}

// Bit p of the result is bit p - k of bits (k from 0 up).
Bits Up(const Bits& bits, int k) {
  Bits out{};
  const int words = k / 64;
  const int shift = k % 64;
  for (int w = TakenStarts::Words - 1; w - words >= 0; --w) {
    const auto from = static_cast<std::size_t>(w - words);
    std::uint64_t v = bits[from] << shift;
    if (shift != 0 && from >= 1) v |= bits[from - 1] >> (64 - shift);
    out[static_cast<std::size_t>(w)] = v;
  }
  return out;
}

// The bits first .. last (inclusive) set.
Bits Range(int first, int last) {
  Bits out{};
  for (int w = 0; w < TakenStarts::Words; ++w) {
    const int lo = std::max(first, w * 64);
    const int hi = std::min(last, w * 64 + 63);
    if (lo > hi) continue;
    const int n = hi - lo + 1;
    const std::uint64_t ones = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    out[static_cast<std::size_t>(w)] = ones << (lo - w * 64);
  }
  return out;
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
    // The starts at which the member's cells lie inside the week; a member
    // of no half-hour takes no cell.
    const int first = std::max(0, -member.shift);
    const int last = slots - member.span - member.shift;
    if (member.span <= 0 || last < first) continue;
    Bits held{};
    bool any = false;
    for (const std::int32_t* cells : member.cells) {
      if (cells == nullptr) continue;
      AddHeldCells(cells, slots, held);
      any = true;
    }
    if (!any) continue;
    // Bit p: a cell of p .. p + span - 1 is held.
    Bits reach = held;
    for (int k = 1; k < member.span; ++k) {
      const Bits next = Down(held, k);
      for (std::size_t w = 0; w < reach.size(); ++w) reach[w] |= next[w];
    }
    // Bit s: the member started at s + shift finds a cell held.
    const Bits starts = member.shift >= 0 ? Down(reach, member.shift) : Up(reach, -member.shift);
    const Bits inside = Range(first, last);
    for (std::size_t w = 0; w < bits_.size(); ++w) bits_[w] |= starts[w] & inside[w];
  }
}

}  // namespace vestrado
