/*
 * Tests AsignaClav, which resolves each assignment's subject, group, teacher and room codes to
 * entity indices, decodes its pattern into element bytes, and fills connection member lists and
 * sizes. The results are per-assignment keys read through AssignmentKeyAt. Each test builds a
 * school with SchoolBuilder, calls AsignaClav with a FakeUserInterface, and checks the keys, the
 * connections and any messages. Keys are rebuilt only while AssignmentKeysStale is set, so a test
 * that changes assignments after a first build sets the flag again before calling AsignaClav.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/AssignmentKeys.h"
#include "core/model/ConnectionGrids.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

class AssignmentKeysTest : public ::testing::Test {
 protected:
  const AssignmentKey& Key(int i) const { return *m.AssignmentKeyAt(i); }
  Model m;
  test::SchoolBuilder b{m};
  test::FakeUserInterface ui;
};

TEST_F(AssignmentKeysTest, CodesAreResolvedAndPatternsDecoded) {
  b.Subject("MAT");
  b.Subject("LEN");
  b.Group("1A", "ESO", "1");
  b.Group("1B", "ESO", "2");
  b.Teacher("ANA");
  b.Room("R1");
  b.Pool("LEN", "ESO", "2", {{"ANA", 1}});
  b.Pool("MAT", "ESO", "1", {{"ANA", 2}});
  // The plain pattern yields three element bytes, compared as a zero-terminated string.
  const int plain = b.Assign("MAT", "1A", "ANA", "R1", "4\xBD", "21\xBD" "1");
  // "*" and "R*" resolve to AnyIndex, and the pool row is that of the MAT pool for course 1, the
  // second pool added, hence index 1.
  const int pooled = b.Assign("MAT", "1A", "*", "R*", "2", "(11).");
  // Codes that match no entity become NoneIndex.
  const int unknown = b.Assign("FIS", "2C", "PEPE", "R9", "1", "1");
  const int noPool = b.Assign("LEN", "1A", "*", "", "1", "1");
  const int long15 = b.Assign("LEN", "1B", "ANA", "R1", "15", "111111111111111");
  // The connected pattern is kept as raw characters, and two connected sessions are counted for
  // it.
  b.Connect(pooled, 3, "(11).");

  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(Key(plain).subject, 0);
  EXPECT_EQ(Key(plain).group, 0);
  EXPECT_EQ(Key(plain).teacher, 0);
  EXPECT_EQ(Key(plain).room, 0);
  EXPECT_EQ(Key(plain).poolRow, -1);
  EXPECT_EQ(Key(plain).patternCount, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Key(plain).pattern)), std::string("\x04\x03\x02"));

  EXPECT_EQ(Key(pooled).teacher, AnyIndex);
  EXPECT_EQ(Key(pooled).room, AnyIndex);
  EXPECT_EQ(Key(pooled).poolRow, 1);
  EXPECT_EQ(Key(pooled).NCON, 3);
  EXPECT_EQ(Key(pooled).connectedCount, 2);
  EXPECT_EQ(Key(pooled).connectedPattern[0], '(');
  EXPECT_EQ(Key(pooled).connectedPattern[4], '.');

  EXPECT_EQ(Key(unknown).subject, NoneIndex);
  EXPECT_EQ(Key(unknown).group, NoneIndex);
  EXPECT_EQ(Key(unknown).teacher, NoneIndex);
  EXPECT_EQ(Key(unknown).room, NoneIndex);
  EXPECT_EQ(Key(noPool).poolRow, -1);       // the pool of LEN serves course 2
  EXPECT_EQ(Key(noPool).room, NoneIndex);   // an empty room code matches no room
  EXPECT_EQ(Key(long15).patternCount, 14);  // at most fourteen elements
  EXPECT_EQ(Key(long15).pattern[14], 0);
}

TEST_F(AssignmentKeysTest, AStarWithoutTeachersIsNoTeacher) {
  b.Group("1A");
  const int a = b.Assign("MAT", "1A", "*", "", "1", "1");
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(Key(a).teacher, NoneIndex);
}

TEST_F(AssignmentKeysTest, BuildsOnlyWhileStaleAndShowsItIsBusy) {
  b.Assign("MAT", "1A", "ANA", "", "1", "1");
  // With the stale flag clear, AsignaClav returns true without building anything. Once the flag is
  // set, it sizes the keys to AssignmentCapacity plus five, shows one busy text and then an empty
  // one, and shows no message.
  m.AssignmentKeysStale = false;
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_TRUE(m.AssignmentKeys.empty());
  m.AssignmentKeysStale = true;
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(m.AssignmentKeys.size(), static_cast<std::size_t>(m.AssignmentCapacity + 5));
  ASSERT_EQ(ui.statusTexts[0].size(), 2u);
  EXPECT_EQ(ui.statusTexts[0][0], "-Un momento... ");
  EXPECT_EQ(ui.statusTexts[0][1], "");
  EXPECT_EQ(ui.busyDepth, 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AssignmentKeysTest, MemberListsFollowAssignmentOrder) {
  b.Group("1A");
  const int a = b.Assign("MAT", "1A", "ANA", "", "1", "1");
  const int c = b.Assign("LEN", "1A", "ANA", "", "1", "1");
  const int d = b.Assign("FIS", "1A", "ANA", "", "1", "1");
  // Members are added in the order a, d, c, yet the list of connection 4 reads a, c, d in
  // assignment order, ending with -1; c also sits in flexible connection 6.
  b.Connect(a, 4, "1").Connect(d, 4, "1").ConnectFlexible(c, 6, 1, "1").Connect(c, 4, "1");
  b.Assign("QUI", "1A", "ANA", "", "1", "1");
  b.Connect(4, 1500, "1");  // not a connection number: no connection at all
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(m.Connections[4].members, (std::vector<std::int32_t>{a, c, d, -1}));
  EXPECT_EQ(m.Connections[6].members, (std::vector<std::int32_t>{c, -1}));
  EXPECT_EQ(m.Connections[4].flexible, 0);
  EXPECT_EQ(m.Connections[6].flexible, 1);
  // ConnectionSizes leaves out the -1 end mark: four entries, size 3.
  EXPECT_EQ(m.ConnectionSizes[4], 3);
  EXPECT_EQ(m.ConnectionSizes[6], 1);
  EXPECT_TRUE(m.Connections[5].members.empty());
  EXPECT_FALSE(m.Connections[5].HasGrid());
}

TEST_F(AssignmentKeysTest, WeeklySessionsCountSessionsTaughtTogetherOnce) {
  b.Subject("MAT");
  b.Subject("LEN");
  b.Group("1A");
  b.Group("1B");
  // Assignments of one group and subject add up: first and second are both MAT for 1A, so each
  // shows 3 + 2 = 5, while other, alone in 1B, shows 1.
  const int first = b.Assign("MAT", "1A", "ANA", "", "3", "111");
  const int second = b.Assign("MAT", "1A", "LUIS", "", "2", "11");
  const int other = b.Assign("MAT", "1B", "ANA", "", "1", "1");
  const int c1 = b.Assign("LEN", "1A", "ANA", "", "4", "22");
  const int c2 = b.Assign("LEN", "1A", "LUIS", "", "2", "2");
  b.Connect(c1, 5, "2").Connect(c2, 5, "2");
  const int noGroup = b.Assign("LEN", "9Z", "ANA", "", "2", "2");
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(Key(first).weeklySessions, 5);
  EXPECT_EQ(Key(second).weeklySessions, 5);
  EXPECT_EQ(Key(other).weeklySessions, 1);
  // One connected session each, taught together, and c1's own second one.
  EXPECT_EQ(Key(c1).weeklySessions, 2);
  EXPECT_EQ(Key(c2).weeklySessions, 2);
  // A group code that resolves to no group gives zero weekly sessions.
  EXPECT_EQ(Key(noGroup).weeklySessions, 0);
}

TEST_F(AssignmentKeysTest, AConnectionTakesNinetyNineMembersAndRefusesTheHundredth) {
  b.Group("1A");
  // Ninety-nine members fit: rows and size are both 99 and no message is shown.
  for (int i = 0; i < 99; ++i) b.Connect(b.Assign("MAT", "1A", "ANA", "", "1", "1"), 7, "1");
  ASSERT_TRUE(AsignaClav(m, ui));
  EXPECT_EQ(m.Connections[7].rows, 99);
  EXPECT_EQ(m.ConnectionSizes[7], 99);
  EXPECT_TRUE(ui.messages.empty());

  const int hundredth = b.Assign("MAT", "1A", "ANA", "", "1", "1");
  b.ConnectFlexible(hundredth, 7, 1, "1");  // flexible members count too
  // The flag is set again; otherwise AsignaClav would return without rebuilding and never see the
  // hundredth member.
  m.AssignmentKeysStale = true;
  EXPECT_FALSE(AsignaClav(m, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Demasiadas asignaturas conectadas (mas de 100) en conexi\xF3n 7");
  EXPECT_EQ(ui.messages[0].caption, Caption::Attention);
  // On this failure the keys are left cleared, with group and NCON at NoneIndex.
  EXPECT_EQ(Key(0).group, NoneIndex);  // the keys are cleared
  EXPECT_EQ(Key(0).NCON, NoneIndex);
}

}  // namespace
}  // namespace vestrado
