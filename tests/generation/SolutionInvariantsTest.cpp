// The invariant checker used after every generation run must itself catch
// the faults it exists for.

#include <gtest/gtest.h>

#include "core/base/FixedText.h"
#include "core/model/Model.h"
#include "core/model/SolutionInvariants.h"
#include "tests/support/SolutionInvariants.h"

namespace vestrado::test {
namespace {

// Builds a model with one group, two teachers and no rooms, holding two unplaced sessions of
// length 2: session i belongs to assignment i and teacher i, and both belong to group 0.
class SolutionInvariantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocateModel(model));
    model.GroupCount = 1;
    model.TeacherCount = 2;
    model.RoomCount = 0;
    // Only these three entities get grids, which matches RoomCount being 0.
    for (auto* e : {&model.Groups[0], &model.Teachers[0], &model.Teachers[1]}) AllocateEntityGrids(*e);
    SetField(model.Groups[0].ABREV, "G1");
    ClearSessions(model, true);
    for (int i = 0; i < 2; ++i) {
      Session& s = model.Sessions[static_cast<std::size_t>(i)];
      s.assignment = i;
      s.group = 0;
      s.teacher = i;
      s.group2 = s.teacher2 = s.room2 = NoneIndex;
      s.room = s.chosenRoom = s.chosenTeacher = NoneIndex;
      s.length = 2;
      // Each session's next points at itself, so the two sessions are not linked to each other.
      s.next = i;
      s.startSlot = -1;
    }
    model.LastSession = 1;
  }

  // Sets the start slot and writes the session's index into `length` cells of both the group's and
  // its teacher's occupancy. For example, Put(1, 2) fills slots 2 and 3 of group 0 and of teacher
  // 1. Nothing checks for overlap, so tests can build clashes on purpose.
  void Put(int session, int slot) {
    Session& s = model.Sessions[static_cast<std::size_t>(session)];
    s.startSlot = slot;
    for (int k = 0; k < s.length; ++k) {
      model.Groups[0].occupancy[static_cast<std::size_t>(slot + k)] = session;
      model.Teachers[static_cast<std::size_t>(s.teacher)].occupancy[static_cast<std::size_t>(slot + k)] = session;
    }
  }

  Model model;
};

// Session 0 takes slots 0–1 and session 1 takes slots 2–3, so the two share no cell of the group.
TEST_F(SolutionInvariantsTest, SoundSolutionPasses) {
  Put(0, 0);
  Put(1, 2);
  EXPECT_TRUE(CheckSolutionInvariants(model));
}

TEST_F(SolutionInvariantsTest, MissingCellIsReported) {
  Put(0, 0);
  // The teacher's cell at slot 1 should name placed session 0; -2 makes it name no session.
  model.Teachers[0].occupancy[1] = -2;
  EXPECT_FALSE(CheckSolutionInvariants(model));
}

TEST_F(SolutionInvariantsTest, SharedGroupCellIsReported) {
  Put(0, 0);
  Put(1, 1);  // overlaps session 0 in the group at slot 1
  // The clash at slot 1 is expected to be reported as day 1, half-hour 2, both counted from one.
  const std::string problems = SolutionInvariantProblems(model);
  EXPECT_NE(problems.find("coinciden en el grupo G1, d\xED" "a 1, media hora 2"), std::string::npos) << problems;
}

// A teacher without an occupancy would read as free under any number of
// sessions: the clash of its two sessions and the missing week are both told.
TEST_F(SolutionInvariantsTest, AnEntityWithoutOccupancyIsReportedWithItsClashes) {
  SetField(model.Teachers[0].ABREV, "P1");
  model.Sessions[1].teacher = 0;
  // Swapping with an empty vector leaves teacher 0 with no occupancy cells at all.
  std::vector<std::int32_t>().swap(model.Teachers[0].occupancy);
  // Both sessions now start at slot 0 with teacher 0, and no occupancy cell is written for either.
  model.Sessions[0].startSlot = 0;
  model.Sessions[1].startSlot = 0;
  const std::string problems = SolutionInvariantProblems(model);
  EXPECT_NE(problems.find("el profesor P1 no tiene ocupaci\xF3n de la semana"), std::string::npos) << problems;
  EXPECT_NE(problems.find("las sesiones 0 y 1 coinciden en el profesor P1"), std::string::npos) << problems;
  EXPECT_EQ(EntityWithoutOccupancy(model), "el profesor P1");
}

TEST_F(SolutionInvariantsTest, StaleCellOfUnplacedSessionIsReported) {
  Put(0, 0);
  // The session is marked unplaced while the group's and teacher's cells still hold index 0.
  model.Sessions[0].startSlot = -1;
  EXPECT_FALSE(CheckSolutionInvariants(model));
}

}  // namespace
}  // namespace vestrado::test
