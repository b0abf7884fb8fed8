/*
 * Covers the pieces the regeneration uses to carry saved sessions over to a rebuilt stack. Three
 * compare variants score how many fields a new and a saved session share, and return 0 when a
 * pairing is ruled out. MatchSavedRing and MatchSavedConnectionRing look for a new ring for a
 * saved ring, in an exact pass and then a partial one. SameRingPlacement and SameEntityPlacement
 * compare placed sessions at given slots. RepairBrokenRings and RestoreFlexibleSessions are
 * checked on small hand-made stacks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/AssignmentKeys.h"
#include "core/model/Placement.h"
#include "core/model/RegenerationSteps.h"
#include "core/model/RingMatch.h"
#include "tests/model/PlacementFixture.h"
#include "tests/support/FakeUserInterface.h"
#include "tests/support/SchoolBuilder.h"

namespace vestrado {
namespace {

// An unplaced session of length 2 with no connection, whose assignment index equals its subject.
// Each compare case differs from it in one field.
Session Plain(int subject, int group, int teacher, int room) {
  Session s;
  s.assignment = subject;
  s.subject = subject;
  s.group = group;
  s.teacher = teacher;
  s.room = room;
  s.startSlot = -1;
  s.length = 2;
  s.NCON = s.NCONFLEX = s.NIVELCON = static_cast<std::int16_t>(NoneIndex);
  return s;
}

// A filler: no assignment (−1), and no subject, group, teacher or room.
Session Filler() {
  Session s = Plain(-1, NoneIndex, NoneIndex, NoneIndex);
  s.subject = NoneIndex;
  return s;
}

TEST(CompareWithSaved, TheVariantsWeighWhatTheyShare) {
  struct Case {
    const char* name;
    Session fresh, saved;
    int current, connection, old;
  };
  const Session base = Plain(1, 2, 3, 4);
  const auto with = [&](auto change) {
    Session s = base;
    change(s);
    return s;
  };
  // The scores add up as weights. A different room drops 15 to 7, so the room weighs 8, and the
  // subject alone is worth 1. Already-matched saved sessions, placed new ones and other
  // connections score 0 in every variant. A different part or length is accepted only by the
  // connection variant. The old-file variant also accepts a new ring of two against a saved
  // session of length 4.
  const std::vector<Case> cases = {
      {"all the same", base, base, 15, 15, 15},
      {"another room", base, with([](Session& s) { s.room = 9; }), 7, 7, 7},
      {"only the subject", base, with([](Session& s) { s.group = s.teacher = s.room = 9; }), 1, 1, 1},
      {"two fillers", Filler(), Filler(), 15, 1, 1},
      {"a filler and a session", Filler(), base, 0, 0, 0},
      {"saved already matched", base, with([](Session& s) { s.regenerationMark = 1; }), 0, 0, 0},
      {"new one placed", with([](Session& s) { s.startSlot = 4; }), base, 0, 0, 0},
      {"another connection", base, with([](Session& s) { s.NCON = 5; }), 0, 0, 0},
      {"another flexible connection", base, with([](Session& s) { s.NCONFLEX = 5; }), 0, 0, 0},
      {"another part", base, with([](Session& s) { s.part = 1; }), 0, 15, 0},
      {"another length", base, with([](Session& s) { s.length = 1; }), 0, 15, 0},
      {"old session over a ring of two", with([](Session& s) { s.count = 2; }),
       with([](Session& s) { s.length = 4; }), 0, 15, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareWithSaved(c.fresh, c.saved), c.current) << c.name;
    EXPECT_EQ(CompareWithSavedConnection(c.fresh, c.saved), c.connection) << c.name;
    EXPECT_EQ(CompareWithSavedOld(c.fresh, c.saved), c.old) << c.name;
  }
}

class RingMatchTest : public testing::PlacementFixture {
 protected:
  // The sessions first .. first + count - 1 as saved sessions.
  std::vector<Session> Saved(int first, int count) {
    // A copy of a run of stack sessions with next made relative to the copy, as a list of saved
    // sessions indexed from 0.
    std::vector<Session> saved(m.Sessions.begin() + first, m.Sessions.begin() + first + count);
    for (Session& s : saved) s.next -= first;
    return saved;
  }
};

TEST_F(RingMatchTest, ExactThenPartialMatchesOfAStackRing) {
  m.LoadedFileVersion = 'G';
  const int single = AddSession(0, 0, 0, 0, 1);
  const int pair = AddSession(0, 0, 0, 0, 2);
  // A ring of two from another assignment, so the pair has a competitor of the same size.
  AddSession(1, 1, 1, 1, 2);
  std::vector<Session> saved = Saved(pair, 2);
  RingMatch match;
  // The exact pass finds the pair and reports its new sessions and the saved members in ring
  // order.
  EXPECT_EQ(MatchSavedRing(m, saved, 0, 2, ExactPass, match), 15);
  EXPECT_EQ(match.newSessions, (std::vector<int>{pair, pair + 1}));
  EXPECT_EQ(match.savedMembers, (std::vector<int>{0, 1}));

  // The room changed: only the partial pass finds the ring, with the value of
  // what still matches. The ring of one session is never taken for it.
  for (Session& s : saved) s.room = 2;
  EXPECT_EQ(MatchSavedRing(m, saved, 0, 2, ExactPass, match), 0);
  // The partial pass scores 7, the full 15 less the room's 8. The single-session ring is never
  // chosen because its size differs.
  EXPECT_EQ(MatchSavedRing(m, saved, 0, 2, PartialPass, match), 7);
  EXPECT_EQ(match.newSessions, (std::vector<int>{pair, pair + 1}));

  // A saved ring of three members has no counterpart.
  saved.push_back(saved.back());
  saved.back().part = 2;
  // The first member now links to the added third, forming a saved ring of three that no new ring
  // of two can match.
  saved[0].next = 2;
  EXPECT_EQ(MatchSavedRing(m, saved, 0, 3, PartialPass, match), 0);

  // Placed new sessions are taken already.
  ASSERT_TRUE(PlaceRing(m, pair, 0));
  ASSERT_TRUE(PlaceRing(m, single, 4));
  // New sessions that are already placed score 0, so the pair can no longer be matched.
  EXPECT_EQ(MatchSavedRing(m, Saved(pair, 2), 0, 2, PartialPass, match), 0);
}

TEST_F(RingMatchTest, ASplitUpConnectionRingTakesTheSessionsThatFollowTheFirstMatch) {
  m.LoadedFileVersion = 'G';
  // A block ring of four cells: a filler and three members of two assignments.
  const int first = AddRing(0, 0, 0, 0, {{0, 0, 2, true}, {0, 0, 2, false}, {0, 1, 2, false}, {0, 0, 2, false}});
  // The last member moves to assignment 1, so the new ring holds members of two assignments behind
  // its filler.
  m.Sessions[static_cast<std::size_t>(first + 3)].assignment = 1;
  m.Sessions[static_cast<std::size_t>(first + 3)].subject = 1;
  // The saved ring was split up: the two members of assignment 0 alone.
  std::vector<Session> saved = Saved(first + 1, 2);
  // The saved ring is marked split up and relinked as a ring of two, holding only assignment 0's
  // members.
  saved[0].splitUp = 1;
  saved[0].next = 1;
  saved[1].next = 0;
  RingMatch match;
  EXPECT_EQ(MatchSavedRing(m, saved, 0, 2, ExactPass, match), 15);
  EXPECT_EQ(match.newSessions, (std::vector<int>{first + 1, first + 2}));
  EXPECT_EQ(match.savedMembers, (std::vector<int>{0, 1}));
  // The parts may come in any order: each saved member takes the first position left.
  std::swap(saved[0].part, saved[1].part);
  // After the parts are swapped, the connection variant still matches, giving each saved member
  // the first free position.
  EXPECT_EQ(MatchSavedConnectionRing(m, saved, 0, 2, ExactPass, match), 15);
  EXPECT_EQ(match.newSessions, (std::vector<int>{first + 1, first + 2}));
}

TEST_F(RingMatchTest, SameRingPlacementComparesTheAssignmentsStartingAtTheSlots) {
  // The two members of the pair start at slots 0 and 2.
  const int pair = AddSession(0, 0, 0, 0, 2);  // members start at 0 and 2
  const int other = AddSession(1, 1, 1, 1, 1);
  const int again = AddSession(0, 0, 0, 0, 1);
  const int both = AddRing(0, 1, 1, 2, {{0, 0, 2, false}, {0, 0, 2, false}});
  m.Sessions[static_cast<std::size_t>(both + 1)].assignment = 1;
  ASSERT_TRUE(PlaceRing(m, pair, 0));
  ASSERT_TRUE(PlaceRing(m, other, 8));
  ASSERT_TRUE(PlaceRing(m, again, 10));
  ASSERT_TRUE(PlaceRing(m, both, 12));

  EXPECT_TRUE(SameRingPlacement(m, pair, pair, 0, 0));
  EXPECT_TRUE(SameRingPlacement(m, pair, again, 2, 10));  // the member at 0 is left out
  EXPECT_FALSE(SameRingPlacement(m, pair, other, 0, 8));
  EXPECT_FALSE(SameRingPlacement(m, again, both, 10, 12));  // one assignment against two
  // A negative slot or session index never compares equal.
  EXPECT_FALSE(SameRingPlacement(m, pair, pair, -1, 0));
  EXPECT_FALSE(SameRingPlacement(m, -1, pair, 0, 0));
}

TEST_F(RingMatchTest, SameEntityPlacementLooksAtTheMembersOfTheEntity) {
  // The teacher is AnyIndex, so the chosen teacher counts as the session's teacher. x and y choose
  // teacher 1, and z chooses teacher 2.
  const int x = AddSession(0, 0, AnyIndex, 0, 1);
  const int y = AddSession(0, 0, AnyIndex, 0, 1);
  const int z = AddSession(0, 0, AnyIndex, 0, 1);
  m.Sessions[static_cast<std::size_t>(x)].chosenTeacher = 1;
  m.Sessions[static_cast<std::size_t>(y)].chosenTeacher = 1;
  m.Sessions[static_cast<std::size_t>(z)].chosenTeacher = 2;
  ASSERT_TRUE(PlaceRing(m, x, 0));
  ASSERT_TRUE(PlaceRing(m, y, 8));
  ASSERT_TRUE(PlaceRing(m, z, 4));

  EXPECT_TRUE(SameEntityPlacement(m, x, y, 0, 8, EntityKind::Teacher, 1));
  EXPECT_TRUE(SameEntityPlacement(m, x, y, 0, 8, EntityKind::Group, 0));
  EXPECT_FALSE(SameEntityPlacement(m, x, z, 0, 4, EntityKind::Teacher, 1));
  // The same group, but another chosen teacher: no counterpart.
  EXPECT_FALSE(SameEntityPlacement(m, x, z, 0, 4, EntityKind::Group, 0));
  // Group 1 is no group of either: a chosen teacher 1 does not count for it.
  EXPECT_TRUE(SameEntityPlacement(m, x, z, 0, 4, EntityKind::Group, 1));
  EXPECT_FALSE(SameEntityPlacement(m, x, y, 0, -1, EntityKind::Group, 0));
}

TEST_F(RingMatchTest, BrokenRingsBecomeRingsOfTheirOwn) {
  const int intact = AddSession(0, 0, 0, 0, 2);
  const int broken = AddSession(1, 1, 1, 1, 3);
  // A next index of 99 points outside the stack and breaks the ring of three.
  m.Sessions[static_cast<std::size_t>(broken + 2)].next = 99;
  // Each member of a broken ring becomes a one-session ring of its own and is marked split up,
  // while the intact ring keeps its links and parts.
  RepairBrokenRings(m);
  for (int i = broken; i < broken + 3; ++i) {
    const Session& s = *m.SessionAt(i);
    EXPECT_EQ(s.next, i);
    EXPECT_EQ(s.part, 0);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.splitId, NoneIndex);
    EXPECT_EQ(s.splitUp, 1);
  }
  EXPECT_EQ(m.SessionAt(intact)->next, intact + 1);
  EXPECT_EQ(m.SessionAt(intact + 1)->part, 1);
}

TEST(RestoreFlexibleSessions, ASessionWhoseAssignmentIsNotFoundKeepsItsOwnState) {
  Model m;
  test::SchoolBuilder b(m);
  b.Week(5, 6);
  b.Subject("MAT");
  b.Group("G1");
  b.Teacher("T1");
  b.Room("R1");
  b.Assign("MAT", "G1", "T1", "R1", "1", "1");
  test::FakeUserInterface ui;
  // Computes the assignment keys that RestoreFlexibleSessions uses to find an assignment by its
  // codes.
  ASSERT_TRUE(AsignaClav(m, ui));
  for (bool subjectKnown : {true, false}) {
    m.LastSession = 0;
    Session& n = m.Sessions[0];
    // A NoneIndex subject matches no assignment's codes, which makes the copy impossible.
    n = Plain(subjectKnown ? 0 : NoneIndex, 0, 0, NoneIndex);
    n.assignment = 0;
    n.NCONFLEX = 8;
    n.gridRow = 1;
    n.gridColumn = 2;
    n.next = 0;
    // The saved copy differs in start slot, part and next. Only the start slot and part may be
    // taken over, because next belongs to the new stack.
    Session s = n;
    s.startSlot = 6;
    s.part = 3;
    s.next = 7;
    RestoreFlexibleSessions(m, {s});
    if (subjectKnown) {
      EXPECT_EQ(n.startSlot, 6);
      EXPECT_EQ(n.part, 3);
      EXPECT_EQ(n.next, 0);
      EXPECT_EQ(n.assignment, 0);
      // The room comes from the matched assignment's key, not from the session's own NoneIndex
      // room.
      EXPECT_EQ(n.room, 0);  // the assignment key's room
    } else {
      // No assignment has these codes: nothing is copied.
      EXPECT_EQ(n.assignment, 0);
      EXPECT_EQ(n.startSlot, -1);
      EXPECT_EQ(n.part, 0);
    }
  }
}

}  // namespace
}  // namespace vestrado
