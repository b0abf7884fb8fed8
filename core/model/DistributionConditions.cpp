/*
 * Evaluates an entity's condition codes against its week of occupied half-hour slots, where a slot
 * is taken when its value is non-negative. Week wraps the occupancy and counts free days in an
 * item's range and free blocks of a day. ConditionDeficit tests one candidate slot by counting it
 * as taken, while TotalConditionDeficit sums over the whole week. DayGapCounter and GapsOf count,
 * block by block, the empty half-hours between classes and the classes on 'p', 'x' and 'z' cells
 * of the grid that ConditionCodeGrid builds from the entity's own grid and its PREF codes.
 */
#include "core/model/DistributionConditions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/FixedText.h"
#include "core/model/AvailabilityGrids.h"
#include "core/model/ConditionCodes.h"
#include "core/model/DayBlocks.h"

namespace vestrado {

namespace {

// The occupancy and the geometry of the week, for the checks below.
class Week {
 public:
  Week(const Model& model, std::span<const std::int32_t> occupancy)
      : model_(model), occupancy_(occupancy), perDay_(model.SlotsPerDay()) {}

  int PerDay() const { return perDay_; }
  int Days() const { return model_.Days; }

  bool Taken(int slot) const {
    // Slots outside the span count as free.
    return slot >= 0 && static_cast<std::size_t>(slot) < occupancy_.size() &&
           occupancy_[static_cast<std::size_t>(slot)] >= 0;
  }
  // True when a cell of half-hours from..to-1 of the day is taken.
  bool AnyTaken(int day, int from, int to) const {
    for (int h = from; h < to; ++h) {
      if (Taken(day * perDay_ + h)) return true;
    }
    return false;
  }
  bool Inside(int slot, int day, int from, int to) const {
    // A slot of -1 is never inside, because the ranges passed here start at 0 or later.
    return slot >= day * perDay_ + from && slot < day * perDay_ + to;
  }
  // Item bounds are clamped to the day, so the loops never leave it.
  int From(const ConditionItem& item) const { return std::clamp(item.From(), 0, perDay_); }
  int To(const ConditionItem& item) const { return std::clamp(item.To(), 0, perDay_); }
  // Free days of an "on N days" item; slot, when given, counts as taken.
  int FreeDays(const ConditionItem& item, int slot) const {
    int free = 0;
    for (int d = 0; d < model_.Days; ++d) {
      if (!AnyTaken(d, From(item), To(item)) && !Inside(slot, d, From(item), To(item))) ++free;
    }
    return free;
  }
  int BlockCount() const { return model_.DayBlockCount; }
  // Free blocks of a day; slot, when given, counts as taken.
  int FreeBlocks(int day, int slot) const {
    // Starts from all blocks and removes each one holding a class or the slot.
    int free = model_.DayBlockCount;
    for (int b = 0; b < model_.DayBlockCount; ++b) {
      const int from = DayBlockBegin(model_, b);
      const int to = DayBlockEnd(model_, b);
      if (AnyTaken(day, from, to) || Inside(slot, day, from, to)) --free;
    }
    return free;
  }
  int BlocksWanted(const ConditionItem& item) const {
    const int n = item.From();
    // A request above the block count is reduced to one less than the count; with 3 blocks, From()
    // 5 gives 2.
    return n > model_.DayBlockCount ? model_.DayBlockCount - 1 : n;
  }

 private:
  const Model& model_;
  std::span<const std::int32_t> occupancy_;
  int perDay_;
};

bool Ranged(const ConditionItem& item) { return IsAvailabilityCode(item.kind); }

int DayOfItem(const ConditionItem& item) { return item.DayIsLetter() ? item.DayIndex() : -1; }

}  // namespace

GridBuffer ConditionCodeGrid(const Model& model, const Entity& e) {
  GridBuffer grid = BlankGrid();
  // Copies at most SlotCount cells of the entity's grid over the blank grid; the PREF codes are
  // then written on top.
  std::copy_n(e.grid.begin(), std::min<std::size_t>(e.grid.size(), static_cast<std::size_t>(model.SlotCount())),
              grid.begin());
  CodesIntoGrid(model, grid, FieldText(e.PREF), OrderingMode);
  return grid;
}

namespace {

// What a class on a cell of each code counts as: prohibited ('x', 'z'),
// unwanted ('p', 'x', 'z'), both bits read as counts.
constexpr std::uint8_t ProhibitedCell = 1;
constexpr std::uint8_t UnwantedCell = 2;
constexpr std::array<std::uint8_t, 256> CellKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  kinds['p'] = UnwantedCell;
  // 'x' and 'z' set both bits, so one class there adds one to prohibited and one to unwanted;
  // every other character maps to 0.
  kinds['x'] = kinds['z'] = ProhibitedCell | UnwantedCell;
  return kinds;
}();

}  // namespace

