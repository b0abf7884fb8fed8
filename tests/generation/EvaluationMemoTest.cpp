// Evaluations kept with the names of the days they read must answer as the
// evaluation does: after a day they read changed, after it changed back, and
// after a new search cleared the marks of the sessions the last one placed.
// The names themselves follow the cells of one day of one entity.

#include "core/generation/EvaluationMemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/generation/DayContents.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Placement.h"
#include "tests/generation/SmallSchoolSearch.h"

namespace vestrado::test {
namespace {

class EvaluationMemoTest : public SmallSchoolSearchTest {
 protected:
  // Every slot of the week evaluated through the memo, then as the search
  // evaluates it: the same count, the same list (where it is read) and the
  // same refusal.
  // Counts the slots compared and whether any answer differs from `before`
  // (the answers of an earlier call, by slot), which it then holds.
  void ExpectKeptAsEvaluated(EvaluationMemo& memo, int ring, const ConditionLevels& levels,
                             std::vector<int>& before, int& changed) {
    EvaluationMemo::Ring kept;
    memo.Load(model, run, ring, levels, EvaluationWithoutEffects(model, run.Cache, ring), kept);
    before.resize(static_cast<std::size_t>(model.SlotCount()), -100);
    for (int slot = 0; slot < model.SlotCount(); ++slot) {
      SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot));
      ConflictList given;
      run.LastRefusal = -7;
      const int m = memo.Evaluate(model, run, host, kept, slot, levels, given);
      const int refusal = run.LastRefusal;
      ConflictList evaluated;
      run.LastRefusal = -7;
      EXPECT_EQ(m, EvaluateSlot(model, run, host, ring, slot, levels, evaluated, false, true));
      // The search reads the list only where the count is 0 to 10.
      if (m <= 10) {
        EXPECT_EQ(given, evaluated);
      }
      EXPECT_EQ(refusal, run.LastRefusal);
      int& was = before[static_cast<std::size_t>(slot)];
      if (was != -100 && was != m) ++changed;
      was = m;
    }
  }

  ConflictList scratch;

  // Rings whose answers the memo keeps under the levels.
  std::vector<int> KeptRings(const ConditionLevels& levels) {
    std::vector<int> rings;
    EvaluationMemo memo;
    memo.BeginSearch();
    for (int head : PlacedRingHeads()) {
      EvaluationMemo::Ring kept;
      memo.Load(model, run, head, levels, EvaluationWithoutEffects(model, run.Cache, head), kept);
      if (kept.Kept()) rings.push_back(head);
    }
    return rings;
  }
};

// A ring taken off is evaluated at every slot while other rings are taken
// off and put back one at a time: the answers change with the days they
// read, and come back from memory when the days stand as they stood.
TEST_F(EvaluationMemoTest, KeptAnswersFollowTheDaysTheyRead) {
  const ConditionLevels levels{0, 0, 0, run.Settings.PreferMax};
  const std::vector<int> rings = KeptRings(levels);
  ASSERT_GE(rings.size(), 6u);
  EvaluationMemo memo;
  memo.BeginSearch();
  int changed = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const int ring = rings[k];
    const int slot = RingStartSlot(model, ring);
    RemoveRing(model, ring);
    std::vector<int> before;
    ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
    for (std::size_t o = 3; o < rings.size(); o += 2) {
      const int other = rings[o];
      const int at = RingStartSlot(model, other);
      RemoveRing(model, other);
      ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
      PlaceRing(model, other, at);
      ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
    }
    PlaceRing(model, ring, slot);
  }
  EXPECT_GT(changed, 0) << "no taking off changed an answer: the test shows nothing";
  EXPECT_GT(memo.Given(), 0) << "no answer came from memory";
}

// Sessions marked as placed by one search are unmovable to its evaluations;
// the next search starts with every mark cleared and must not be given the
// answers that the marks made, though the cells stand as they were.
TEST_F(EvaluationMemoTest, ANewSearchIsNotGivenTheAnswersOfMarksItCleared) {
  const ConditionLevels levels{};
  const std::vector<int> rings = KeptRings(levels);
  ASSERT_GE(rings.size(), 2u);
  EvaluationMemo memo;
  int changed = 0;
  for (std::size_t k = 0; k + 1 < rings.size(); k += 2) {
    const int ring = rings[k];
    const int slot = RingStartSlot(model, ring);
    RemoveRing(model, ring);
    std::vector<int> before;
    // Every other placed ring is marked, as a search leaves the rings it placed.
    memo.BeginSearch();
    for (int head : PlacedRingHeads()) MarkInSearch(model, head);
    ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
    memo.BeginSearch();
    for (int head : PlacedRingHeads()) ClearInSearch(model, head);
    ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
    PlaceRing(model, ring, slot);
  }
  EXPECT_GT(changed, 0) << "no mark changed an answer: the test shows nothing";
}

