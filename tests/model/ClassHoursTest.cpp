/*
 * Checks how class hours, counted in half-hours, are summed for groups, teachers and rooms once
 * AsignaClav has built the keys. Connected assignments share their time, pool teachers take the
 * hours of matching groups, and weighted load combines subject weights with hours.
 */
#include <gtest/gtest.h>

#include "core/model/AssignmentKeys.h"
#include "core/model/ClassHours.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class ClassHoursTest : public ::testing::Test {
 protected:
  void Build() {
    m.AssignmentKeysStale = true;
    ASSERT_TRUE(AsignaClav(m, ui));
  }
  Model m;
  test::SchoolBuilder b{m};
  test::FakeUserInterface ui;
};

TEST_F(ClassHoursTest, ConnectedTimeCountsOncePerConnection) {
  b.Week(5, 6, true);
  b.Subject("MAT", 2);
  b.Subject("LEN", 3);
  const int g = b.Group("1A");
  const int ana = b.Teacher("ANA");
  const int luis = b.Teacher("LUIS");
  const int room = b.Room("R1");
  b.Assign("MAT", "1A", "ANA", "R1", "3", "111");
  const int first = b.Assign("LEN", "1A", "ANA", "R1", "2", "11");
  const int second = b.Assign("LEN", "1A", "LUIS", "", "1\xBD", "1\xBD");
  b.Connect(first, 3, "1").Connect(second, 3, "1\xBD");
  b.Assign("LEN", "1B", "LUIS", "", "2", "2");
  b.Connect(4, 1200, "2");  // no connection: counted by its hours
  Build();
  // MAT 6; LEN: 2 of the first member outside the connection, and the
  // connection's columns (2 + 1 half-hours) once although both rows have the group.
  EXPECT_EQ(GroupClassHours(m, g), 6 + 2 + 3);
  // Kind 1 gives the group figure, 2 the teacher and 3 the room; kind 4 yields 0.
  EXPECT_EQ(ClassHours(m, 1, g), 11);
  EXPECT_EQ(TeacherClassHours(m, ana), 6 + 2 + 2);
  // LUIS gets 3 from the connected member and 4 from the unconnected 1B assignment.
  EXPECT_EQ(TeacherClassHours(m, luis), 0 + 3 + 4);
  EXPECT_EQ(ClassHours(m, 2, luis), 7);
  EXPECT_EQ(RoomClassHours(m, room), 6 + 2 + 2);
  EXPECT_EQ(ClassHours(m, 3, room), 10);
  EXPECT_EQ(ClassHours(m, 4, room), 0);
}

TEST_F(ClassHoursTest, PoolTeachersTakeTheirGroupsHours) {
  b.Group("1A", "ESO", "1");
  b.Group("1B", "ESO", "1");
  b.Group("2A", "ESO", "2");
  const int ana = b.Teacher("ANA");
  const int nobody = b.Teacher("");
  b.Assign("MUS", "1B", "*", "", "2\xBD", "2\xBD");
  b.Assign("MUS", "2A", "*", "", "1", "1");
  b.Pool("MUS", "ESO", "1", {{"LUIS", 1}, {"ANA", 2}});
  b.Pool("MUS", "ESO", "3", {{"ANA", 1}});
  b.Pool("MUS", "ESO", "2", {{"", 4}});
  Build();
  // Only 1B has a MUS assignment among the level 1 ESO groups, giving its 5 half-hours; an unused
  // level or subject gives 0.
  EXPECT_EQ(PoolSubjectHours(m, "MUS", "ESO", "1"), 5);
  EXPECT_EQ(PoolSubjectHours(m, "MUS", "ESO", "3"), 0);
  EXPECT_EQ(PoolSubjectHours(m, "FIS", "ESO", "1"), 0);
  // ANA's level 1 entry of 2 doubles those 5, and her level 3 entry adds nothing.
  EXPECT_EQ(TeacherClassHours(m, ana), 2 * 5);
  EXPECT_EQ(TeacherClassHours(m, nobody), 0);
}

TEST_F(ClassHoursTest, WeightedLoadCountsOneAssignmentPerConnection) {
  b.Subject("MAT", 2);
  b.Subject("LEN", 3);
  const int g = b.Group("1A");
  b.Assign("MAT", "1A", "ANA", "", "3", "111");
  const int c1 = b.Assign("LEN", "1A", "ANA", "", "2", "2");
  const int c2 = b.Assign("LEN", "1A", "LUIS", "", "2", "2");
  b.Connect(c1, 6, "2").Connect(c2, 6, "2");
  Build();
  // 2 x 6 + 3 x 4 = 24.
  EXPECT_EQ(GroupWeightedLoad(m, g, 1), 25);
  EXPECT_EQ(GroupWeightedLoad(m, g, 5), 5);
  EXPECT_EQ(GroupWeightedLoad(m, g, 0), 1);
  EXPECT_EQ(GroupWeightedLoad(m, g, -3), 1);
}

}  // namespace
}  // namespace vestrado
