/*
 * Checks Numerar, which gives each assignment a difficulty and sorts the assignments into
 * model.Stack.NumerarOrder, lowest first. Two of its terms are also checked on their own. The
 * fixture creates seven subjects, three groups, three teachers and one room. Order reads the
 * sorted assignments, and DifficultyOf finds one assignment's score. Numerar runs with QuietChecks
 * hooks, and the tests check which work arrays survive a run, including one whose checks fail.
 */
#include "core/model/Numerar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/model/Model.h"
#include "tests/model/StackFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

using test::FakeUserInterface;
using test::QuietChecks;
using test::SchoolBuilder;

class NumerarTest : public ::testing::Test {
 protected:
  NumerarTest() : school(model) {
    for (const char* s : {"M1", "M2", "M3", "M4", "M5", "M6", "M7"}) school.Subject(s);
    for (const char* g : {"G1", "G2", "G3"}) school.Group(g);
    for (const char* t : {"T1", "T2", "T3"}) school.Teacher(t);
    school.Room("R1");
  }

  // The assignments in the computed order.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int i = 0; i < model.AssignmentCount; ++i) order.push_back(model.Stack.NumerarOrder[static_cast<std::size_t>(i)].assignment);
    return order;
  }
  float DifficultyOf(int assignment) const {
    for (const auto& e : model.Stack.NumerarOrder) {
      if (e.assignment == assignment) return e.difficulty;
    }
    // -1 marks an assignment absent from the order.
    return -1.0F;
  }

  Model model;
  SchoolBuilder school;
  FakeUserInterface ui;
};

struct ShapeCase {
  std::vector<std::uint8_t> pattern;
  std::vector<std::uint8_t> connected;
  float expected;
};

// Worked case: {3} has longest element 3, giving 3 x 5 days x 2 = 30, plus 1 element / 5 = 30.2;
// the odd length multiplies by 10 to give 302. A parenthesised connected pattern multiplies by a
// larger factor instead, as the case comments show.
TEST_F(NumerarTest, SessionShapeTermWeighsLongHalfHourAndParenthesisedSessions) {
  const ShapeCase cases[] = {
      {{2, 2, 2}, {}, 20.6F},                                  // longest 2 x 5 days x 2 + 3/5
      {{3}, {}, 302.0F},                                       // a half hour: x 10
      {{4}, {'(', 2, 2, ')'}, 2010.0F},                        // (40 + 0.2) x 10 x 5
      {{4}, {2, '(', 2, ')'}, 1608.0F},                        // the walk counts from the '(' on: 4
      {{2}, {2}, 20.2F},                                       // no parenthesis
      {{2, 2, 2, 2, 2, 2, 2, 6}, {}, 21.6F},                   // only the first seven give the longest
      {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}, {}, 222.0F},         // an odd element past the first seven
  };
  // SessionShapeTerm reads AssignmentKeys, which nothing here has built, so they are sized like
  // the model's own: capacity + 5.
  model.AssignmentKeys.assign(static_cast<std::size_t>(model.AssignmentCapacity + 5), AssignmentKey{});
  for (const ShapeCase& c : cases) {
    AssignmentKey& key = model.AssignmentKeys[0];
    // Each case starts from a blank key, so pattern elements left by an earlier, longer case do
    // not carry over.
    key = AssignmentKey{};
    for (std::size_t i = 0; i < c.pattern.size(); ++i) key.pattern[i] = c.pattern[i];
    for (std::size_t i = 0; i < c.connected.size(); ++i) key.connectedPattern[i] = c.connected[i];
    key.patternCount = static_cast<std::int32_t>(c.pattern.size());
    EXPECT_FLOAT_EQ(SessionShapeTerm(model, 0), c.expected) << "first element " << int(c.pattern[0]);
  }
  EXPECT_EQ(SessionShapeTerm(model, -1), 0.0F);
}

// Members end at -1: {4, 9} counts 2 and 150 members are capped at 100, while a connection with no
// members, or an index of -1 or NoneIndex, counts 0.
TEST_F(NumerarTest, ConnectionSizeTermCountsMembersUpToAHundred) {
  model.Connections[3].members = {4, 9, -1};
  model.Connections[4].members.assign(150, 0);
  model.Connections[4].members.push_back(-1);
  EXPECT_EQ(ConnectionSizeTerm(model, 3), 2.0F);
  EXPECT_EQ(ConnectionSizeTerm(model, 4), 100.0F);
  EXPECT_EQ(ConnectionSizeTerm(model, 5), 0.0F);
  EXPECT_EQ(ConnectionSizeTerm(model, NoneIndex), 0.0F);
  EXPECT_EQ(ConnectionSizeTerm(model, -1), 0.0F);
}

