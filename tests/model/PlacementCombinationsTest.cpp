/*
 * Tests the table of combination entries and their replay. AppendMove adds moves of session, new
 * slot and old slot to an entry, up to 200 per entry. ResetCombinations clears entries.
 * ApplyCombination takes the listed rings off and puts them at their new slots. Replaying the move
 * list entry must reproduce a recorded manual change exactly.
 */
#include <gtest/gtest.h>

#include "core/model/Combinations.h"
#include "core/model/Placement.h"
#include "tests/model/PlacementFixture.h"

namespace vestrado {
namespace {

class PlacementCombinationsTest : public testing::PlacementFixture {};

// Sets every field IsReset checks to a distinct, nonzero value, so a later reset can be seen; a
// failed ASSERT here leaves only this helper, not the test.
void Fill(PlacementCombination& c, int moves) {
  for (int i = 0; i < moves; ++i) ASSERT_TRUE(AppendMove(c, i, i + 1, i + 2));
  c.score = 3.5f;
  c.gaps = 1;
}

// Reads every move slot, not only the first moveCount, so a reset must blank all of them to -1 as
// well as zero the count, score and gaps.
bool IsReset(const PlacementCombination& c) {
  for (const PlacementMove& move : c.moves) {
    if (move.session != -1 || move.newSlot != -1 || move.oldSlot != -1) return false;
  }
  return c.moveCount == 0 && c.score == 0 && c.gaps == 0;
}

TEST_F(PlacementCombinationsTest, ResetClearsTheMoveListOrEveryEntry) {
  ASSERT_EQ(m.Combinations.size(), 201u);
  Fill(m.Combinations[0], 3);
  Fill(m.Combinations[199], 1);
  Fill(MoveList(m), 2);
  m.CombinationCount = 7;

  // With 1, only the move list entry and the count are cleared; entries 0 and 199 keep their
  // moves.
  ResetCombinations(m, 1);
  EXPECT_TRUE(IsReset(m.Combinations[200]));
  EXPECT_FALSE(IsReset(m.Combinations[0]));
  EXPECT_FALSE(IsReset(m.Combinations[199]));
  EXPECT_EQ(m.CombinationCount, 0);

  Fill(MoveList(m), 2);
  m.CombinationCount = 2;
  ResetCombinations(m, 0);
  for (const PlacementCombination& c : m.Combinations) EXPECT_TRUE(IsReset(c));
  EXPECT_EQ(m.CombinationCount, 0);
}

TEST_F(PlacementCombinationsTest, AMoveListRefusesMovesPastItsCapacity) {
  PlacementCombination& list = MoveList(m);
  // Exactly 200 moves fit; the 201st append returns false and leaves the count and the last stored
  // move untouched.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(AppendMove(list, i, 1, -1));
  EXPECT_FALSE(AppendMove(list, 999, 1, -1));
  EXPECT_EQ(list.moveCount, 200);
  EXPECT_EQ(list.moves[199].session, 199);

  PlacementCombination corrupt;
  // A count below zero or above 200 is refused and left as it stands.
  for (int count : {-3, 201, 5000}) {
    corrupt.moveCount = count;
    EXPECT_FALSE(AppendMove(corrupt, 1, 1, 1));
    EXPECT_EQ(corrupt.moveCount, count);
  }
}

TEST_F(PlacementCombinationsTest, RingsAreTakenOffBeforeAnyIsPlaced) {
  const int s = AddSession(1, 0, 0, 0);
  const int t = AddSession(2, 0, 1, 1);
  ASSERT_TRUE(PlaceRing(m, s, 4));
  PlacementCombination& c = m.Combinations[0];
  // In list order, t would meet s's group cell at 4 and fail; success shows every listed ring is
  // taken off before any is placed.
  ASSERT_TRUE(AppendMove(c, s, 10, 4));
  ASSERT_TRUE(AppendMove(c, t, 4, -1));  // t needs the group cells s leaves

  EXPECT_TRUE(ApplyCombination(m, 0));
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(s)].startSlot, 10);
  EXPECT_EQ(m.Sessions[static_cast<std::size_t>(t)].startSlot, 4);
  EXPECT_EQ(Occ(EntityKind::Group, 0)[4], t);
  EXPECT_EQ(Occ(EntityKind::Group, 0)[10], s);
  EXPECT_LT(Occ(EntityKind::Teacher, 0)[4], 0);
}