// Within one search the search takes rings off, places them elsewhere marked
// (often a cell or two from where they stood, so that a session holds some
// of its cells again, now marked) and puts them back unmarked where they
// stood; a new search starts from where the last one left its rings, with
// the marks cleared. Over a seeded sequence of such moves every kept answer
// must be the evaluation's.
TEST_F(EvaluationMemoTest, KeptAnswersFollowASeededSequenceOfSearchMoves) {
  const ConditionLevels levels{0, 0, 0, run.Settings.PreferMax};
  const std::vector<int> rings = KeptRings(levels);
  ASSERT_GE(rings.size(), 8u);
  // The rings evaluated stay off; the others move.
  const std::vector<int> evaluated(rings.begin(), rings.begin() + 3);
  std::vector<int> moving(rings.begin() + 3, rings.end());
  for (int ring : evaluated) RemoveRing(model, ring);
  std::map<int, int> home;  // where a moving ring stood when the search began
  std::map<int, int> at;    // where it stands now (-1 off)
  for (int ring : moving) home[ring] = at[ring] = RingStartSlot(model, ring);
  std::mt19937 random(20261216);
  EvaluationMemo memo;
  memo.BeginSearch();
  std::vector<std::vector<int>> before(evaluated.size());
  int changed = 0;
  int shifted = 0;
  int full = 0;
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int ring = moving[random() % moving.size()];
    const int action = static_cast<int>(random() % 8);
    if (action == 0) {
      // A new search: its rings stand where the last one left them.
      for (int r : moving) {
        ClearInSearch(model, r);
        home[r] = at[r];
      }
      memo.BeginSearch();
    } else if (at[ring] >= 0) {
      // Taken off: a marked ring by the search that placed it, an unmarked
      // one to make room.
      RemoveRing(model, ring);
      ClearInSearch(model, ring);
      at[ring] = -1;
    } else if (home[ring] >= 0 && action < 4 && EvaluateSlot(model, run, host, ring, home[ring], {}, scratch) == 0) {
      PlaceRing(model, ring, home[ring]);
      at[ring] = home[ring];
    } else {
      // Placed marked at a free slot other than its own, often on its day.
      std::vector<int> free;
      std::vector<int> near;
      for (int slot = 0; slot < model.SlotCount(); ++slot) {
        if (slot == home[ring] || EvaluateSlot(model, run, host, ring, slot, {}, scratch) != 0) continue;
        free.push_back(slot);
        if (home[ring] >= 0 && slot / model.SlotsPerDay() == home[ring] / model.SlotsPerDay()) near.push_back(slot);
      }
      const std::vector<int>& from = !near.empty() && random() % 2 == 0 ? near : free;
      if (from.empty()) {
        ++full;
        continue;
      }
      const int slot = from[random() % from.size()];
      PlaceRing(model, ring, slot);
      MarkInSearch(model, ring);
      at[ring] = slot;
      if (&from == &near) ++shifted;
    }
    for (std::size_t k = 0; k < evaluated.size(); ++k) {
      ExpectKeptAsEvaluated(memo, evaluated[k], levels, before[k], changed);
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(changed, 0) << "no move changed an answer: the test shows nothing";
  EXPECT_GT(shifted, 0) << "no ring was placed on its own day (" << full << " found no free slot)";
  EXPECT_GT(memo.Given(), 0) << "no answer came from memory";
}

// A day's name changes with its cells and comes back with them; other days
// and versions without a change keep theirs.
TEST_F(EvaluationMemoTest, DayNamesFollowTheCellsOfTheirDay) {
  const std::vector<int> rings = PlacedRingHeads();
  ASSERT_FALSE(rings.empty());
  const int ring = rings.front();
  const Session& head = *model.SessionAt(ring);
  const int group = EffectiveGroup(head);
  const std::int32_t* cells = OccupancyCells(model, EntityKind::Group, group);
  ASSERT_NE(cells, nullptr);
  const int slot = RingStartSlot(model, ring);
  const int day = MemberSlot(model, head, slot) / model.SlotsPerDay();
  const int otherDay = (day + 1) % model.Days;
  DayContents names;
  auto name = [&](int d) { return names.Of(model, EntityKind::Group, group, d, cells); };
  const std::uint32_t placed = name(day);
  const std::uint32_t other = name(otherDay);
  EXPECT_NE(placed, 0u);
  EXPECT_NE(placed, other);
  EXPECT_EQ(name(day), placed);

  RemoveRing(model, ring);
  const std::uint32_t taken = name(day);
  EXPECT_NE(taken, placed);
  EXPECT_EQ(name(otherDay), other);
  PlaceRing(model, ring, slot);
  EXPECT_EQ(name(day), placed) << "the day stands as it stood: its name comes back";
  RemoveRing(model, ring);
  EXPECT_EQ(name(day), taken);
  PlaceRing(model, ring, slot);

  // Outside the week and the entities there is no name.
  EXPECT_EQ(names.Of(model, EntityKind::Group, group, model.Days, cells), 0u);
  EXPECT_EQ(names.Of(model, EntityKind::Group, -1, day, cells), 0u);
}

}  // namespace
}  // namespace vestrado::test
