// The candidates of a first displaced ring sorted by what holds their first
// cell: the slots left to forecast are exactly those whose cell may be free
// once the moved rings are off, over the timetable as it is now, not as it
// was when a ring's candidates were last sorted.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "core/generation/speed/FirstCellSlots.h"

namespace vestrado::test {
namespace {

std::vector<std::int32_t> OpenSlots(FirstCellSlots& slots, const FirstCellSlots::Timetable& timetable,
                                    const FirstCellSlots::Probe& probe, const std::vector<std::int32_t>& candidates,
                                    const std::vector<std::int32_t>& moved, FirstCellSlots::Source source = {-1, false}) {
  std::vector<std::uint64_t> open;
  // The slots as the sorting keeps them, read in place of the candidates.
  const std::span<const std::int32_t> kept = slots.Open(timetable, probe, candidates, moved, open, source);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), candidates.begin(), candidates.end()));
  EXPECT_EQ(open.size(), FirstCellSlots::Words(candidates.size()));
  std::vector<std::int32_t> listed;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if ((open[k / 64] >> (k % 64) & 1U) != 0) listed.push_back(kept[k]);
  }
  return listed;
}

// A week of 140 cells, its sessions in rings of ten sessions each (session
// s in ring s / 10 * 10), but sessions 90 to 99, which stand in no ring.
class FirstCellSlotsTest : public ::testing::Test {
 protected:
  FirstCellSlotsTest() : cells(140, -1), ringOf(100) {
    for (int s = 0; s < 100; ++s) ringOf[static_cast<std::size_t>(s)] = s >= 90 ? -1 : s / 10 * 10;
  }
  FirstCellSlots::Timetable Now() const { return {version, 1, ringOf}; }

  std::vector<std::int32_t> cells;
  std::vector<std::int32_t> ringOf;
  std::uint64_t version = 1;
  FirstCellSlots slots;
};

TEST_F(FirstCellSlotsTest, LeavesOutOnlySlotsWhoseFirstCellAStandingSessionHolds) {
  // The first cell of slot t is t + 2; the forecast reads two cells from it.
  const FirstCellSlots::Probe probe{cells.data(), 2, 2, 140};
  cells[12] = 11;   // ring 10, moved
  cells[13] = 25;   // ring 20, standing
  cells[14] = -2;   // freed by a removal
  cells[15] = 93;   // a session outside the rings
  cells[80] = 14;   // ring 10, past the first word of positions
  cells[81] = 38;   // ring 30, moved
  cells[139] = 27;  // ring 20: slot 137's span reaches past the week
  std::vector<std::int32_t> candidates;
  for (int t = 10; t < 138; ++t) candidates.push_back(t);
  std::vector<std::int32_t> expected;
  for (const std::int32_t t : candidates) {
    if (t != 11 && t != 13) expected.push_back(t);
  }
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {10, 30}), expected);

  // With nothing of those rings moved, their cells stay taken too; asked
  // again over the same timetable, from what was sorted.
  const std::vector<std::int32_t> without{-1, 50};
  std::vector<std::int32_t> fewer;
  for (const std::int32_t t : expected) {
    if (t != 10 && t != 78 && t != 79) fewer.push_back(t);
  }
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, without), fewer);

  // No cell read first (no occupancy, or a member of no length): every slot is left to the forecast.
  EXPECT_EQ(OpenSlots(slots, Now(), {nullptr, 2, 2, 140}, candidates, {}), candidates);
  EXPECT_EQ(OpenSlots(slots, Now(), {cells.data(), 2, 0, 140}, candidates, {}), candidates);
}

TEST_F(FirstCellSlotsTest, ReadsTheCellsAgainForAnotherTimetableOrOtherCandidates) {
  const FirstCellSlots::Probe probe{cells.data(), 0, 1, 140};
  cells[20] = 45;
  std::vector<std::int32_t> candidates{5, 20, 33};
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}), (std::vector<std::int32_t>{5, 33}));

  // The same occupancy, changed: a new version of the timetable.
  cells[20] = -1;
  cells[33] = 46;
  ++version;
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}), (std::vector<std::int32_t>{5, 20}));

  // Other candidates in the same place, as a candidate set made in a scratch list.
  candidates = {6, 33, 34};
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}), (std::vector<std::int32_t>{6, 34}));
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {40}), (std::vector<std::int32_t>{6, 33, 34}));

  // Rings numbered anew: the ring index's version tells.
  ringOf[46] = 70;
  EXPECT_EQ(OpenSlots(slots, {version, 2, ringOf}, probe, candidates, {70}),
            (std::vector<std::int32_t>{6, 33, 34}));
}

