/*
 * Tests that SessionText lays a session out at fixed columns (subject, group, teacher, room,
 * hours, type, count), prefers reassigned and chosen entities over the assignment's, and gives
 * empty text for a filler member or an index out of range.
 */
#include "core/generation/SessionText.h"

#include <gtest/gtest.h>

#include "tests/generation/SearchFixture.h"

namespace vestrado::test {
namespace {

class SessionTextTest : public SearchFixture {};

TEST_F(SessionTextTest, ItemsStandAtTheirColumns) {
  school.Subject("MAT");
  school.Group("1A");
  Teacher("PRF");
  school.Room("AU1");
  const int a = school.Assign("MAT", "1A", "PRF", "AU1", "2", "2");
  school.AssignmentRef(a).TIPO = 'B';
  BuildKeys();
  const int s = AddSession(a, 2);
  // NCON fills the last field; the 31 characters include its trailing padding.
  m.SessionAt(s)->NCON = 12;

  const std::string text = SessionText(m, s);
  ASSERT_EQ(text.size(), 31u);
  EXPECT_EQ(text, "MAT  1A   PRF  AU1  2    B  12 ");
  // The second part spans one hour only.
  EXPECT_EQ(SessionText(m, s + 1).substr(20, 3), "1  ");
}

TEST_F(SessionTextTest, ReassignedAndChosenEntitiesAreShown) {
  school.Subject("FIS");
  school.Group("1A");
  school.Group("1B");
  Teacher("AAA");
  Teacher("BBB");
  school.Room("R1");
  school.Room("R2");
  const int a = school.Assign("FIS", "1A", "AAA", "*", "1", "1");
  BuildKeys();
  const int s = AddSession(a);
  Session& session = *m.SessionAt(s);
  // Index 1 is the second declared of each kind: 1B, BBB and R2 replace 1A, AAA and the '*' room.
  session.group2 = 1;
  session.teacher2 = 1;
  session.chosenRoom = 1;
  // With NCONFLEX set, the text shows 3 rather than NCON's 4.
  session.NCONFLEX = 3;
  session.NCON = 4;
  EXPECT_EQ(SessionText(m, s), "FIS  1B   BBB  R2   1       3  ");
}

TEST_F(SessionTextTest, FillerAndUnknownIndexGiveEmptyText) {
  school.Subject("MAT");
  school.Group("1A");
  Teacher("PRF");
  school.Room("AU1");
  const int a = school.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
  BuildKeys();
  // The second member, marked true, is the one whose text must be empty.
  const int s = AddRing(a, {{0, 0, 2, 1, false}, {0, 1, 2, 1, true}});
  EXPECT_TRUE(SessionText(m, s + 1).empty());
  EXPECT_TRUE(SessionText(m, -1).empty());
  EXPECT_TRUE(SessionText(m, m.LastSession + 1).empty());
}

}  // namespace
}  // namespace vestrado::test
