// The run's index of the rings gives the answers of the ring walks it
// replaces, on closed rings and on broken ones, and follows a relinking once
// told to forget; its memos hold only under the version they were kept under.

#include "core/generation/EvaluationCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/FixedText.h"
#include "core/generation/RingRelations.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Placement.h"
#include "tests/generation/SearchFixture.h"

namespace vestrado::test {
namespace {

class EvaluationCacheTest : public SearchFixture {
 protected:
  // A week of five days of six hours and one assignment of the given hours
  // (one group, teacher and room), its keys built: the assignment's index.
  int OneAssignment(std::string_view hours = "12") {
    school.Week(5, 6);
    school.Subject("MAT");
    school.Group("1A");
    Teacher("PRF");
    school.Room("AU1");
    const int a = school.Assign("MAT", "1A", "PRF", "AU1", hours, "11");
    BuildKeys();
    return a;
  }
  // Every pair of sessions (and indices just outside them) answered alike.
  void ExpectSameAnswers(EvaluationCache& cache) {
    for (int a = -1; a <= m.LastSession + 1; ++a) {
      if (a >= 0 && a <= m.LastSession) {
        // Asked twice: found, then read as it was kept.
        EXPECT_EQ(cache.RingHead(m, a), RingHead(m, a)) << a;
        EXPECT_EQ(cache.RingHead(m, a), RingHead(m, a)) << a;
      }
      for (int b = -1; b <= m.LastSession + 1; ++b) {
        EXPECT_EQ(cache.SameRing(m, a, b), SameRing(m, a, b)) << a << " " << b;
        EXPECT_EQ(cache.EquivalentRings(m, a, b), EquivalentRings(m, a, b)) << a << " " << b;
        EXPECT_EQ(cache.QuickEquivalentRings(m, a, b), EquivalentRings(m, a, b)) << a << " " << b;
      }
    }
    for (int a = 0; a <= m.LastSession; ++a) {
      std::span<const std::int32_t> rings;
      if (!cache.SameSubjectRings(m, a, rings)) continue;
      bool choosesRoom = false;
      ForEachRingMember(m, a, [&](int j) {
        choosesRoom = choosesRoom || m.SessionAt(j)->room == AnyIndex;
        return true;
      });
      EXPECT_EQ(cache.RingChoosesRooms(m, a), choosesRoom) << a;
      bool mayLend = false;
      ForEachRingMember(m, a, [&](int j) {
        mayLend = mayLend || (!IsFiller(*m.SessionAt(j)) && IsEntityIndex(m.SessionAt(j)->room));
        return true;
      });
      EXPECT_EQ(cache.RingMayLendRooms(m, a), mayLend) << a;
      for (int b = 0; b <= m.LastSession; ++b) {
        if (cache.RingOf(m, b) < 0) continue;
        EXPECT_EQ(std::find(rings.begin(), rings.end(), cache.RingOf(m, b)) != rings.end(), SameSubjectRule(a, b))
            << a << " " << b;
        EXPECT_EQ(cache.SameSubjectRingOf(m, a, cache.RingOf(m, b)), SameSubjectRule(a, b)) << a << " " << b;
      }
    }
  }
  // The rule of a second session of the subject on the day, walked out: a
  // member of b's ring of a's subject and group counts against a.
  bool SameSubjectRule(int a, int b) {
    const Session& p = *m.SessionAt(a);
    bool same = false;
    ForEachRingMember(m, b, [&](int j) {
      const Session& q = *m.SessionAt(j);
      same = q.assignment >= 0 && q.subject == p.subject && q.group == p.group && p.type != 'B' &&
             !(p.type == 'G' && q.type == 'G');
      return !same;
    });
    return same;
  }
};

TEST_F(EvaluationCacheTest, RingAnswersMatchTheWalks) {
  school.Week(5, 6);
  school.Subject("MAT");
  school.Subject("LEN");
  school.Group("1A");
  Teacher("PRF");
  school.Room("AU1");
  const int a = school.Assign("MAT", "1A", "PRF", "AU1", "2", "11");
  const int b = school.Assign("MAT", "1A", "PRF", "AU1", "1", "1");
  const int other = school.Assign("LEN", "1A", "PRF", "*", "1", "1");
  BuildKeys();
  AddSession(a);
  const int split = AddSession(a, 2);
  AddSession(b);
  // Members that tie on offset and part: the head depends on where the walk starts.
  const int tied = AddRing(a, {{0, 0, 2, 1, false}, {0, 0, 2, 1, true}, {0, 0, 2, 1, false}});
  const int gym = AddSession(other);
  m.SessionAt(tied + 2)->type = 'G';  // one member of the tied ring is of type 'G'
  m.SessionAt(split)->type = 'G';
  m.SessionAt(split + 1)->type = 'B';
  m.SessionAt(gym)->type = 'G';
  // A ring with a room to choose and a fixed room to lend.
  const int lender = AddSession(b);
  m.SessionAt(gym)->next = lender;
  m.SessionAt(lender)->next = gym;
  const int broken = AddSession(b, 3);
  m.SessionAt(broken + 2)->next = broken + 1;  // a loop that never returns to broken
  m.SessionAt(broken + 1)->next = broken + 2;

  EvaluationCache cache;
  ExpectSameAnswers(cache);
  EXPECT_GE(cache.RingOf(m, tied), 0);
  EXPECT_EQ(cache.RingOf(m, broken), -1);

  // Relinked during a run (a new arrangement of a flexible connection).
  m.SessionAt(split)->next = split;
  m.SessionAt(split + 1)->next = split + 1;
  m.SessionAt(gym)->next = gym;
  m.SessionAt(lender)->next = lender;
  cache.ForgetRings();
  ExpectSameAnswers(cache);
}

// A worker's cache taken from the search's answers on the worker's copy of
// the model as the search's does, but keeps nothing it read of the other
// model: no day memo (the copy's count of occupancy changes may equal the
// other's on another timetable) and no view of the other model's texts; and
// whatever keyed an answer on either cache's epoch or ring index asks again.
TEST_F(EvaluationCacheTest, ACacheTakenForACopyOfTheModelKeepsNothingReadFromTheOther) {
  const int a = OneAssignment("2");
  AddSession(a, 2);
  AddSession(a);
  SetField(m.Groups[0].PREF, "L1");

  EvaluationCache search;
  ASSERT_GE(search.RingOf(m, 0), 0);
  const int day = 1;
  std::int32_t* cells = m.Groups[0].occupancy.data();
  DayMemos::Memo* memo = search.TeacherDayMemos(m).At(m, EntityKind::Group, 1, 0, 0, day);
  ASSERT_NE(memo, nullptr);
  search.TeacherDayMemos(m).Keep(m, *memo, 0, day, cells, 5);
  ASSERT_NE(search.TeacherDayMemos(m).Current(m, 0, day), nullptr);
  ASSERT_NE(search.CodesOf(m, EntityKind::Group, 0), nullptr);

  // The worker's copy: another timetable under the same count of changes.
  Model copy = m;
  copy.Groups[0].occupancy[static_cast<std::size_t>(day * m.SlotsPerDay())] = 1;
  EvaluationCache worker;
  worker.RingOf(copy, 0);
  worker.TakeFrom(search);
  EXPECT_EQ(worker.TeacherDayMemos(copy).Current(copy, 0, day), nullptr);
  const EvaluationCache::EntityCodes* codes = worker.CodesOf(copy, EntityKind::Group, 0);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(codes->codes, "L1");
  EXPECT_EQ(codes->codes.data(), copy.Groups[0].PREF);
  EXPECT_GT(worker.Epoch(), search.Epoch());
  EXPECT_GT(worker.RingIndexVersion(), search.RingIndexVersion());
  std::swap(m, copy);
  ExpectSameAnswers(worker);
}

// A candidate set is kept per ring, found from any member, and stays where it
// was handed out while the sets of other rings are added (the search walks
// one ring's set while it asks for another's); forgetting the rings forgets
// the sets.
TEST_F(EvaluationCacheTest, CandidateSetsStayWhereTheyWereHandedOut) {
  const int a = OneAssignment();
  const int split = AddSession(a, 2);
  std::vector<int> singles;
  for (int k = 0; k < 10; ++k) singles.push_back(AddSession(a));
  const int broken = AddSession(a, 3);
  m.SessionAt(broken + 2)->next = broken + 1;  // a loop that never returns to broken
  m.SessionAt(broken + 1)->next = broken + 2;

  EvaluationCache cache;
  EXPECT_EQ(cache.CandidateSetOf(m, broken), nullptr);
  EvaluationCache::CandidateSet* kept = cache.CandidateSetOf(m, split);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->step, 0);
  kept->step = 2;
  kept->starts = {1, 7, 13};
  EXPECT_EQ(cache.CandidateSetOf(m, split + 1), kept);
  std::vector<EvaluationCache::CandidateSet*> others;
  for (const int s : singles) {
    EvaluationCache::CandidateSet* set = cache.CandidateSetOf(m, s);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::count(others.begin(), others.end(), set), 0) << s;
    EXPECT_NE(set, kept) << s;
    others.push_back(set);
  }
  EXPECT_EQ(cache.CandidateSetOf(m, split), kept);
  EXPECT_EQ(kept->step, 2);
  EXPECT_EQ(kept->starts, (std::vector<std::int32_t>{1, 7, 13}));
  for (std::size_t k = 0; k < singles.size(); ++k) EXPECT_EQ(cache.CandidateSetOf(m, singles[k]), others[k]);