// A caller that made the same candidates for the same session since its
// last call skips comparing them, but never the timetable: another version,
// or another session's candidates, are sorted or checked as always.
TEST_F(FirstCellSlotsTest, CandidatesMadeAgainForTheSameSessionStillReadAnotherTimetable) {
  const FirstCellSlots::Probe probe{cells.data(), 0, 1, 140};
  cells[20] = 45;
  const std::vector<std::int32_t> candidates{5, 20, 33};
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}, {7, false}), (std::vector<std::int32_t>{5, 33}));
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {40}, {7, true}), (std::vector<std::int32_t>{5, 20, 33}));

  cells[20] = -1;
  cells[33] = 46;
  ++version;
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}, {7, true}), (std::vector<std::int32_t>{5, 20}));

  // Another session's candidates, though the caller calls them made again.
  const std::vector<std::int32_t> others{6, 33, 34};
  EXPECT_EQ(OpenSlots(slots, Now(), probe, others, {}, {8, true}), (std::vector<std::int32_t>{6, 34}));
  EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, {}, {7, true}), (std::vector<std::int32_t>{5, 20}));
}

// A kept sorting is sorted again only at the first cells that changed: it
// must give what a sorting made afresh gives, as cells take sessions of
// other rings or of none, are freed, and change back; and where more rings
// come and go on its cells than it has room for.
TEST_F(FirstCellSlotsTest, KeptSortingsAgreeWithFreshOnesAsTheCellsChange) {
  const std::vector<std::vector<std::int32_t>> moves{{}, {10, 20}, {0, 30, 80}, {50, -1}};
  const auto agree = [&](const FirstCellSlots::Probe& probe, const std::vector<std::int32_t>& candidates, int step) {
    for (const std::vector<std::int32_t>& moved : moves) {
      FirstCellSlots fresh;
      EXPECT_EQ(OpenSlots(slots, Now(), probe, candidates, moved), OpenSlots(fresh, Now(), probe, candidates, moved))
          << "step " << step;
    }
  };
  // Every other slot of the week (two words of positions), first cell one on.
  const FirstCellSlots::Probe probe{cells.data(), 1, 1, 140};
  std::vector<std::int32_t> candidates;
  for (int t = 0; t < 140; t += 2) candidates.push_back(t);
  agree(probe, candidates, -1);
  const std::vector<std::int32_t> start = cells;
  std::uint32_t x = 12345;
  for (int step = 0; step < 300; ++step) {
    x = x * 1664525u + 1013904223u;
    const auto cell = static_cast<std::size_t>((x >> 8) % 140);
    const std::uint32_t kind = (x >> 20) % 4;
    cells[cell] = kind == 0 ? -1 : kind == 1 ? -2 : static_cast<std::int32_t>((x >> 4) % 100);
    // Sometimes several cells at once, sometimes the first timetable again.
    if (step % 7 == 0) cells[(cell + 3) % 140] = static_cast<std::int32_t>((x >> 12) % 100);
    if (step % 50 == 49) std::copy(start.begin(), start.end(), cells.begin());
    ++version;
    agree(probe, candidates, step);
  }

  // Three candidates whose middle cell takes a session of each ring in turn:
  // more rings than a sorting of three candidates keeps room for.
  const std::vector<std::int32_t> few{5, 20, 33};
  const FirstCellSlots::Probe first{cells.data(), 0, 1, 140};
  for (int session = 1; session < 90; session += 10) {
    cells[20] = session;
    ++version;
    agree(first, few, session);
    EXPECT_EQ(OpenSlots(slots, Now(), first, few, {session / 10 * 10}).size(), 3U);
  }
}

