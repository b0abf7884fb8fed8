#pragma once
// The texts of the data window's summary of permitted and forbidden slots:
// one column for the hours and two per day (first and second half-hour),
// three heading rows (day names, the half-hours, the legend) and one row per
// hour with "permitted/forbidden" counts.

#include <array>
#include <string>
#include <vector>

#include "core/model/AvailabilityGrids.h"

namespace vestrado {

struct PreferenceSummaryTable {
  int columns = 0;
  int rows = 0;
  std::vector<std::string> cells;  // row by row
  // Outside half-hour mode the second column of each day is not shown.
  std::vector<bool> hidden;

  const std::string& Cell(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
};

// counts as SlotPermitCounts gives them; dayNames by day; hourTitle the
// heading of the hours' column.
PreferenceSummaryTable PreferenceSummaryCells(const Model& model, const PermitCounts& counts,
                                              const std::array<std::string, 7>& dayNames,
                                              const std::string& hourTitle);

}  // namespace vestrado