  cache.ForgetRings();
  ASSERT_NE(cache.CandidateSetOf(m, split), nullptr);
  EXPECT_EQ(cache.CandidateSetOf(m, split)->step, 0);
}

// A set renewed with the slots of its own name keeps them where they are, so
// that a caller holding them by name, while the renames stay, reads them
// still; the sweeps of the old step are forgotten. Other slots take another
// name and grow the renames.
TEST_F(EvaluationCacheTest, RenewedCandidateSetKeepsItsSlotsInPlaceUnderItsName) {
  const int a = OneAssignment();
  const int ring = AddSession(a, 2);

  EvaluationCache cache;
  EvaluationCache::CandidateSet* kept = cache.CandidateSetOf(m, ring);
  ASSERT_NE(kept, nullptr);
  const std::vector<std::int32_t> slots{1, 7, 13};
  cache.RenewCandidateSet(*kept, 2, slots);
  kept->sweepStep = 2;
  const std::int32_t* const at = kept->starts.data();
  const std::uint32_t name = kept->name;
  const std::uint64_t renames = cache.CandidateRenames();

  const std::vector<std::int32_t> same = slots;
  cache.RenewCandidateSet(*kept, 4, same);
  EXPECT_EQ(kept->starts.data(), at);
  EXPECT_EQ(kept->starts, slots);
  EXPECT_EQ(kept->name, name);
  EXPECT_EQ(kept->step, 4);
  EXPECT_EQ(kept->sweepStep, 0);
  EXPECT_EQ(cache.CandidateRenames(), renames);

  const std::vector<std::int32_t> fewer{1, 7};
  cache.RenewCandidateSet(*kept, 4, fewer);
  EXPECT_EQ(kept->starts, fewer);
  EXPECT_NE(kept->name, name);
  EXPECT_GT(cache.CandidateRenames(), renames);
}