// Candidates with a name are told by it, unread: equal names are the same
// slots, other names other slots. Over sets of one size on one occupancy
// (which meet in the same places), two sets of the same slots under one
// name, the same names read through other probes, some calls without a
// name, and the cells changing between calls, with more sortings asked for
// than there are places for, every answer is a fresh sorting's.
TEST_F(FirstCellSlotsTest, NamedCandidatesAnswerAsFreshSortingsDo) {
  std::vector<std::int32_t> second(140, -1);
  std::vector<std::vector<std::int32_t>> sets;
  for (int k = 0; k < 12; ++k) {
    // Sets 0 to 5: the even slots, but the odd slot after one of them in its
    // place (70 slots each); set 6 is set 1 again; the others fewer slots.
    const int of = k == 6 ? 1 : k;
    std::vector<std::int32_t> set;
    for (int t = 0; t < 140; ++t) {
      if (of < 6 ? (t % 2 == 0 && t != 2 * of) || t == 2 * of + 1 : t % (of - 3) == 0) set.push_back(t);
    }
    sets.push_back(set);
  }
  std::vector<std::uint32_t> names;
  for (const std::vector<std::int32_t>& set : sets) {
    names.push_back(static_cast<std::uint32_t>(std::find(sets.begin(), sets.end(), set) - sets.begin()) + 1);
  }
  ASSERT_EQ(names[6], names[1]);
  const FirstCellSlots::Probe probes[] = {
      {cells.data(), 0, 1, 140}, {cells.data(), 1, 2, 140}, {second.data(), 0, 1, 140}};
  const std::vector<std::vector<std::int32_t>> moves{{}, {10, 20}, {0, 30, 80}, {50, -1}, {40, 60, 70, 90}};
  std::uint32_t x = 2024;
  auto next = [&](std::uint32_t below) {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % below;
  };
  int last = -1;
  std::uint64_t lastVersion = 0;
  for (int step = 0; step < 2000; ++step) {
    // Most calls over the timetable of the call before, as in the search.
    if (next(3) == 0) {
      std::vector<std::int32_t>& week = next(3) == 0 ? second : cells;
      for (std::uint32_t c = next(3) + 1; c > 0; --c) {
        const std::uint32_t kind = next(4);
        week[next(140)] = kind == 0 ? -1 : kind == 1 ? -2 : static_cast<std::int32_t>(next(100));
      }
      ++version;
    }
    const int k = static_cast<int>(next(static_cast<std::uint32_t>(sets.size())));
    const FirstCellSlots::Probe& probe = probes[next(3)];
    const std::vector<std::int32_t>& moved = moves[next(static_cast<std::uint32_t>(moves.size()))];
    const FirstCellSlots::Source source{k, k == last && version == lastVersion, next(8) == 0 ? 0 : names[k]};
    last = k;
    lastVersion = version;
    FirstCellSlots fresh;
    ASSERT_EQ(OpenSlots(slots, Now(), probe, sets[k], moved, source), OpenSlots(fresh, Now(), probe, sets[k], moved))
        << "step " << step << ", set " << k;
  }
}

