/*
 * Decides whether one ring matches another by walking each member of a's ring and searching b's
 * ring for a member with the same assignment and length.
 */
#include "core/generation/RingRelations.h"

#include "core/generation/SessionGeometry.h"

namespace vestrado {

bool EquivalentRings(const Model& model, int a, int b) {
  if (a < 0 || b < 0 || a > model.LastSession || b > model.LastSession) return false;
  if (a == b) return true;
  bool all = true;
  const bool walked = ForEachRingMember(model, a, [&](int i) {
    const Session& p = *model.SessionAt(i);
    bool found = false;
    const bool whole = ForEachRingMember(model, b, [&](int j) {
      const Session& q = *model.SessionAt(j);
      found = q.assignment == p.assignment && q.length == p.length;
      // Returning false ends the walk of b's ring at the first match.
      return !found;
    });
    all = whole && found;
    return all;
  });
  return walked && all;
}

}  // namespace vestrado
