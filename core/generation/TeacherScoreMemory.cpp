#include "core/generation/TeacherScoreMemory.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vestrado {

namespace {

std::string_view CodesOf(const Entity& entity) {
  std::size_t n = 0;
  while (n < sizeof entity.PREF && entity.PREF[n] != '\0') ++n;
  return {entity.PREF, n};
}

}  // namespace

const TeacherScoreTerms& TeacherScoreMemory::Terms(const Model& model, int t) {
  const auto index = static_cast<std::size_t>(t);
  if (teachers_.size() <= index) teachers_.resize(static_cast<std::size_t>(std::max(model.TeacherCount, t + 1)));
  Teacher& kept = teachers_[index];
  const Entity& teacher = model.Teachers[index];
  if (!kept.prepared) {
    kept.codes = ConditionCodeGrid(model, teacher);
    kept.prepared = true;
  }
  if (kept.counted && std::equal(kept.cells.begin(), kept.cells.end(), teacher.occupancy.begin(),
                                 teacher.occupancy.end())) {
    return kept.terms;
  }
  kept.terms.counts = GapsOf(model, teacher, kept.codes);
  kept.terms.deficit = TotalConditionDeficit(model, teacher.occupancy, CodesOf(teacher));
  kept.cells.assign(teacher.occupancy.begin(), teacher.occupancy.end());
  kept.counted = true;
  return kept.terms;
}

}  // namespace vestrado
