// Evaluations kept with the names of the days they read must answer as the
// evaluation does: after a day they read changed, after it changed back, and
// after a new search cleared the marks of the sessions the last one placed;
// an answer given again under other names of its days must still be the
// evaluation's. The names themselves follow the cells of one day of one
// entity, and tell what the cells were.

#include "core/generation/EvaluationMemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/generation/DayContents.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/SameSubjectRule.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/model/Placement.h"
#include "tests/generation/SmallSchoolSearch.h"
#include "tests/support/SharedSchools.h"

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
    // The members read once for the walk, as the search reads them.
    EvaluatedMembers walked;
    walked.Begin(ring);
    before.resize(static_cast<std::size_t>(model.SlotCount()), -100);
    for (int slot = 0; slot < model.SlotCount(); ++slot) {
      SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot));
      ConflictList given;
      run.LastRefusal = -7;
      const int m = memo.Evaluate(model, run, host, kept, slot, levels, given, &walked);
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

  // The seeded sequence of search moves below, with `evaluatedRings` rings
  // taken off and evaluated at every slot after each move; shiftsExpected:
  // some ring finds a free slot on its own day.
  void FollowSeededSearchMoves(int steps, std::size_t evaluatedRings, bool shiftsExpected);
  // A ring of the evaluated ring's group moved by a half-hour on its day.
  void FollowOneHalfHourShift(bool sameSubject);
  // The same-subject answers shared by members that one row holds, over a
  // seeded sequence of rings taken off and put back.
  void FollowSharedSameSubjectAnswers(int steps);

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
// must be the evaluation's, those given again under other names too.
void EvaluationMemoTest::FollowSeededSearchMoves(int steps, std::size_t evaluatedRings, bool shiftsExpected) {
  const ConditionLevels levels{0, 0, 0, run.Settings.PreferMax};
  const std::vector<int> rings = KeptRings(levels);
  ASSERT_GE(rings.size(), evaluatedRings + 5);
  // The rings evaluated stay off; the others move.
  const std::vector<int> evaluated(rings.begin(), rings.begin() + static_cast<std::ptrdiff_t>(evaluatedRings));
  std::vector<int> moving(rings.begin() + static_cast<std::ptrdiff_t>(evaluatedRings), rings.end());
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
  for (int step = 0; step < steps; ++step) {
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
  // (A full school's days seldom have a free slot for a ring on its own day.)
  if (shiftsExpected) {
    EXPECT_GT(shifted, 0) << "no ring was placed on its own day (" << full << " found no free slot)";
  }
  EXPECT_GT(memo.Given(), 0) << "no answer came from memory";
  EXPECT_GT(memo.GivenAgain(), 0) << "no answer was given again under other names of its days";
}

TEST_F(EvaluationMemoTest, KeptAnswersFollowASeededSequenceOfSearchMoves) { FollowSeededSearchMoves(150, 3, true); }

// The same on a real school, where rings share groups and subjects as a
// timetable's do (skipped where the school is not at hand).
class RealSchoolMemoTest : public EvaluationMemoTest {
 protected:
  std::string SchoolFile() const override { return SharedSchoolPath("primaria-namibia.DAT"); }
  bool SchoolAtHand() const override { return false; }
};

TEST_F(RealSchoolMemoTest, KeptAnswersFollowASeededSequenceOfSearchMoves) { FollowSeededSearchMoves(600, 4, false); }

// The moves that change what a kept answer read while most of its day
// stands: a lesson next to a ring of the evaluated ring's group is taken off
// to make room, and that ring moves one half-hour into the room, marked, so
// that it holds one of its cells again (now unmovable); then it goes back
// unmarked. The ring moved is a lesson of the evaluated ring's subject
// (sameSubject) or one of another subject longer than the evaluated ring,
// whose cells held both before and after the move hold the evaluated ring
// whole at some slot.
void EvaluationMemoTest::FollowOneHalfHourShift(bool sameSubject) {
  const ConditionLevels levels{0, 0, 0, run.Settings.PreferMax};
  const std::vector<int> rings = KeptRings(levels);
  const int perDay = model.SlotsPerDay();
  for (int ring : rings) {
    const std::int32_t* cells = OccupancyCells(model, EntityKind::Group, EffectiveGroup(*model.SessionAt(ring)));
    if (cells == nullptr) continue;
    for (int cell = 0; cell < model.SlotCount(); ++cell) {
      const int moved = cells[cell] >= 0 ? RingHead(model, cells[cell]) : -1;
      if (moved < 0 || SameRing(model, moved, ring) || std::find(rings.begin(), rings.end(), moved) == rings.end() ||
          WalkedSameSubject(model, ring, moved) != sameSubject ||
          (!sameSubject && MemberSpan(model, *model.SessionAt(cells[cell])) <= MemberSpan(model, *model.SessionAt(ring)))) {
        continue;
      }
      const int home = RingStartSlot(model, moved);
      for (const int step : {1, -1}) {
        // The lesson next to the moved ring's cell in the group's day.
        int next = cell;
        while (next >= 0 && next < model.SlotCount() && cells[next] == cells[cell]) next += step;
        if (next < 0 || next >= model.SlotCount() || next / perDay != cell / perDay || cells[next] < 0) continue;
        const int lesson = RingHead(model, cells[next]);
        if (SameRing(model, lesson, ring) || SameRing(model, lesson, moved)) continue;
        const int lessonSlot = RingStartSlot(model, lesson);
        const int ringSlot = RingStartSlot(model, ring);
        RemoveRing(model, ring);
        EvaluationMemo memo;
        memo.BeginSearch();
        std::vector<int> before;
        int changed = 0;
        ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
        RemoveRing(model, lesson);
        ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
        RemoveRing(model, moved);
        const bool fits = (home + step) / perDay == home / perDay &&
                          EvaluateSlot(model, run, host, moved, home + step, {}, scratch) == 0;
        if (fits) {
          PlaceRing(model, moved, home + step);
          MarkInSearch(model, moved);
          ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
          RemoveRing(model, moved);
          ClearInSearch(model, moved);
        }
        PlaceRing(model, moved, home);
        ExpectKeptAsEvaluated(memo, ring, levels, before, changed);
        PlaceRing(model, lesson, lessonSlot);
        PlaceRing(model, ring, ringSlot);
        if (!fits) continue;
        EXPECT_GT(changed, 0) << "the moves changed no answer: the test shows nothing";
        // (A lesson of the subject makes every answer of its day other than
        // a refusal be evaluated again.)
        if (!sameSubject) {
          EXPECT_GT(memo.GivenAgain(), 0) << "no answer was given again under other names of its days";
        }
        return;
      }
    }
  }
  ADD_FAILURE() << "no ring of the school could be moved so";
}

TEST_F(EvaluationMemoTest, KeptAnswersFollowARingMovedByAHalfHour) { FollowOneHalfHourShift(false); }
TEST_F(RealSchoolMemoTest, KeptAnswersFollowALessonOfTheSubjectMovedByAHalfHour) { FollowOneHalfHourShift(true); }
TEST_F(RealSchoolMemoTest, KeptAnswersFollowARingMovedByAHalfHour) { FollowOneHalfHourShift(false); }

// Members counted against by the same sessions share one kept same-subject
// answer a day. After every move, each member's answer, asked in a seeded
// order (so that another member of its row may have kept it), must be the
// scan of its own group's day with its own rule.
void EvaluationMemoTest::FollowSharedSameSubjectAnswers(int steps) {
  std::vector<int> members;
  std::map<int, int> ofRow;  // how many members a row holds
  for (int i = 0; i <= model.LastSession; ++i) {
    const Session& p = *model.SessionAt(i);
    if (p.type == 'B' || IsFiller(p) || OccupancyCells(model, EntityKind::Group, EffectiveGroup(p)) == nullptr) continue;
    members.push_back(i);
    ++ofRow[run.Cache.SameSubjectRow(model, i)];
  }
  ASSERT_FALSE(members.empty());
  ASSERT_LT(ofRow.size(), members.size()) << "no row is shared: the test shows nothing";
  const std::vector<int> rings = PlacedRingHeads();
  std::map<int, int> home;
  for (int ring : rings) home[ring] = RingStartSlot(model, ring);
  std::mt19937 random(20261217);
  const int perDay = model.SlotsPerDay();
  int found = 0;
  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int ring = rings[random() % rings.size()];
    if (RingStartSlot(model, ring) >= 0) {
      RemoveRing(model, ring);
    } else {
      PlaceRing(model, ring, home[ring]);
    }
    std::shuffle(members.begin(), members.end(), random);
    for (int member : members) {
      const std::int32_t* cells = OccupancyCells(model, EntityKind::Group, EffectiveGroup(*model.SessionAt(member)));
      for (int day = 0; day < model.Days; ++day) {
        const std::int32_t first = FirstSameSubjectIn(model, run.Cache, member, cells + day * perDay);
        ASSERT_EQ(SameSubjectSession(model, run.Cache, member, day), first) << "member " << member << " day " << day;
        if (first >= 0) ++found;
      }
    }
  }
  EXPECT_GT(found, 0) << "no day held a session of a member's subject: the test shows nothing";
}

