#pragma once
// What the score of a timetable counted of each teacher, kept with the
// cells it found taken. A teacher's gaps, classes on refused or unwanted
// cells and condition shortfall depend only on which of its cells are taken
// (its grid and its codes do not change while a run lasts), and the
// combinations of one ring differ in a few teachers: the others are not
// counted again. The gaps and the classes on refused or unwanted cells are
// sums over the days, kept day by day: a teacher whose week changed is
// counted again only on the days whose cells changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Model.h"

namespace vestrado {

struct TeacherScoreTerms {
  GapCounts counts;
  int deficit = 0;
};

// The terms of every teacher with grids added up as a score takes them:
// half of each teacher's gaps, refused and unwanted classes (rounded down)
// and its condition shortfall.
struct TeacherScoreSums {
  std::int64_t gaps = 0;
  std::int64_t prohibited = 0;
  std::int64_t unwanted = 0;
  std::int64_t deficit = 0;
};

class TeacherScoreMemory {
 public:
  // Forgets every teacher: at the start of a run, whose data may differ.
  void Clear() {
    teachers_.clear();
    dayGaps_.reset();
  }
  // The terms of teacher t (who has grids) as its occupancy stands.
  const TeacherScoreTerms& Terms(const Model& model, int t);
  // The terms of all teachers with grids as their occupancies stand.
  TeacherScoreSums Sums(const Model& model);

 private:
  struct Teacher {
    bool prepared = false;
    bool counted = false;
    bool hasCodes = false;
    GridBuffer codes{};  // the grid with the condition codes written in
    // The cells the terms read: the days of the week, and the day of any
    // item of the codes that names a later day. No other cell changes them.
    std::size_t readCells = 0;
    // Those cells of the occupancy as they were counted: compared whole,
    // which costs less than reading which cells are taken (a cell that
    // changed hands is counted again, for the same terms).
    std::vector<std::int32_t> cells;
    std::vector<GapCounts> days;  // the counts of each day of the week, as counted
    TeacherScoreTerms terms;
    std::array<int, 4> halves{};  // the terms as a score adds them (see TeacherScoreSums)
  };
  void Resize(const Model& model, int t);
  bool Unchanged(const Teacher& kept, const Entity& teacher) const;
  void Count(const Model& model, int t);
  void CountChangedDays(const Entity& teacher, Teacher& kept, std::size_t read) const;

  std::vector<Teacher> teachers_;
  std::optional<DayGapCounter> dayGaps_;  // the model's days, from the first count of a run
};

}  // namespace vestrado