// A name tells candidate sets apart unread: the same slots get the same
// name whenever they are named, other slots (a part of them, one slot
// moved, none) another; named afresh after the rings are forgotten.
TEST_F(EvaluationCacheTest, CandidateSlotNamesAreEqualExactlyForTheSameSlots) {
  EvaluationCache cache;
  const std::vector<std::vector<std::int32_t>> sets{{1, 7, 13}, {1, 7}, {1, 7, 14}, {2, 7, 13}, {1, 7, 13, 20}, {}, {0}};
  for (int round = 0; round < 2; ++round) {
    std::vector<std::uint32_t> names;
    for (const std::vector<std::int32_t>& set : sets) names.push_back(cache.NameCandidateSlots(set));
    for (std::size_t a = 0; a < sets.size(); ++a) {
      EXPECT_NE(names[a], 0U);
      const std::vector<std::int32_t> copy = sets[a];
      EXPECT_EQ(cache.NameCandidateSlots(copy), names[a]) << "set " << a;
      for (std::size_t b = 0; b < a; ++b) EXPECT_NE(names[a], names[b]) << "sets " << a << ", " << b;
    }
    cache.ForgetRings();
  }
}

// A day's memo holds while the cells of the day it scanned are as they
// were, whatever else changed: a placement elsewhere (a new version of the
// occupancies) leaves it, a change of any cell of its day drops it, for every
// row that scanned that day, whichever row looks at the day first.
TEST_F(EvaluationCacheTest, DayMemosHoldWhileTheirDaysCellsStay) {
  school.Week(5, 6);
  school.Group("1A");
  school.Group("1B");
  const int perDay = m.SlotsPerDay();
  const int day = 2;
  struct Case {
    const char* what;
    int group;
    int cell;  // the cell of the week changed
    std::int32_t session;
    bool holds;
  };
  const Case cases[] = {
      {"nothing of the group changed", 1, 0, 9, true},
      {"last cell of the day before", 0, day * perDay - 1, 9, true},
      {"first cell of the day after", 0, (day + 1) * perDay, 9, true},
      {"the same day of another group", 1, day * perDay + 3, 9, true},
      {"first cell of the day taken", 0, day * perDay, 9, false},
      {"last cell of the day taken", 0, (day + 1) * perDay - 1, 9, false},
      {"a cell of the day changing hands", 0, day * perDay + 4, 8, false},
      {"a cell of the day freed", 0, day * perDay + 5, -1, false},
  };
  for (const Case& c : cases) {
    for (Entity& group : m.Groups) std::fill(group.occupancy.begin(), group.occupancy.end(), -1);
    std::int32_t* cells = m.Groups[0].occupancy.data();
    cells[day * perDay + 4] = 7;
    cells[day * perDay + 5] = 7;
    DayMemos memos;
    DayMemos::Memo* first = memos.At(m, EntityKind::Group, 3, 0, 0, day);
    DayMemos::Memo* second = memos.At(m, EntityKind::Group, 3, 2, 0, day);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(memos.Holds(m, *first, 0, day, cells));
    memos.Keep(m, *first, 0, day, cells, 11);
    memos.Keep(m, *second, 0, day, cells, 12);
    EXPECT_EQ(memos.Current(m, 0, day), first);
    EXPECT_EQ(memos.Current(m, 0, day + 1), nullptr);  // not kept

    m.Groups[static_cast<std::size_t>(c.group)].occupancy[static_cast<std::size_t>(c.cell)] = c.session;
    ++m.OccupancyVersion;
    EXPECT_EQ(memos.Current(m, 0, day), nullptr) << c.what;  // not yet compared under the new version
    // Both rows follow the day, the second after the first compared it.
    EXPECT_EQ(memos.Holds(m, *first, 0, day, cells), c.holds) << c.what;
    EXPECT_EQ(memos.Holds(m, *second, 0, day, cells), c.holds) << c.what;
    EXPECT_EQ(memos.Current(m, 0, day), c.holds ? first : nullptr) << c.what;
    if (c.holds) {
      EXPECT_EQ(memos.Current(m, 2, day)->value, 12) << c.what;
    }
  }
  DayMemos memos;
  EXPECT_EQ(memos.At(m, EntityKind::Group, 3, 0, 0, 5), nullptr);  // past the week
  EXPECT_EQ(memos.At(m, EntityKind::Group, 3, 3, 0, 0), nullptr);  // past the rows
  EXPECT_EQ(memos.At(m, EntityKind::Group, 3, 0, static_cast<int>(m.Groups.size()), 0), nullptr);  // past the groups
}

}  // namespace
}  // namespace vestrado::test