TEST_F(EvaluationMemoTest, SameSubjectAnswersSharedByARowAreEveryMembersOwn) { FollowSharedSameSubjectAnswers(30); }
TEST_F(RealSchoolMemoTest, SameSubjectAnswersSharedByARowAreEveryMembersOwn) { FollowSharedSameSubjectAnswers(30); }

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

  const int perDay = model.SlotsPerDay();
  const std::vector<std::int32_t> placedCells(cells + day * perDay, cells + (day + 1) * perDay);

  RemoveRing(model, ring);
  const std::uint32_t taken = name(day);
  EXPECT_NE(taken, placed);
  EXPECT_EQ(name(otherDay), other);
  const std::vector<std::int32_t> takenCells(cells + day * perDay, cells + (day + 1) * perDay);
  PlaceRing(model, ring, slot);
  EXPECT_EQ(name(day), placed) << "the day stands as it stood: its name comes back";
  RemoveRing(model, ring);
  EXPECT_EQ(name(day), taken);
  PlaceRing(model, ring, slot);

  // A name tells the cells it was given for, whatever the day holds now;
  // not as the name of another day or entity.
  for (const auto& [given, expected] : {std::pair{placed, placedCells}, std::pair{taken, takenCells}}) {
    const std::int32_t* kept = names.Content(EntityKind::Group, group, day, given);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(kept, kept + perDay), expected);
  }
  EXPECT_EQ(names.Content(EntityKind::Group, group, otherDay, placed), nullptr);
  EXPECT_EQ(names.Content(EntityKind::Teacher, group, day, placed), nullptr);
  EXPECT_NE(names.Content(EntityKind::Group, group, otherDay, other), nullptr);

  // Outside the week and the entities there is no name.
  EXPECT_EQ(names.Of(model, EntityKind::Group, group, model.Days, cells), 0u);
  EXPECT_EQ(names.Of(model, EntityKind::Group, -1, day, cells), 0u);
}

