#pragma once
// What the score of a timetable counted of each teacher, kept with the
// cells it found taken. A teacher's gaps, classes on refused or unwanted
// cells and condition shortfall depend only on which of its cells are taken
// (its grid and its codes do not change while a run lasts), and the
// combinations of one ring differ in a few teachers: the others are not
// counted again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/AvailabilityGrids.h"
#include "core/model/DistributionConditions.h"
#include "core/model/Model.h"

namespace vestrado {

struct TeacherScoreTerms {
  GapCounts counts;
  int deficit = 0;
};

class TeacherScoreMemory {
 public:
  // Forgets every teacher: at the start of a run, whose data may differ.
  void Clear() { teachers_.clear(); }
  // The terms of teacher t (who has grids) as its occupancy stands.
  const TeacherScoreTerms& Terms(const Model& model, int t);

 private:
  struct Teacher {
    bool prepared = false;
    bool counted = false;
    GridBuffer codes{};  // the grid with the condition codes written in
    // The cells the terms read: the days of the week, and the day of any
    // item of the codes that names a later day. No other cell changes them.
    std::size_t readCells = 0;
    // Those cells of the occupancy as they were counted: compared whole,
    // which costs less than reading which cells are taken (a cell that
    // changed hands is counted again, for the same terms).
    std::vector<std::int32_t> cells;
    TeacherScoreTerms terms;
  };
  std::vector<Teacher> teachers_;
};

}  // namespace vestrado
