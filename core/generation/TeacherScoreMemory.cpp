/*
 * Keeps each teacher's score terms together with a copy of the occupancy cells they were counted
 * from, and recounts only when those cells differ. Terms and Sums compare the copy with the
 * current occupancy through Unchanged and call Count when it differs. Count prepares each teacher
 * once, which covers the code grid, the range of cells read and the day slots, and builds the
 * shared day counter on first use; CountChangedDays then recounts only the days whose cells
 * changed.
 */
#include "core/generation/TeacherScoreMemory.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/model/ConditionCodes.h"

namespace vestrado {

namespace {

// PREF may fill its whole array without a terminator, so the length also stops at the array's
// size.
std::string_view CodesOf(const Entity& entity) {
  std::size_t n = 0;
  while (n < sizeof entity.PREF && entity.PREF[n] != '\0') ++n;
  return {entity.PREF, n};
}

// The gaps and the conditions read the cells of the week's days; an
// alternative pinned to a day letter reads that day even past the week.
std::size_t CellsReadByTerms(const Model& model, std::string_view codes) {
  int days = model.Days;
  for (const ConditionItem& item : ReadConditionItems(codes)) {
    // A day-letter item can name a day past model.Days: with 5 days and an item on day index 6,
    // the cells of 7 days are read.
    if (item.DayIsLetter()) days = std::max(days, item.DayIndex() + 1);
  }
  return static_cast<std::size_t>(std::max(days, 0)) * static_cast<std::size_t>(std::max(model.SlotsPerDay(), 0));
}

}  // namespace

void TeacherScoreMemory::Resize(const Model& model, int t) {
  if (teachers_.size() <= static_cast<std::size_t>(t)) {
    // Grows to cover both TeacherCount and t and never shrinks; Count never resizes, so Sums can
    // keep its reference to kept across the call.
    teachers_.resize(static_cast<std::size_t>(std::max(model.TeacherCount, t + 1)));
  }
}

const TeacherScoreTerms& TeacherScoreMemory::Terms(const Model& model, int t) {
  Resize(model, t);
  const auto index = static_cast<std::size_t>(t);
  if (!Unchanged(teachers_[index], model.Teachers[index])) Count(model, t);
  return teachers_[index].terms;
}

TeacherScoreSums TeacherScoreMemory::Sums(const Model& model) {
  TeacherScoreSums sums;
  if (model.TeacherCount <= 0) return sums;
  Resize(model, model.TeacherCount - 1);
  for (int t = 0; t < model.TeacherCount; ++t) {
    const auto index = static_cast<std::size_t>(t);
    const Entity& teacher = model.Teachers[index];
    if (!teacher.HasGrids()) continue;
    const Teacher& kept = teachers_[index];
    if (!Unchanged(kept, teacher)) Count(model, t);
    sums.gaps += kept.halves[0];
    sums.prohibited += kept.halves[1];
    sums.unwanted += kept.halves[2];
    sums.deficit += kept.halves[3];
  }
  return sums;
}

bool TeacherScoreMemory::Unchanged(const Teacher& kept, const Entity& teacher) const {
  const std::size_t read = std::min(kept.readCells, teacher.occupancy.size());
  // This equal also compares lengths, so an occupancy of a different size, which changes how many
  // cells are read, counts as changed.
  return kept.counted && std::equal(kept.cells.begin(), kept.cells.end(), teacher.occupancy.begin(),
                                    teacher.occupancy.begin() + static_cast<std::ptrdiff_t>(read));
}

void TeacherScoreMemory::Count(const Model& model, int t) {
  const auto index = static_cast<std::size_t>(t);
  Teacher& kept = teachers_[index];
  const Entity& teacher = model.Teachers[index];
  if (!kept.prepared) {
    if (!dayGaps_) dayGaps_.emplace(model);
    kept.codes = ConditionCodeGrid(model, teacher);
    kept.hasCodes = !CodesOf(teacher).empty();
    kept.readCells = CellsReadByTerms(model, CodesOf(teacher));
    kept.days.assign(static_cast<std::size_t>(std::max(model.Days, 0)), GapCounts{});
    kept.prepared = true;
  }
  const std::size_t read = std::min(kept.readCells, teacher.occupancy.size());
  CountChangedDays(teacher, kept, read);
  // The deficit is recounted whole on every count; only the gap terms are kept day by day.
  kept.terms.deficit = kept.hasCodes ? TotalConditionDeficit(model, teacher.occupancy, CodesOf(teacher)) : 0;
  // Gaps, refused and unwanted classes are halved and rounded down (5 gives 2), while the deficit
  // is taken whole.
  kept.halves = {kept.terms.counts.gaps / 2, kept.terms.counts.prohibited / 2, kept.terms.counts.unwanted / 2,
                 kept.terms.deficit};
  kept.cells.assign(teacher.occupancy.begin(), teacher.occupancy.begin() + static_cast<std::ptrdiff_t>(read));
  kept.counted = true;
}

// A day's counts read only that day's cells (and those past the end of the
// occupancy as free): a day whose kept cells are those of the occupancy
// keeps its counts. The kept cells are those of `read` cells when counted.
void TeacherScoreMemory::CountChangedDays(const Entity& teacher, Teacher& kept, std::size_t read) const {
  const DayGapCounter& counter = *dayGaps_;
  const auto perDay = static_cast<std::size_t>(counter.PerDay());
  // Comparing day by day needs the kept copy to cover the same cells as read; on the first count,
  // or when read has changed, every day is recounted.
  const bool compare = kept.counted && kept.cells.size() == read;
  GapCounts total;
  if (perDay > 0) {
    for (std::size_t d = 0; d < kept.days.size(); ++d) {
      // Ranges are clipped to read: with 10 cells a day and read at 45, day 4 compares cells 40 to
      // 44 and day 5 an empty range, which keeps its counts.
      const std::size_t from = std::min(d * perDay, read);
      const std::size_t to = std::min(from + perDay, read);
      GapCounts& day = kept.days[d];
      if (!compare || !std::equal(kept.cells.begin() + static_cast<std::ptrdiff_t>(from),
                                  kept.cells.begin() + static_cast<std::ptrdiff_t>(to),
                                  teacher.occupancy.begin() + static_cast<std::ptrdiff_t>(from))) {
        day = counter.Day(teacher, kept.codes, static_cast<int>(d));
      }
      total.gaps += day.gaps;
      total.prohibited += day.prohibited;
      total.unwanted += day.unwanted;
    }
  }
  kept.terms.counts = total;
}

}  // namespace vestrado
