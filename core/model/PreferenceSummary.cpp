/*
 * Fills the summary table's texts from the permit counts: it sizes the grid from the model's days
 * and hours, writes the headings, then one "permitted/forbidden" pair per half-hour cell of each
 * day and hour.
 */
#include "core/model/PreferenceSummary.h"

#include "core/model/Model.h"

#include <algorithm>
#include <cstdio>

namespace vestrado {

PreferenceSummaryTable PreferenceSummaryCells(const Model& model, const PermitCounts& counts,
                                              const std::array<std::string, 7>& dayNames,
                                              const std::string& hourTitle) {
  PreferenceSummaryTable table;
  // Days are capped at the number of day names so that `dayNames` is never indexed past its end; a
  // negative hour count gives no hour rows.
  const int days = std::clamp(model.Days, 0, static_cast<int>(dayNames.size()));
  const int hours = std::max(0, model.HoursPerDay);
  table.columns = days * 2 + 1;
  // For example, 5 days and 6 hours give 11 columns and 9 rows.
  table.rows = hours + 3;
  table.cells.assign(static_cast<std::size_t>(table.columns) * static_cast<std::size_t>(table.rows), std::string());
  table.hidden.assign(static_cast<std::size_t>(table.columns), false);
  auto cell = [&table](int column, int row) -> std::string& {
    return table.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(table.columns) +
                       static_cast<std::size_t>(column)];
  };
  cell(0, 1) = hourTitle;
  for (int d = 0; d < days; ++d) {
    cell(2 * d + 1, 0) = dayNames[static_cast<std::size_t>(d)];
    if (model.HalfHourMode != 0) {
      cell(2 * d + 1, 1) = "1\xAA/2";
      cell(2 * d + 2, 1) = "2\xAA/2";
    } else {
      // The hidden column is still filled with counts below.
      table.hidden[static_cast<std::size_t>(2 * d + 2)] = true;
    }
    cell(2 * d + 1, 2) = cell(2 * d + 2, 2) = ".p/xz";
  }
  char text[32];
  for (int h = 0; h < hours; ++h) {
    std::snprintf(text, sizeof text, "%2d", h + 1);
    cell(0, h + 3) = text;
    for (int d = 0; d < days; ++d) {
      // Four counts per day and hour, first half then second, each permitted then forbidden: day
      // 1, hour 2, 6 hours gives index 32.
      const std::size_t at = static_cast<std::size_t>((d * hours + h) * 4);
      // Cells whose four counts fall outside `counts` stay empty.
      if (at + 3 >= counts.size()) continue;
      for (int half = 0; half < 2; ++half) {
        std::snprintf(text, sizeof text, "%d/%d", counts[at + 2 * half], counts[at + 2 * half + 1]);
        cell(2 * d + 1 + half, h + 3) = text;
      }
    }
  }
  return table;
}

}  // namespace vestrado