// The per-line comments sum to the expected array, and sorting ascending gives 20.8, 22.27, 22.53,
// 40.83, 60.2, 302.1 and 2011.1, that is assignments 0, 4, 3, 1, 2, 6, 5.
TEST_F(NumerarTest, SmallSchoolIsOrderedByHandComputedDifficulty) {
  model.SubjectNames[0].POND = 5;
  school.Assign("M1", "G1", "T1", "R1", "3", "111");                                 // 20.6 + 0.2
  school.Assign("M2", "G1", "*", "R1", "2", "2");                                    // 40.2 + 0.5 + 4/60 x 2
  const int blocked = school.Assign("M3", "G2", "T2", "R1", "1", "1");                // 20.2 + 2/1 x 20
  school.Conditions(blocked, "@x0<");
  const int c1 = school.Assign("M4", "G2", "T2", "R1", "2", "11");                   // 20.4 + 4/60 x 2 + 2
  const int c2 = school.Assign("M5", "G3", "T3", "R1", "1", "1");                    // 20.2 + 2/60 x 2 + 2
  school.Connect(c1, 7, "1").Connect(c2, 7, "1");
  const int paren = school.Assign("M6", "G3", "T3", "R1", "2", "2");                 // 40.2 x 50 + 4/60 x 2 + 1
  school.Connect(paren, 8, "(11)");
  school.Assign("M7", "G1", "T1", "R1", "1\xBD", "1\xBD");                          // 302 + 3/60 x 2

  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  const float expected[] = {20.8F, 40.833333F, 60.2F, 22.533333F, 22.266667F, 2011.133333F, 302.1F};
  for (int a = 0; a < 7; ++a) EXPECT_NEAR(DifficultyOf(a), expected[a], 1e-3) << "assignment " << a;
  EXPECT_EQ(Order(), (std::vector<int>{0, 4, 3, 1, 2, 6, 5}));
  // The second in order (assignment 4) has 60 free cells; the fifth (assignment 2, with
  // conditions) has none.
  EXPECT_EQ(model.Stack.NumerarOrder[1].freeCells, 60);
  EXPECT_EQ(model.Stack.NumerarOrder[4].freeCells, 0);
  // Group G1: (5 x 6 + 4 + 3) / 13 + 1.
  EXPECT_EQ(model.Stack.GroupWeightFactor[0], 3);
  // G1's load in half hours: 6 + 4 + 3 from its three assignments.
  EXPECT_EQ(model.Stack.GroupHoursTable[0], 13);
  // The terms of the order are released; what the generator reads stays.
  EXPECT_TRUE(model.Stack.ConnectionSizeTerms.empty());
  EXPECT_TRUE(model.Stack.GroupLoadRatios.empty());
  // RoomChoiceTable keeps RoomCount + 5 entries and TeacherPupils one per teacher, because the
  // generator reads them after the run.
  EXPECT_EQ(model.Stack.RoomChoiceTable.size(), static_cast<std::size_t>(model.RoomCount + 5));
  EXPECT_EQ(model.Stack.TeacherPupils.size(), static_cast<std::size_t>(model.TeacherCount));
}

TEST_F(NumerarTest, EqualDifficultiesKeepTheOrderTheShellSortLeaves) {
  // Assignments 0 and 1 have the same shape, 2 is smaller and 3 larger, so only the order within
  // the tie depends on the sort.
  school.Assign("M1", "G1", "T1", "R1", "2", "11");
  school.Assign("M2", "G2", "T2", "R1", "2", "11");
  school.Assign("M3", "G3", "T3", "R1", "1", "1");
  school.Assign("M4", "G3", "T3", "R1", "2", "2");
  QuietChecks quiet(model);
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  // The gap-2 pass swaps the first with the third, over the equal second.
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0, 3}));
}

// Load ratios are added only on the run whose warnings are answered Yes. A teacher or room given
// as a pattern or an unknown code gets AnyIndex or NoneIndex in its key and adds no ratio.
TEST_F(NumerarTest, LoadRatiosCountOnlyWhenTheWarningsRunAndNeverThroughAPatternIndex) {
  school.Assign("M1", "G1", "T1", "R1", "3", "111");
  school.Assign("M2", "G1", "T*", "R1", "1", "1");  // teacher to be chosen
  school.Assign("M3", "G1", "ZZ", "R*", "1", "1");  // unknown teacher, room to be chosen
  QuietChecks quiet(model, true);
  ui.answers = {Answer::Yes, Answer::No};
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  ASSERT_EQ(model.AssignmentKeys[1].teacher, AnyIndex);
  ASSERT_EQ(model.AssignmentKeys[2].teacher, NoneIndex);
  // G1 10/60, T1 6/60, R1 8/60.
  EXPECT_NEAR(DifficultyOf(0), 20.6 + 10.0 / 60 + 0.1 + 8.0 / 60 + 0.2, 1e-4);
  // A pattern teacher adds 0.5 in place of its ratio; the unknown teacher ZZ adds 0, and the
  // pattern room R* adds 0.5.
  EXPECT_NEAR(DifficultyOf(1), 20.2 + 10.0 / 60 + 0.5 + 8.0 / 60 + 2.0 / 30, 1e-4);
  EXPECT_NEAR(DifficultyOf(2), 20.2 + 10.0 / 60 + 0.0 + 0.5 + 2.0 / 30, 1e-4);

  // With No, the ratios are left out and assignment 0 is back to 20.6 + 0.2.
  ui.answers = {Answer::No};
  ASSERT_TRUE(Numerar(model, ui, quiet.checks));
  EXPECT_NEAR(DifficultyOf(0), 20.8, 1e-4);
  EXPECT_NEAR(DifficultyOf(1), 20.2 + 0.5 + 2.0 / 30, 1e-4);
}

// A validation fault makes Numerar return false and undo its work: pool usage is cleared, the
// order and group tables are released, the last status text is empty and the busy depth is back to
// 0.
TEST_F(NumerarTest, FailedChecksReleaseTheWorkArraysAndClearTheStatus) {
  school.Assign("M1", "G1", "T1", "R1", "3", "111");
  model.TeacherPools[0].used[3] = 4;
  model.PoolCount = 1;
  QuietChecks quiet(model);
  quiet.validation.faults = {"Asig"};
  EXPECT_FALSE(Numerar(model, ui, quiet.checks));
  EXPECT_EQ(model.TeacherPools[0].used[3], 0);
  EXPECT_TRUE(model.Stack.NumerarOrder.empty());
  EXPECT_TRUE(model.Stack.GroupHoursTable.empty());
  EXPECT_TRUE(model.Stack.GroupWeightFactor.empty());
  EXPECT_EQ(ui.statusTexts[0].back(), "");
  EXPECT_EQ(ui.busyDepth, 0);
}

}  // namespace
}  // namespace vestrado
