#include "core/generation/TeacherScoreMemory.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/model/ConditionCodes.h"

namespace vestrado {

namespace {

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
    if (item.DayIsLetter()) days = std::max(days, item.DayIndex() + 1);
  }
  return static_cast<std::size_t>(std::max(days, 0)) * static_cast<std::size_t>(std::max(model.SlotsPerDay(), 0));
}

}  // namespace

const TeacherScoreTerms& TeacherScoreMemory::Terms(const Model& model, int t) {
  const auto index = static_cast<std::size_t>(t);
  if (teachers_.size() <= index) teachers_.resize(static_cast<std::size_t>(std::max(model.TeacherCount, t + 1)));
  Teacher& kept = teachers_[index];
  const Entity& teacher = model.Teachers[index];
  if (!kept.prepared) {
    kept.codes = ConditionCodeGrid(model, teacher);
    kept.readCells = CellsReadByTerms(model, CodesOf(teacher));
    kept.prepared = true;
  }
  const auto read = teacher.occupancy.begin() +
                    static_cast<std::ptrdiff_t>(std::min(kept.readCells, teacher.occupancy.size()));
  if (kept.counted && std::equal(kept.cells.begin(), kept.cells.end(), teacher.occupancy.begin(), read)) {
    return kept.terms;
  }
  kept.terms.counts = GapsOf(model, teacher, kept.codes);
  kept.terms.deficit = TotalConditionDeficit(model, teacher.occupancy, CodesOf(teacher));
  kept.cells.assign(teacher.occupancy.begin(), read);
  kept.counted = true;
  return kept.terms;
}

}  // namespace vestrado