// The blocks of a day begin at its first half-hour and at the first
// half-hour of every break inside the day (ascending, each once). A break b
// ends a block at half-hour 2b - 1 and begins the next at 2b.
DayGapCounter::DayGapCounter(const Model& model) : perDay_(std::max(std::min(model.SlotsPerDay(), MaxSlots), 0)) {
  // A day without slots gets no bounds, so Day walks nothing.
  if (perDay_ <= 0) return;
  bounds_[count_++] = 0;
  for (int b : model.Breaks) {
    // Breaks that are not positive, or that fall at or past the day's end, start no block; the
    // long long product keeps a huge break from overflowing.
    if (b <= 0 || 2 * static_cast<long long>(b) >= perDay_) continue;
    const int h = 2 * b;
    std::size_t k = count_;
    if (std::find(bounds_.begin(), bounds_.begin() + static_cast<std::ptrdiff_t>(k), h) !=
        bounds_.begin() + static_cast<std::ptrdiff_t>(k)) {
      continue;
    }
    // Insertion keeps the bounds ascending. Example: 16 half-hours with breaks 5 and 3 give 0, 6,
    // 10, 16.
    for (; k > 0 && bounds_[k - 1] > h; --k) bounds_[k] = bounds_[k - 1];
    bounds_[k] = h;
    ++count_;
  }
  bounds_[count_++] = perDay_;
}

// A score counts every teacher many times: the day is walked block by
// block, so that a free cell costs one test.
GapCounts DayGapCounter::Day(const Entity& e, const GridBuffer& grid, int day) const {
  GapCounts counts;
  const int dayStart = day * perDay_;
  // Cells past the end of the occupancy count as free.
  const int taken = static_cast<int>(std::clamp<long long>(static_cast<long long>(e.occupancy.size()) - dayStart, 0, perDay_));
  for (std::size_t k = 0; k + 1 < count_; ++k) {
    int first = -1;
    int last = -1;
    int occupied = 0;
    // Each block is cut at the last half-hour the occupancy covers, so a short occupancy ends the
    // walk early.
    const int to = std::min(bounds_[k + 1], taken);
    for (int h = bounds_[k]; h < to; ++h) {
      const std::size_t slot = static_cast<std::size_t>(dayStart + h);
      if (e.occupancy[slot] < 0) continue;
      ++occupied;
      if (first < 0) first = h;
      last = h;
      const std::uint8_t kind = slot < grid.size() ? CellKinds[static_cast<unsigned char>(grid[slot])] : 0;
      counts.prohibited += kind & ProhibitedCell;
      counts.unwanted += kind >> 1;
    }
    // Gaps count only inside a block: classes at 6, 7 and 9 give 9 - 6 + 1 - 3 = 1, while a break
    // between blocks costs nothing.
    if (occupied > 0) counts.gaps += last - first + 1 - occupied;
  }
  return counts;
}

GapCounts GapsOf(const Model& model, const Entity& e, const GridBuffer& grid) {
  GapCounts counts;
  const DayGapCounter counter(model);
  // With no half-hours per day, every count stays 0.
  if (counter.PerDay() <= 0) return counts;
  for (int d = 0; d < model.Days; ++d) {
    const GapCounts day = counter.Day(e, grid, d);
    counts.gaps += day.gaps;
    counts.prohibited += day.prohibited;
    counts.unwanted += day.unwanted;
  }
  return counts;
}

GapCounts GapsOf(const Model& model, EntityKind kind, int index) {
  const Entity* e = model.EntityAt(kind, index);
  // An entity without grids contributes no counts.
  if (e == nullptr || !e->HasGrids()) return {};
  return GapsOf(model, *e, ConditionCodeGrid(model, *e));
}

bool HasDistributionConditions(std::string_view codes) {
  const ConditionItems items = ReadConditionItems(codes);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ConditionItem& item = items[i];
    // Tests the item forms that the two deficit functions below evaluate.
    if ((item.DayIsDigit() && Ranged(item)) || item.kind == 'B' ||
        (item.kind == 'I' && i + 1 < items.size() && items[i + 1].kind == 'i')) {
      return true;
    }
  }
  return false;
}

