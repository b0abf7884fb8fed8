/*
 * Derives each day block's starting half-hour from the break hours, and reads block bounds back
 * clamped to the day's half-hours.
 */
#include "core/model/DayBlocks.h"

#include <algorithm>

#include "core/model/Model.h"

namespace vestrado {

void ComputeDayBlocks(Model& model) {
  model.DayBlockStart.fill(-1);
  model.DayBlockCount = 1;
  model.DayBlockStart[0] = 0;
  for (int n = 1; n <= 6; ++n) {
    if (model.Breaks[n - 1] > 0) {
      model.DayBlockCount += 1;
      // Each positive break rewrites the next entry to the day's end, so the end lands after the
      // last positive break. Example: breaks 3 and 5 with 8 hours give 0, 6, 10, 16 and
      // DayBlockCount 3.
      model.DayBlockStart[static_cast<std::size_t>(n)] = 2 * model.Breaks[n - 1];
      model.DayBlockStart[static_cast<std::size_t>(n + 1)] = 2 * model.HoursPerDay;
    }
  }
}

int DayBlockBegin(const Model& model, int block) {
  if (block <= 0 || block >= Model::DayBlockLimit) return 0;
  return std::clamp(static_cast<int>(model.DayBlockStart[static_cast<std::size_t>(block)]), 0,
                    model.SlotsPerDay());
}

int DayBlockEnd(const Model& model, int block) {
  // The last block, or an entry of -1, ends at the day's end.
  if (block + 1 >= model.DayBlockCount || block + 1 >= Model::DayBlockLimit) return model.SlotsPerDay();
  const int end = model.DayBlockStart[static_cast<std::size_t>(block + 1)];
  return end < 0 ? model.SlotsPerDay() : std::clamp(end, 0, model.SlotsPerDay());
}

}  // namespace vestrado
