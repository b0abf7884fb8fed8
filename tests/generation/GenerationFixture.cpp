/*
 * Helpers that build the session stack without a run, and find sessions by scanning indices 0 to
 * LastSession.
 */
#include "tests/generation/GenerationFixture.h"

#include "core/model/Apila.h"
#include "core/model/Numerar.h"

namespace vestrado::test {

// An ASSERT here returns only from BuildStack, so callers go on after a failed build unless they
// check for a fatal failure.
void GenerationTest::BuildStack() {
  model.AssignmentKeysStale = true;
  const GenerationChecks checks{errors, validation, false};
  ASSERT_TRUE(Numerar(model, ui, checks));
  ASSERT_TRUE(Apila(model, ui));
}

int GenerationTest::SessionOf(int assignment) const {
  for (int i = 0; i <= model.LastSession; ++i) {
    if (model.SessionAt(i)->assignment == assignment) return i;
  }
  return -1;
}

int GenerationTest::SlotOf(int assignment) const {
  const int s = SessionOf(assignment);
  return s < 0 ? -2 : model.SessionAt(s)->startSlot;
}

int GenerationTest::Unplaced() const {
  int n = 0;
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = *model.SessionAt(i);
    if (s.assignment >= 0 && !s.Placed()) ++n;
  }
  return n;
}

}  // namespace vestrado::test