int ConditionDeficit(const Model& model, std::span<const std::int32_t> occupancy, std::string_view codes,
                     int slot, char threshold) {
  const Week week(model, occupancy);
  // The slot's day; with no half-hours per day it falls back to day 0.
  const int day = week.PerDay() > 0 ? slot / week.PerDay() : 0;
  const ConditionItems items = ReadConditionItems(codes);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ConditionItem& item = items[i];
    if (item.DayIsDigit() && Ranged(item)) {
      // Ranged items whose kind code sorts below threshold are skipped; the comparison is
      // unsigned.
      if (static_cast<unsigned char>(item.kind) < static_cast<unsigned char>(threshold)) continue;
      const int free = week.FreeDays(item, slot);
      // The first failing item decides, and its shortfall is returned without looking at later
      // items.
      if (free < item.DayDigit()) return item.DayDigit() - free;
    } else if (item.kind == 'I' && i + 1 < items.size() && items[i + 1].kind == 'i') {
      const ConditionItem& second = items[i + 1];
      int firstDay = day;
      int secondDay = day;
      // With '@' both ranges are read on the slot's day; otherwise the slot must fall on one of
      // the two item days.
      if (item.day != '@') {
        firstDay = DayOfItem(item);
        secondDay = DayOfItem(second);
        if (day != firstDay && day != secondDay) continue;
      }
      // result drops by one for each range in use, with the slot counting as use; only when both
      // are used does it reach 0 and return 2. Example: a class already in the first range and the
      // slot in the second give 1 - 1 = 0.
      int result = 2;
      if (week.AnyTaken(firstDay, week.From(item), week.To(item))) {
        result = 1;
      } else if (week.Inside(slot, firstDay, week.From(item), week.To(item))) {
        result -= 1;
      }
      if (week.AnyTaken(secondDay, week.From(second), week.To(second)) ||
          week.Inside(slot, secondDay, week.From(second), week.To(second))) {
        result -= 1;
      }
      if (result < 1) return 2 - result;
    } else if (item.kind == 'B' && (item.day == '@' || DayOfItem(item) == day)) {
      const int wanted = week.BlocksWanted(item);
      const int free = week.FreeBlocks(day, slot);
      if (free < wanted) return wanted - free;
    }
  }
  return 0;
}

int TotalConditionDeficit(const Model& model, std::span<const std::int32_t> occupancy,
                          std::string_view codes) {
  if (codes.empty() || codes[0] == '\0') return 0;
  const Week week(model, occupancy);
  const ConditionItems items = ReadConditionItems(codes);
  int total = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ConditionItem& item = items[i];
    if (item.DayIsDigit() && Ranged(item)) {
      // No threshold applies here, and a surplus of free days gives a negative term that lowers
      // the total.
      total += item.DayDigit() - week.FreeDays(item, -1);
    } else if (item.kind == 'I' && i + 1 < items.size() && items[i + 1].kind == 'i') {
      const ConditionItem& second = items[i + 1];
      if (item.day == '@') {
        for (int d = 0; d < week.Days(); ++d) {
          // Each range holding a class adds one, on every day when the item day is '@'.
          total += week.AnyTaken(d, week.From(item), week.To(item)) ? 1 : 0;
          total += week.AnyTaken(d, week.From(second), week.To(second)) ? 1 : 0;
        }
      } else {
        total += week.AnyTaken(DayOfItem(item), week.From(item), week.To(item)) ? 1 : 0;
        total += week.AnyTaken(DayOfItem(second), week.From(second), week.To(second)) ? 1 : 0;
      }
    } else if (item.kind == 'B' && (item.day == '@' || item.DayIsLetter())) {
      const int wanted = week.BlocksWanted(item);
      for (int position = 0; position < DaysLimit; ++position) {
        const bool counted = position < week.Days() && (item.day == '@' || DayOfItem(item) == position);
        // Every day position up to DaysLimit adds a term: counted days add wanted minus free
        // blocks, and others add wanted minus all blocks. Example: wanted 2 with 3 blocks gives -1
        // for each uncounted position.
        total += wanted - (counted ? week.FreeBlocks(position, -1) : week.BlockCount());
      }
    }
  }
  // Negative terms offset positive ones before the total is floored at 0.
  return std::max(total, 0);
}

}  // namespace vestrado
