/*
 * Scans the sessions in index order and returns the first placed, assigned one whose ring holds at
 * least minOptions matching sessions; otherwise it returns the default cell, whose group is -1.
 */
#include "tests/support/ConnectedCell.h"

#include <vector>

#include "core/model/Placement.h"

namespace vestrado::test {

ConnectedCell FindConnectedCell(const Model& model, int minOptions) {
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session* s = model.SessionAt(i);
    if (s == nullptr || s->assignment < 0 || !s->Placed()) continue;
    std::vector<int> ring;
    CollectRing(model, i, ring);
    int options = 0;
    for (int member : ring) {
      const Session* m = model.SessionAt(member);
      // The bool adds 1 for each ring member that is assigned, starts at this session's slot and
      // has the same effective group.
      options += m->assignment >= 0 && m->startSlot == s->startSlot && EffectiveGroup(*m) == EffectiveGroup(*s);
    }
    if (options >= minOptions) return {EffectiveGroup(*s), s->startSlot, options};
  }
  return {};
}

}  // namespace vestrado::test
