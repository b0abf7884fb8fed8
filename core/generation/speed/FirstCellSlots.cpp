#include "core/generation/speed/FirstCellSlots.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace vestrado {

namespace {

// What stands in the first cell of a candidate: nothing the forecast reads
// first, a session outside the rings a displacement moves, or a ring's.
constexpr std::int32_t CellFree = -2;
constexpr std::int32_t NoRing = -1;

std::int32_t FirstCellRing(const FirstCellSlots::Timetable& timetable, const FirstCellSlots::Probe& probe,
                           std::int32_t slot) {
  const int cell = slot + probe.shift;
  if (probe.cells == nullptr || probe.span <= 0 || cell < 0 || cell + probe.span > probe.weekCells) return CellFree;
  const std::int32_t v = probe.cells[cell];
  if (v < 0) return CellFree;
  const auto at = static_cast<std::size_t>(v);
  const std::int32_t ring = at < timetable.ringOf.size() ? timetable.ringOf[at] : NoRing;
  return ring >= 0 ? ring : NoRing;
}

}  // namespace

void FirstCellSlots::Clear() {
  named_.clear();
  places_.clear();
  for (Sorted& s : unnamed_) {
    s.version = 0;
    s.name = 0;
  }
  last_ = nullptr;
  lastSession_ = -1;
}

void FirstCellSlots::Sort(const Timetable& timetable, const Probe& probe, std::span<const std::int32_t> candidates,
                          Sorted& sorted) {
  sorted.version = timetable.version;
  sorted.ringIndexVersion = timetable.ringIndexVersion;
  sorted.probe = probe;
  sorted.candidates.assign(candidates.begin(), candidates.end());
  sorted.read.clear();
  if (probe.cells != nullptr && probe.span > 0 && !candidates.empty()) {
    sorted.low = std::max(candidates.front() + probe.shift, 0);
    const int high = std::min(candidates.back() + probe.shift + 1, probe.weekCells);
    if (sorted.low < high) sorted.read.assign(probe.cells + sorted.low, probe.cells + high);
  }
  sorted.positionAt.assign(sorted.read.size(), -1);
  sorted.words = Words(candidates.size());
  sorted.room = std::min<std::size_t>(2 * candidates.size(), std::numeric_limits<std::uint16_t>::max());
  sorted.free.assign(sorted.words, 0);
  ForgetMet(sorted);
  // Room for two rings a slot (see HeldOf); a ring's words are cleared as it is met.
  if (sorted.held.size() < 2 * candidates.size() * sorted.words) {
    sorted.held.resize(2 * candidates.size() * sorted.words);
  }
  sorted.ringAt.assign(candidates.size(), NoRing);
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const int cell = candidates[k] + probe.shift - sorted.low;
    if (cell >= 0 && static_cast<std::size_t>(cell) < sorted.read.size()) {
      sorted.positionAt[static_cast<std::size_t>(cell)] = static_cast<std::int32_t>(k);
    }
    const std::int32_t ring = FirstCellRing(timetable, probe, candidates[k]);
    sorted.ringAt[k] = ring;
    const std::uint64_t bit = std::uint64_t{1} << (k % 64);
    if (ring == CellFree) {
      sorted.free[k / 64] |= bit;
    } else if (ring >= 0) {
      // Each candidate brings one ring at most: there is room for every ring
      // met, unless there are more than a place in placeOf can tell. Such a
      // slot counts as free: it is forecast, which only costs time.
      if (std::uint64_t* held = HeldOf(sorted, ring)) {
        held[k / 64] |= bit;
      } else {
        sorted.free[k / 64] |= bit;
        sorted.ringAt[k] = CellFree;
      }
    }
  }
}

std::uint64_t* FirstCellSlots::HeldOf(Sorted& sorted, std::int32_t ring) {
  std::size_t at = PlaceIndex(sorted.placeBase, ring);
  std::uint32_t place = at < sorted.placeOf.size() ? sorted.placeOf[at] : 0;
  if (place == 0) {
    // Room for twice as many rings as candidates, as far as placeOf can tell
    // them: the rings whose slots all went keep their words until the room
    // is full (see Regroup).
    if (sorted.met >= sorted.room) return nullptr;
    if (at >= sorted.placeOf.size()) at = Cover(sorted, ring);
    std::fill_n(sorted.held.begin() + static_cast<std::ptrdiff_t>(sorted.met * sorted.words), sorted.words, 0);
    place = static_cast<std::uint32_t>(++sorted.met);
    sorted.placeOf[at] = static_cast<std::uint16_t>(place);
    sorted.metRings.push_back(ring);
  }
  return sorted.held.data() + (place - 1) * sorted.words;
}