// Over a seeded sequence of changes to a few days, each day's names are
// those of the plain rule: the name its cells had while they are among the
// last four contents the day was seen with, a new name otherwise. A few
// cells take a few values, so that contents come back at every place of
// that list and fall out of it.
TEST_F(EvaluationMemoTest, DayNamesFollowASeededSequenceOfChanges) {
  ASSERT_FALSE(model.Groups.empty());
  const int perDay = model.SlotsPerDay();
  const int days = std::min(model.Days, 3);
  ASSERT_GE(perDay, 2);
  std::vector<std::int32_t> cells(static_cast<std::size_t>(model.SlotCount()), -1);
  using Content = std::vector<std::int32_t>;
  struct Seen {
    Content cells;
    std::uint32_t name;
  };
  std::vector<std::vector<Seen>> seen(static_cast<std::size_t>(days));  // most recent first
  std::map<std::uint32_t, std::pair<int, Content>> given;                // every name, once
  DayContents names;
  std::mt19937 random(20261216);
  int foundBehind = 0;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int day = static_cast<int>(random() % static_cast<unsigned>(days));
    // The first, a middle or the last cell of the day takes one of three
    // values (two of them free).
    const int places[] = {0, perDay / 2, perDay - 1};
    const std::int32_t values[] = {-2, -1, 5};
    cells[static_cast<std::size_t>(day * perDay + places[random() % 3])] = values[random() % 3];
    ++model.OccupancyVersion;
    const int asked = static_cast<int>(random() % static_cast<unsigned>(days));
    const std::uint32_t name = names.Of(model, EntityKind::Group, 0, asked, cells.data());
    ASSERT_NE(name, 0u);
    // Asked again under the same version, the day keeps its name.
    EXPECT_EQ(names.Of(model, EntityKind::Group, 0, asked, cells.data()), name);
    const Content now(cells.begin() + asked * perDay, cells.begin() + (asked + 1) * perDay);
    std::vector<Seen>& list = seen[static_cast<std::size_t>(asked)];
    const auto found = std::find_if(list.begin(), list.end(), [&](const Seen& s) { return s.cells == now; });
    if (found != list.end()) {
      EXPECT_EQ(name, found->name) << "the day holds cells it was seen with, place " << found - list.begin();
      if (found != list.begin()) ++foundBehind;
      list.erase(found);
    } else {
      EXPECT_TRUE(given.emplace(name, std::pair{asked, now}).second) << "a name was given twice";
      if (list.size() == 4) list.pop_back();
    }
    list.insert(list.begin(), Seen{now, name});
    const std::int32_t* kept = names.Content(EntityKind::Group, 0, asked, name);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Content(kept, kept + perDay), now);
    if (HasFailure()) return;
  }
  EXPECT_GT(foundBehind, 100) << "contents seldom came back from behind the last one: the test shows little";
  EXPECT_GT(given.size(), 100u);
}

}  // namespace
}  // namespace vestrado::test
