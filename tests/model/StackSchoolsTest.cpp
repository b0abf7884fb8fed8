// The session stack of whole schools: every session of every assignment is
// built once, and every ring closes.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "core/files/DataFile.h"
#include "core/model/Apila.h"
#include "core/model/Model.h"
#include "core/model/Numerar.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SharedSchools.h"
#include "tests/support/SyntheticSchool.h"

namespace vestrado {
namespace {

using test::FakeUserInterface;
using test::QuietChecks;

// Each assignment's sessions, fillers apart, add up to its whole session
// pattern in half-hours (its connected sessions come from the grid), and
// every ring returns to its start.
void ExpectWholeStack(const Model& model) {
  // Half-hours built per assignment; sessions with a negative assignment, the fillers, add
  // nothing.
  std::vector<int> built(static_cast<std::size_t>(model.AssignmentCount), 0);
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& s = model.Sessions[static_cast<std::size_t>(i)];
    if (s.assignment >= 0) built[static_cast<std::size_t>(s.assignment)] += s.length;
    int steps = 0;
    int at = s.next;
    // Following next from each session must come back to it; the 1000-step cap turns a ring that
    // never returns into the failed ASSERT_EQ below instead of an endless loop, and the bounds
    // asserts stop the walk before it indexes outside the sessions.
    while (at != i && steps < 1000) {
      ASSERT_GE(at, 0);
      ASSERT_LE(at, model.LastSession);
      at = model.Sessions[static_cast<std::size_t>(at)].next;
      ++steps;
    }
    ASSERT_EQ(at, i) << "ring of session " << i << " does not close";
  }
  // The unit is 2 in whole-hour mode and 1 in half-hour mode.
  const int unit = 2 - model.HalfHourMode;
  for (int a = 0; a < model.AssignmentCount; ++a) {
    const AssignmentKey& key = model.AssignmentKeys[static_cast<std::size_t>(a)];
    int expected = 0;
    // Each pattern entry is rounded down to whole units and the scan stops at the first zero or
    // after 14 entries; in whole-hour mode an entry of 3 counts 3 / 2 * 2 = 2.
    for (int k = 0; k < 14 && key.pattern[k] != 0; ++k) expected += key.pattern[k] / unit * unit;
    EXPECT_EQ(built[static_cast<std::size_t>(a)], expected) << "assignment " << a;
  }
}

TEST(StackSchools, SyntheticSchoolStacksEverySessionOnce) {
  Model model;
  test::SyntheticSchoolOptions options;
  options.groups = 24;
  ASSERT_TRUE(test::BuildSyntheticSchool(model, options));
  ClearSessions(model, true);
  FakeUserInterface ui;
  QuietChecks quiet(model);
  // Numerar has to run before StackSessionCount and Apila, which work from the numbering it leaves
  // in the model.
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  // The count is taken before stacking, so LastSession must end exactly at count - 1.
  const int count = StackSessionCount(model);
  ASSERT_TRUE(Apila(model, ui));
  EXPECT_EQ(model.LastSession, count - 1);
  ExpectWholeStack(model);
}

TEST(StackSchools, RealSchoolStacksEverySessionOnce) {
  const std::string path = test::RealSchoolPath();
  // The test is skipped, not failed, when the data file cannot be opened.
  if (!std::ifstream(path).good()) GTEST_SKIP() << "no real school data at " << path;
  Model model;
  ASSERT_TRUE(AllocateModel(model));
  FakeUserInterface ui;
  model.DataPath = path;
  ASSERT_TRUE(ReadDataFile(model, ui));
  ClearSessions(model, true);
  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  ASSERT_TRUE(Apila(model, ui));
  // Only a loose bound for real data: there must be more sessions than assignments.
  EXPECT_GT(model.LastSession, model.AssignmentCount);
  ExpectWholeStack(model);
}

}  // namespace
}  // namespace vestrado
