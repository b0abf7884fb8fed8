/*
 * Steps over whole rings of the session stack, whose members sit at consecutive indices linked
 * downward.
 */
#include "core/generation/StackWalk.h"

namespace vestrado {

int IndexBelowRing(const Model& model, int n) {
  if (n < 0) return n;
  // Ring at 5..7: from 7 the walk passes 6 and stops at 5, whose next 7 is not below it; the
  // answer is 4.
  while (n > 0) {
    const Session* s = model.SessionAt(n);
    if (s == nullptr || s->next >= n) break;
    --n;
  }
  return n - 1;
}

int ResumeIndexAbove(const Model& model, int n) {
  if (n < 0) return n;
  while (n < model.LastSession) {
    const Session* s = model.SessionAt(n);
    if (s == nullptr || s->next != n - 1) break;
    ++n;
  }
  return n + 1;
}

}  // namespace vestrado