TEST_F(PlacementCombinationsTest, ApplyingARecordedChangeReproducesIt) {
  const int moved = AddSession(1, 0, 0, 0, 2);
  const int lifted = AddSession(2, 1, 1, 1);
  const int added = AddRing(3, 2, 2, 2, {{0, 0, 2, false}, {0, 0, 2, true}, {1, 0, 2, false}});
  const int still = AddSession(4, 0, 1, 2);
  ASSERT_TRUE(PlaceRing(m, moved, 0));
  ASSERT_TRUE(PlaceRing(m, lifted, 6));
  ASSERT_TRUE(PlaceRing(m, still, 12));
  const auto before = Snapshot();

  // The change, recorded as the manual editing records it.
  ResetCombinations(m, 1);
  PlacementCombination& list = MoveList(m);
  // A move may name any member: moved + 1 is the second part, yet the whole ring, head included,
  // goes to 8.
  ASSERT_TRUE(AppendMove(list, moved + 1, 8, RingStartSlot(m, moved)));
  RemoveRing(m, moved + 1);
  ASSERT_TRUE(PlaceRing(m, moved + 1, 8));
  // A new slot of -1 records a removal, and an old slot of -1 records a ring that was not placed.
  ASSERT_TRUE(AppendMove(list, lifted, -1, RingStartSlot(m, lifted)));
  RemoveRing(m, lifted);
  ASSERT_TRUE(AppendMove(list, added, 2, -1));
  ASSERT_TRUE(PlaceRing(m, added, 2));
  const auto after = Snapshot();
  ASSERT_NE(after, before);

  // Undo it by hand, then apply the record.
  RemoveRing(m, added);
  RemoveRing(m, moved);
  ASSERT_TRUE(PlaceRing(m, moved, 0));
  ASSERT_TRUE(PlaceRing(m, lifted, 6));
  ASSERT_EQ(Snapshot(), before);

  // From the hand-restored state, the replay moves moved from 0 to 8, lifts lifted and adds added
  // at 2, while still stays at 12.
  EXPECT_TRUE(ApplyCombination(m, MoveListEntry));
  EXPECT_EQ(Snapshot(), after);
  EXPECT_EQ(RingStartSlot(m, moved), 8);
  EXPECT_EQ(RingStartSlot(m, lifted), -1);
  EXPECT_EQ(RingStartSlot(m, added), 2);
  EXPECT_EQ(RingStartSlot(m, still), 12);
}

TEST_F(PlacementCombinationsTest, EntriesAndMovesThatNameNoRingAreSkipped) {
  const int s = AddSession(1, 0, 0, 0);
  ASSERT_TRUE(PlaceRing(m, s, 2));
  const auto before = Snapshot();
  EXPECT_FALSE(ApplyCombination(m, -1));
  EXPECT_FALSE(ApplyCombination(m, 201));

  PlacementCombination& c = m.Combinations[3];
  ASSERT_TRUE(AppendMove(c, FreeTextMoveSession, 6, -1));  // the free text being moved
  ASSERT_TRUE(AppendMove(c, -1, 6, 2));
  c.moveCount = 5000;  // never followed past the 200 moves
  // Skipped moves are not failures, so the call returns true and no cell changes.
  EXPECT_TRUE(ApplyCombination(m, 3));
  EXPECT_EQ(Snapshot(), before);

  // A move whose ring cannot go where it says reports the failure.
  const int t = AddSession(2, 0, 1, 1);
  PlacementCombination& blocked = m.Combinations[4];
  ASSERT_TRUE(AppendMove(blocked, t, 2, -1));
  // t shares group 0 with s, which holds slot 2, so the placing fails, the call returns false and
  // t leaves no partial cells.
  EXPECT_FALSE(ApplyCombination(m, 4));
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace vestrado
