// A walk over the slots of a ring without effects reads the ring's members
// once (EvaluatedMembers), not at every slot: at every slot its evaluation
// must answer as the one that reads each member there, while the timetable
// around the ring changes from one slot to the next as the child searches
// between them change it. Checked on the small school of the search's
// regression test, generated part of the way, some rings marked as placed by
// the search.

#include "core/generation/EvaluatedMembers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/generation/DisplacementSearch.h"
#include "core/generation/Random.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Placement.h"
#include "tests/generation/SmallSchoolSearch.h"

namespace vestrado::test {
namespace {

class EvaluatedMembersTest : public SmallSchoolSearchTest {
 protected:
  void SetUp() override {
    SmallSchoolSearchTest::SetUp();
    if (IsSkipped()) return;
    // Every third placed ring counts as placed by the search: its cells block.
    int n = 0;
    for (int head : PlacedRingHeads()) {
      if (n++ % 3 == 0) MarkInSearch(model, head);
    }
  }

  bool Marked(int ring) const { return (model.SessionAt(ring)->flags & SessionPlacedByRun) != 0; }

  int Members(int ring) const {
    int members = 0;
    ForEachRingMember(model, ring, [&](int i) {
      members += IsFiller(*model.SessionAt(i)) ? 0 : 1;
      return true;
    });
    return members;
  }

  // What the answers were, to tell that the school puts each kind to the test.
  struct Seen {
    int free = 0;
    int listing = 0;
    int refused = 0;
    int wideRings = 0;  // walks over rings of more than one member
  };

  // Takes another placed ring off, or puts one taken off back, at random.
  void ChangeAround(int ring, RandomGenerator& random, std::vector<std::pair<int, int>>& taken) {
    if (!taken.empty() && random.RandomBelow(2) == 0) {
      const auto k = static_cast<std::size_t>(random.RandomBelow(static_cast<int>(taken.size())));
      ASSERT_TRUE(PlaceRing(model, taken[k].first, taken[k].second));
      taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
    const std::vector<int> heads = PlacedRingHeads();
    const int other = heads[static_cast<std::size_t>(random.RandomBelow(static_cast<int>(heads.size())))];
    if (other == ring || Marked(other)) return;
    taken.emplace_back(other, RingStartSlot(model, other));
    RemoveRing(model, other);
  }

  // The ring, taken off, walked over every slot of the week with its members
  // read once, each answer compared with the plain evaluation's: the count,
  // the whole list and the refusal recorded.
  void ExpectWalkAnswersAsPlain(int ring, const ConditionLevels& levels, RandomGenerator& random, Seen& seen) {
    const int at = RingStartSlot(model, ring);
    RemoveRing(model, ring);
    if (Members(ring) > 1) ++seen.wideRings;
    std::vector<std::pair<int, int>> taken;
    EvaluatedMembers members;
    members.Begin(ring);
    for (int slot = 0; slot < model.SlotCount(); ++slot) {
      ChangeAround(ring, random, taken);
      for (const bool freeOnly : {false, true}) {
        SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot) +
                     (freeOnly ? " free only" : ""));
        ConflictList walked;
        run.LastRefusal = -7;
        const int m = EvaluateSlot(model, run, host, ring, slot, levels, walked, freeOnly, true, &members);
        const int refusal = run.LastRefusal;
        ConflictList plain;
        run.LastRefusal = -7;
        EXPECT_EQ(m, EvaluateSlot(model, run, host, ring, slot, levels, plain, freeOnly, true));
        EXPECT_EQ(walked, plain);
        EXPECT_EQ(refusal, run.LastRefusal);
        ++(m == 0 ? seen.free : m <= 10 ? seen.listing : seen.refused);
      }
    }
    for (const auto& [other, slot] : taken) ASSERT_TRUE(PlaceRing(model, other, slot));
    ASSERT_TRUE(PlaceRing(model, ring, at));
  }
};

TEST_F(EvaluatedMembersTest, WalkAnswersAsTheEvaluationReadingEachMemberAtEachSlot) {
  RandomGenerator random(76);
  Seen seen;
  for (const ConditionLevels levels : {Strictest(), ConditionLevels{}}) {
    for (int ring : PlacedRingHeads()) {
      if (Marked(ring) || !EvaluationWithoutEffects(model, run.Cache, ring)) continue;
      ExpectWalkAnswersAsPlain(ring, levels, random, seen);
    }
  }
  // The school must put every kind of answer, and rings of several members, to the test.
  EXPECT_GT(seen.free, 100);
  EXPECT_GT(seen.listing, 100);
  EXPECT_GT(seen.refused, 100);
  EXPECT_GT(seen.wideRings, 0);
}

// The members read for one walk answer for that ring alone: another ring is
// evaluated as the plain evaluation does, its members read at the slot.
TEST_F(EvaluatedMembersTest, MembersReadForOneRingAreNotTakenForAnother) {
  std::vector<int> rings;
  for (int ring : PlacedRingHeads()) {
    if (!Marked(ring) && EvaluationWithoutEffects(model, run.Cache, ring)) rings.push_back(ring);
  }
  ASSERT_GE(rings.size(), 2u);
  const int walkedRing = rings[0];
  const int other = rings[1];
  EvaluatedMembers members;
  members.Begin(walkedRing);
  std::span<const MemberReads> read;
  ASSERT_TRUE(members.Of(model, run.Cache, walkedRing, read));
  EXPECT_FALSE(members.Of(model, run.Cache, other, read));
  const int at = RingStartSlot(model, other);
  RemoveRing(model, other);
  const ConditionLevels levels = Strictest();
  for (int slot = 0; slot < model.SlotCount(); ++slot) {
    ConflictList given;
    ConflictList plain;
    EXPECT_EQ(EvaluateSlot(model, run, host, other, slot, levels, given, false, true, &members),
              EvaluateSlot(model, run, host, other, slot, levels, plain, false, true));
    EXPECT_EQ(given, plain);
  }
  ASSERT_TRUE(PlaceRing(model, other, at));
}

}  // namespace
}  // namespace vestrado::test