// Every named sorting is kept, up to a bound past which the one asked for
// least recently gives way; and names are handed out anew with the ring
// index, when a name may stand for other slots. Over more names than are
// kept, the cells changing between calls and the ring index renumbered
// twice (each name then standing for another set), every answer is a fresh
// sorting's.
TEST_F(FirstCellSlotsTest, ManyNamesAndRenamedSetsAnswerAsFreshSortingsDo) {
  const std::size_t names = FirstCellSlots::NamedCapacity + 60;
  // The set of a name under an index version: every slot whose number mixed
  // with both falls below a third (about 46 slots of the week), or for one
  // name in seven every slot of the week (three words of positions).
  const auto setOf = [](std::size_t name, std::uint64_t index) {
    std::vector<std::int32_t> set;
    for (std::uint32_t t = 0; t < 140; ++t) {
      if ((name + index) % 7 == 0 ||
          (t * 2654435761u ^ static_cast<std::uint32_t>(name * 40503u + index * 977u)) % 3 == 0) {
        set.push_back(static_cast<std::int32_t>(t));
      }
    }
    return set;
  };
  std::vector<std::int32_t> second(140, -1);
  const FirstCellSlots::Probe probes[] = {{cells.data(), 0, 1, 140}, {second.data(), 1, 2, 140}};
  const std::vector<std::vector<std::int32_t>> moves{{}, {10, 20}, {0, 30, 80}, {40, 60, 70}};
  std::uint32_t x = 77;
  auto next = [&](std::uint32_t below) {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % below;
  };
  std::uint64_t index = 1;
  for (int step = 0; step < 4000; ++step) {
    if (step == 1500 || step == 3000) ++index;
    if (next(4) == 0) {
      std::vector<std::int32_t>& week = next(2) == 0 ? second : cells;
      const std::uint32_t kind = next(4);
      week[next(140)] = kind == 0 ? -1 : kind == 1 ? -2 : static_cast<std::int32_t>(next(100));
      ++version;
    }
    // The first pass asks for every name in turn, past the bound; then
    // names at random, a few of them over and over.
    const std::size_t name = step < static_cast<int>(names) ? static_cast<std::size_t>(step)
                             : next(2) == 0                 ? next(8)
                                                            : next(static_cast<std::uint32_t>(names));
    const std::vector<std::int32_t> set = setOf(name, index);
    const FirstCellSlots::Probe& probe = probes[next(2)];
    const std::vector<std::int32_t>& moved = moves[next(static_cast<std::uint32_t>(moves.size()))];
    const FirstCellSlots::Timetable now{version, index, ringOf};
    const FirstCellSlots::Source source{static_cast<std::int32_t>(name), false, static_cast<std::uint32_t>(name + 1)};
    FirstCellSlots fresh;
    ASSERT_EQ(OpenSlots(slots, now, probe, set, moved, source), OpenSlots(fresh, now, probe, set, moved))
        << "step " << step << ", name " << name + 1;
  }
}

// A kept sorting gives each ring met on its first cells words of its own,
// and the rings met since it was made fill its room as sessions of ever
// other rings come and go; the rings that hold no slot then give their
// words up. Over a few candidates whose first cells change at every call,
// each session a ring of its own, candidates of one name asked for by
// several sessions in turn (one sorting serves them all) and the moved
// rings taken from what stands in the cells, every answer is a fresh
// sorting's.
TEST_F(FirstCellSlotsTest, RingsComingAndGoingPastTheRoomAnswerAsFreshSortingsDo) {
  std::vector<std::int32_t> own(400);
  for (std::size_t s = 0; s < own.size(); ++s) own[s] = static_cast<std::int32_t>(s);
  own[399] = -1;
  const std::vector<std::vector<std::int32_t>> sets{{3, 17, 40, 41}, {5, 60, 61, 62, 63, 90, 91, 120, 121}};
  const FirstCellSlots::Probe probe{cells.data(), 2, 1, 140};
  std::uint32_t x = 4242;
  auto next = [&](std::uint32_t below) {
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % below;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::size_t k = next(5) == 0 ? 1 : 0;
    const std::vector<std::int32_t>& set = sets[k];
    // One to three first cells take a session (mostly one not met for a
    // while), are freed, or hold a session of no ring.
    for (std::uint32_t c = next(3) + 1; c > 0; --c) {
      const std::uint32_t kind = next(8);
      const auto cell = static_cast<std::size_t>(set[next(static_cast<std::uint32_t>(set.size()))] + probe.shift);
      cells[cell] = kind == 0 ? -1 : kind == 1 ? -2 : kind == 2 ? 399 : static_cast<std::int32_t>(next(399));
    }
    ++version;
    std::vector<std::int32_t> moved;
    for (std::uint32_t m = next(3); m > 0; --m) {
      moved.push_back(cells[static_cast<std::size_t>(set[next(static_cast<std::uint32_t>(set.size()))] + probe.shift)]);
    }
    moved.push_back(static_cast<std::int32_t>(next(399)));
    const FirstCellSlots::Timetable now{version, 1, own};
    const FirstCellSlots::Source source{static_cast<std::int32_t>(next(4) + 10 * k), false,
                                        static_cast<std::uint32_t>(k + 1)};
    FirstCellSlots fresh;
    ASSERT_EQ(OpenSlots(slots, now, probe, set, moved, source), OpenSlots(fresh, now, probe, set, moved))
        << "step " << step << ", set " << k;
  }
}

}  // namespace
}  // namespace vestrado::test