std::size_t FirstCellSlots::Cover(Sorted& sorted, std::int32_t ring) {
  if (sorted.placeOf.empty()) {
    sorted.placeBase = ring;
  } else if (ring < sorted.placeBase) {
    sorted.placeOf.insert(sorted.placeOf.begin(), static_cast<std::size_t>(sorted.placeBase - ring), 0);
    sorted.placeBase = ring;
  }
  const std::size_t at = PlaceIndex(sorted.placeBase, ring);
  if (sorted.placeOf.size() <= at) sorted.placeOf.resize(at + 1, 0);
  return at;
}

bool FirstCellSlots::Resort(const Timetable& timetable, const Probe& probe, Sorted& sorted, std::size_t position) {
  const std::int32_t ring = FirstCellRing(timetable, probe, sorted.candidates[position]);
  std::int32_t& was = sorted.ringAt[position];
  if (ring == was) return true;
  const std::uint64_t bit = std::uint64_t{1} << (position % 64);
  const std::size_t word = position / 64;
  if (was == CellFree) {
    sorted.free[word] &= ~bit;
  } else if (was >= 0) {
    sorted.held[(PlaceOf(sorted, was) - 1) * sorted.words + word] &= ~bit;
  }
  if (ring == CellFree) {
    sorted.free[word] |= bit;
  } else if (ring >= 0) {
    std::uint64_t* held = HeldOf(sorted, ring);
    if (held == nullptr) {
      // No room for a ring met anew: the rings that hold no slot give theirs up.
      was = NoRing;
      Regroup(sorted);
      held = HeldOf(sorted, ring);
      if (held == nullptr) return false;
    }
    held[word] |= bit;
  }
  was = ring;
  return true;
}

void FirstCellSlots::ForgetMet(Sorted& sorted) {
  for (const std::int32_t ring : sorted.metRings) sorted.placeOf[PlaceIndex(sorted.placeBase, ring)] = 0;
  sorted.metRings.clear();
  sorted.met = 0;
}

void FirstCellSlots::Regroup(Sorted& sorted) {
  ForgetMet(sorted);
  // Each candidate brings one ring at most: the rings that hold slots fit,
  // but where more than placeOf can tell (such a slot counts as free, as
  // when sorted).
  for (std::size_t k = 0; k < sorted.ringAt.size(); ++k) {
    const std::int32_t ring = sorted.ringAt[k];
    if (ring < 0) continue;
    const std::uint64_t bit = std::uint64_t{1} << (k % 64);
    if (std::uint64_t* held = HeldOf(sorted, ring)) {
      held[k / 64] |= bit;
    } else {
      sorted.free[k / 64] |= bit;
      sorted.ringAt[k] = CellFree;
    }
  }
}

bool FirstCellSlots::Update(const Timetable& timetable, const Probe& probe, Sorted& sorted) {
  const std::int32_t* now = probe.cells + sorted.low;
  std::int32_t* read = sorted.read.data();
  const std::size_t cells = sorted.read.size();
  // Most changes of the timetable leave every cell read as it was: one
  // comparison of them all tells so.
  if (std::equal(now, now + cells, read)) {
    sorted.version = timetable.version;
    return true;
  }
  // Else compared a block at a time, and cell by cell only in a block that
  // changed: a change of the timetable leaves all but a few cells as they were.
  constexpr std::size_t Block = 16;
  for (std::size_t from = 0; from < cells; from += Block) {
    const std::size_t to = std::min(cells, from + Block);
    if (std::equal(now + from, now + to, read + from)) continue;
    for (std::size_t c = from; c < to; ++c) {
      if (now[c] == read[c]) continue;
      read[c] = now[c];
      const std::int32_t position = sorted.positionAt[c];
      if (position >= 0 && !Resort(timetable, probe, sorted, static_cast<std::size_t>(position))) return false;
    }
  }
  sorted.version = timetable.version;
  return true;
}

bool FirstCellSlots::SameSorting(const Sorted& sorted, const Timetable& timetable, const Probe& probe,
                                 std::span<const std::int32_t> candidates) {
  if (sorted.version == 0 || sorted.ringIndexVersion != timetable.ringIndexVersion ||
      !SameProbe(sorted.probe, probe)) {
    return false;
  }
  return std::equal(candidates.begin(), candidates.end(), sorted.candidates.begin(), sorted.candidates.end());
}

