#include "core/generation/EvaluatedMembers.h"

namespace vestrado {

void EvaluatedMembers::Read(Model& model, EvaluationCache& cache) {
  members_.clear();
  // The evaluation's own walk over the members, so that they come in its order.
  const bool whole = cache.ForEachMember(model, ring_, [&](int i) {
    if (IsFiller(*model.SessionAt(i))) return true;
    MemberReads& r = members_.emplace_back(ReadMember(model, i));
    r.limit = DailyLimitOf(model, *r.session);
    r.limitRead = true;
    return true;
  });
  read_ = whole ? 1 : -1;
}

}  // namespace vestrado
