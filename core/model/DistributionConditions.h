#pragma once
// The condition items that are not written into grids: a range kept free on
// a number of days ("2x(1,3)"), a number of free blocks a day ("LB(2)") and
// one of two ranges kept free ("LI(1,2)M(3,4)"); and the gaps of a
// timetable.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/AvailabilityGrids.h"
#include "core/model/Model.h"

namespace vestrado {

struct GapCounts {
  int gaps = 0;        // free half-hours between classes inside a block of a day
  int prohibited = 0;  // classes on 'x' or 'z' cells
  int unwanted = 0;    // classes on 'p', 'x' or 'z' cells
};

// The three counts over the placed sessions of one group, teacher or room;
// its grid carries its condition codes (ordering mode) for the count.
GapCounts GapsOf(const Model& model, EntityKind kind, int index);
// The same over an entity with grids, its grid with its condition codes
// written in given (ConditionCodeGrid), as a run that counts many times
// prepares it once.
GapCounts GapsOf(const Model& model, const Entity& e, const GridBuffer& grid);
GridBuffer ConditionCodeGrid(const Model& model, const Entity& e);

// The same counts one day at a time (GapsOf is their sum over the week's
// days), the blocks of a day found once from the model's hours and breaks.
class DayGapCounter {
 public:
  explicit DayGapCounter(const Model& model);
  // The half-hours of a day the counts read (0 when the day has none).
  int PerDay() const { return perDay_; }
  GapCounts Day(const Entity& e, const GridBuffer& grid, int day) const;

 private:
  // Where the blocks of a day begin, then the end of the day: the blocks
  // are bounds_[k] .. bounds_[k + 1] - 1 for k + 1 < count_.
  std::array<int, 2 + sizeof(Model::Breaks) / sizeof(int)> bounds_{};
  std::size_t count_ = 0;
  int perDay_ = 0;
};

// How far placing a session at slot would fall short of the first unmet
// distribution condition of codes; 0 when none. "On N days" items count
// only when their kind is at least threshold in character order. A cell is
// taken when the occupancy holds a session there (not negative).
int ConditionDeficit(const Model& model, std::span<const std::int32_t> occupancy, std::string_view codes,
                     int slot, char threshold);

// False when codes hold no item that ConditionDeficit looks at: it then
// finds no shortfall for any occupancy, slot and threshold.
bool HasDistributionConditions(std::string_view codes);

// The summed shortfall of all distribution conditions of codes over a whole
// occupancy; never below 0.
int TotalConditionDeficit(const Model& model, std::span<const std::int32_t> occupancy,
                          std::string_view codes);

}  // namespace vestrado