void FirstCellSlots::Refresh(const Timetable& timetable, const Probe& probe,
                             std::span<const std::int32_t> candidates, Sorted& sorted) {
  if (sorted.version == timetable.version || sorted.read.empty()) {
    sorted.version = timetable.version;
  } else if (!Update(timetable, probe, sorted)) {
    Sort(timetable, probe, candidates, sorted);
  }
}

std::size_t FirstCellSlots::NamedPlace(std::uint32_t name, const Probe& probe) {
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(probe.cells)) / sizeof(std::int32_t) +
                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(probe.shift)) * 31 +
                   static_cast<std::uint64_t>(name) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>((key * 0xC2B2AE3D27D4EB4FULL) >> 40);
}

void FirstCellSlots::Enter(std::size_t index) {
  const std::size_t mask = places_.size() - 1;
  std::uint32_t* places = places_.data();
  std::size_t at = NamedPlace(named_[index].name, named_[index].probe) & mask;
  while (places[at] != 0) at = (at + 1) & mask;
  places[at] = static_cast<std::uint32_t>(index + 1);
}

FirstCellSlots::Sorted& FirstCellSlots::FindNamed(const Timetable& timetable, const Probe& probe,
                                                  std::span<const std::int32_t> candidates, std::uint32_t name) {
  // Names are handed out anew with the ring index: the sortings of the
  // names before are of no use then.
  if (namesIndexVersion_ != timetable.ringIndexVersion || places_.empty()) {
    if (last_ != nullptr && last_->name != 0) last_ = nullptr;
    named_.clear();
    // Room for all at once: the sortings never move, the last call's included.
    named_.reserve(NamedCapacity);
    places_.assign(2 * NamedCapacity, 0);
    namesIndexVersion_ = timetable.ringIndexVersion;
  }
  // Which place a sorting has depends on where its occupancy lies, but not
  // whether it is kept: only the steps of the search for it do.
  const std::size_t mask = places_.size() - 1;
  const std::uint32_t* places = places_.data();
  Sorted* const named = named_.data();
  for (std::size_t at = NamedPlace(name, probe) & mask; places[at] != 0; at = (at + 1) & mask) {
    Sorted& sorted = named[places[at] - 1];
    if (sorted.name == name && SameProbe(sorted.probe, probe)) {
      Refresh(timetable, probe, candidates, sorted);
      return sorted;
    }
  }
  if (named_.size() < NamedCapacity) {
    named_.emplace_back();
    Sorted& sorted = named_.back();
    Sort(timetable, probe, candidates, sorted);
    sorted.name = name;
    Enter(named_.size() - 1);
    return sorted;
  }
  // The one asked for least recently makes room; the places are entered anew.
  std::size_t gone = 0;
  for (std::size_t k = 1; k < named_.size(); ++k) {
    if (named_[k].used < named_[gone].used) gone = k;
  }
  Sorted& sorted = named_[gone];
  if (last_ == &sorted) last_ = nullptr;
  Sort(timetable, probe, candidates, sorted);
  sorted.name = name;
  std::fill(places_.begin(), places_.end(), 0);
  for (std::size_t k = 0; k < named_.size(); ++k) Enter(k);
  return sorted;
}

FirstCellSlots::Sorted& FirstCellSlots::FindUnnamed(const Timetable& timetable, const Probe& probe,
                                                    std::span<const std::int32_t> candidates) {
  for (Sorted& sorted : unnamed_) {
    if (SameSorting(sorted, timetable, probe, candidates)) {
      Refresh(timetable, probe, candidates, sorted);
      return sorted;
    }
  }
  // The place asked for least recently, or one that holds nothing.
  const auto asked = [](const Sorted& s) { return s.version == 0 ? 0 : s.used; };
  Sorted* sorted = &unnamed_[0];
  for (Sorted& s : unnamed_) {
    if (asked(s) < asked(*sorted)) sorted = &s;
  }
  Sort(timetable, probe, candidates, *sorted);
  sorted->name = 0;
  return *sorted;
}

FirstCellSlots::Sorted& FirstCellSlots::FindAnew(const Timetable& timetable, const Probe& probe,
                                                 std::span<const std::int32_t> candidates, Source source) {
  Sorted& sorted =
      source.name != 0 ? FindNamed(timetable, probe, candidates, source.name) : FindUnnamed(timetable, probe, candidates);
  sorted.used = asked_;
  last_ = &sorted;
  return sorted;
}

}  // namespace vestrado
