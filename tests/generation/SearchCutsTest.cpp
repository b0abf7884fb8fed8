// The shortcuts of the displacement search must agree with what they stand
// in for: a forecast never calls a slot occupied or blocked that the
// evaluation would find free or accept, a look ahead never gives up a
// displacement whose child search could succeed, and the candidate set
// draws exactly the random numbers of the candidate list. Checked on the small
// school of the search's regression test, generated part of the way and with
// some of its rings marked as placed by the search.

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/files/DataFile.h"
#include "core/generation/CandidateSlots.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/EvaluationMemo.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SpeedSteps.h"
#include "core/generation/speed/BottomSearchCheck.h"
#include "core/generation/speed/DisplacedRingCheck.h"
#include "core/generation/speed/FirstCellSlots.h"
#include "core/generation/speed/SlotForecast.h"
#include "core/generation/speed/TakenCells.h"
#include "tests/generation/SmallSchoolSearch.h"
#include "tests/support/SharedSchools.h"

namespace vestrado::test {
namespace {

// Whether two generators go on with the same numbers.
bool SameSequence(RandomGenerator a, RandomGenerator b) {
  for (int i = 0; i < 8; ++i) {
    if (a.Next() != b.Next()) return false;
  }
  return true;
}

class SearchCutsTest : public SmallSchoolSearchTest {
 protected:
  void SetUp() override {
    SmallSchoolSearchTest::SetUp();
    if (IsSkipped()) return;
    // Every third placed ring counts as placed by the search: its cells block.
    int n = 0;
    for (int head : PlacedHeads()) {
      if (n++ % 3 == 0) MarkInSearch(model, head);
    }
  }

  std::vector<int> PlacedHeads() const { return PlacedRingHeads(); }

  // Calls check(ring) for rings taken off the timetable one at a time (and
  // put back after), as the search meets a ring to place; only for the rings
  // `taken` picks, when given.
  template <typename Check>
  void ForRingsTakenOff(Check&& check, const std::function<bool(int)>& taken = {}) {
    for (int head : PlacedHeads()) {
      if ((model.SessionAt(head)->flags & SessionPlacedByRun) != 0) continue;
      if (taken && !taken(head)) continue;
      const int slot = RingStartSlot(model, head);
      RemoveRing(model, head);
      check(head);
      PlaceRing(model, head, slot);
    }
  }

  std::vector<int> Candidates(int ring) {
    std::vector<std::int32_t> list;
    CandidateSlots(model, run, ring, list);
    std::vector<int> slots;
    for (std::int32_t s : list) {
      if (s >= 0) slots.push_back(s);
    }
    return slots;
  }

  // Every cell of every occupancy, a free cell as -1 whatever freed it.
  std::vector<std::int32_t> Occupancies() const {
    std::vector<std::int32_t> cells;
    const std::pair<EntityKind, int> kinds[] = {{EntityKind::Group, model.GroupCount},
                                                {EntityKind::Teacher, model.TeacherCount},
                                                {EntityKind::Room, model.RoomCount}};
    for (const auto& [kind, count] : kinds) {
      for (int i = 0; i < count; ++i) {
        const std::int32_t* occupancy = OccupancyCells(model, kind, i);
        if (occupancy == nullptr) continue;
        for (int t = 0; t < model.SlotCount(); ++t) cells.push_back(std::max(occupancy[t], -1));
      }
    }
    return cells;
  }

  void ClearChosenRooms(int ring) {
    ForEachRingMember(model, ring, [&](int i) {
      if (model.SessionAt(i)->room == AnyIndex) model.SessionAt(i)->chosenRoom = NoneIndex;
      return true;
    });
  }

  int Evaluate(int ring, int slot, const ConditionLevels& levels, bool freeOnly, ConflictList& conflicts) {
    return EvaluateSlot(model, run, host, ring, slot, levels, conflicts, freeOnly);
  }

  // The look ahead with a working space kept from earlier calls answers as
  // one with a fresh space, finds the same first open slot and draws the
  // same numbers (drawn back after). Its answer.
  bool ExpectAnswerAsFresh(int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& kept,
                           const ConditionLevels& levels) {
    const RandomGenerator before = run.Random;
    LookAheadScratch fresh;
    const bool expected = FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, fresh);
    const RandomGenerator after = run.Random;
    run.Random = before;
    EXPECT_EQ(FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, kept), expected)
        << "ring " << ring << " at " << slot << ", first ring " << conflicts[0];
    EXPECT_EQ(kept.quick.firstOpen, fresh.quick.firstOpen) << "ring " << ring << " at " << slot;
    EXPECT_TRUE(SameSequence(run.Random, after));
    run.Random = before;
    ExpectKeptShapeAsFresh(conflicts[0], kept, levels);
    return expected;
  }

  // What the working space keeps of the first ring, whichever of its
  // members listed it before, is what a fresh read gives: its shape walked
  // from the member listed, and witnesses that, where they still hold, tell
  // of slots a forecast of that shape finds taken.
  void ExpectKeptShapeAsFresh(int first, const LookAheadScratch& kept, const ConditionLevels& levels) {
    if (kept.firstKept == nullptr) return;
    RingShape fresh;
    ASSERT_TRUE(fresh.Load(model, first));
    const std::span<const RingShape::Member> members = kept.firstShape.Members();
    ASSERT_EQ(members.size(), fresh.Members().size()) << "first ring " << first;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const RingShape::Member& a = members[k];
      const RingShape::Member& b = fresh.Members()[k];
      EXPECT_TRUE(a.session == b.session && a.shift == b.shift && a.span == b.span &&
                  std::equal(std::begin(a.cells), std::end(a.cells), std::begin(b.cells)) &&
                  a.sameSubjectRule == b.sameSubjectRule)
          << "first ring " << first << ", member " << k << ": kept " << a.session << ", fresh " << b.session;
    }
    const std::uint32_t row = kept.firstKept->witnessRow;
    if (row == 0 || kept.witnessCells != static_cast<std::size_t>(model.SlotCount())) return;
    const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
    for (int slot = 0; slot < model.SlotCount(); ++slot) {
      const auto& witness = kept.witnesses[(row - 1) * kept.witnessCells + static_cast<std::size_t>(slot)];
      if (witness.cell == nullptr || *witness.cell < 0 || (witness.session >= 0 && *witness.cell != witness.session)) {
        continue;
      }
      EXPECT_NE(ForecastSlot(model, rules, fresh, slot), SlotForecast::Unknown)
          << "first ring " << first << " at " << slot << ": a witness that holds names a free slot";
    }
  }

  // One working space kept over every ring taken off and put back, and over
  // child searches run and undone now and then, as the search keeps one over
  // its walks: whatever it kept of other timetables (the first rings'
  // members and sorted candidates, whether listed rings go back exactly, read
  // again only where the log of stamped sessions tells of a change), every
  // look ahead answers as one that keeps nothing and draws the same numbers.
  void ExpectKeptAnswersAsFresh(const std::function<bool(int)>& taken, int& compared, int& givenUp) {
    const ConditionLevels levels = Strictest();
    LookAheadScratch kept;
    int displacements = 0;
    ForRingsTakenOff(
        [&](int ring) {
          for (int slot : Candidates(ring)) {
            ClearChosenRooms(ring);
            ConflictList conflicts;
            const int m = Evaluate(ring, slot, levels, false, conflicts);
            if (m < 1 || m > ConflictFailure) continue;
            const bool expected = ExpectAnswerAsFresh(ring, slot, conflicts, m, kept, levels);
            ++compared;
            givenUp += expected ? 1 : 0;
            if (++displacements % 5 == 0) ChildSearchPlaces(ring, slot, conflicts, levels);
          }
        },
        taken);
  }

  // The ring walked over its slots is read once for the walk. Changes in
  // the middle of a walk leave every answer as a fresh look ahead gives it:
  // (1) the ring placed at the first slot that may be free for a first ring
  // F listed alone, its head naming F's teacher (a change other than a
  // placement) or, where it chooses its room, choosing F's room (as its
  // evaluation may from one slot to the next, the occupancies as they are),
  // so that the ring itself takes that slot; (2) another ring looked ahead
  // for in between under the same timetable; (3) the occupancies' version
  // moved on with nothing changed.
  void ExpectKeptAnswersAsFreshOverChangingWalks() {
    const ConditionLevels levels = Strictest();
    int compared = 0;
    int givenUp = 0;
    std::map<int, int> changes;
    int renamed = 0;
    std::mt19937 random(80);
    LookAheadScratch kept;
    const auto compare = [&](int ring, int slot) {
      ClearChosenRooms(ring);
      ConflictList conflicts;
      const int m = Evaluate(ring, slot, levels, false, conflicts);
      if (m < 1 || m > 10) return false;
      givenUp += ExpectAnswerAsFresh(ring, slot, conflicts, m, kept, levels) ? 1 : 0;
      ++compared;
      return true;
    };
    const std::vector<int> heads = PlacedHeads();
    ForRingsTakenOff([&](int ring) {
      Session& head = *model.SessionAt(RingHead(model, ring));
      const std::int32_t teacher = head.teacher;
      for (int slot : Candidates(ring)) {
        if (!compare(ring, slot)) continue;
        const int change = static_cast<int>(random() % 4);
        if (change == 1) {
          const int first = heads[random() % heads.size()];
          if (first == ring || RingStartSlot(model, first) < 0 ||
              (model.SessionAt(first)->flags & SessionPlacedByRun) != 0) {
            continue;
          }
          ConflictList alone{};
          alone.fill(-1);
          alone[0] = first;
          ExpectAnswerAsFresh(ring, slot, alone, 1, kept, levels);
          const int open = kept.quick.firstOpen;
          // The cache renames the first ring's set (its slots without the
          // open one) and back: a set kept under the old name would still
          // give that slot.
          EvaluationCache::CandidateSet* set = run.Cache.CandidateSetOf(model, first);
          if (open >= 0 && set != nullptr && set->name != 0) {
            const std::vector<std::int32_t> slots = set->starts;
            std::vector<std::int32_t> fewer;
            std::copy_if(slots.begin(), slots.end(), std::back_inserter(fewer), [&](int t) { return t != open; });
            run.Cache.RenewCandidateSet(*set, set->step, fewer);
            ExpectAnswerAsFresh(ring, slot, alone, 1, kept, levels);
            run.Cache.RenewCandidateSet(*set, set->step, slots);
            ++renamed;
          }
          const Session& firstHead = *model.SessionAt(RingHead(model, first));
          const std::int32_t itsTeacher = EffectiveTeacher(firstHead);
          const std::int32_t itsRoom = EffectiveRoom(firstHead);
          if (open < 0 || open == slot) continue;
          if (head.room == AnyIndex && IsEntityIndex(itsRoom)) {
            const std::int32_t chosen = head.chosenRoom;
            head.chosenRoom = itsRoom;
            ExpectAnswerAsFresh(ring, open, alone, 1, kept, levels);
            head.chosenRoom = chosen;
          }
          if (head.teacher2 == NoneIndex && IsEntityIndex(teacher) && IsEntityIndex(itsTeacher) &&
              itsTeacher != teacher) {
            head.teacher = itsTeacher;
            ++model.OccupancyVersion;
            ExpectAnswerAsFresh(ring, open, alone, 1, kept, levels);
            head.teacher = teacher;
            ++model.OccupancyVersion;
          }
        } else if (change == 2) {
          const int second = heads[random() % heads.size()];
          const int start = RingStartSlot(model, second);
          if (second == ring || start < 0 || (model.SessionAt(second)->flags & SessionPlacedByRun) != 0) continue;
          // Its evaluation may choose other rooms: they are chosen back.
          std::vector<std::pair<int, std::int32_t>> rooms;
          ForEachRingMember(model, second, [&](int i) {
            rooms.emplace_back(i, model.SessionAt(i)->chosenRoom);
            return true;
          });
          RemoveRing(model, second);
          compare(ring, slot);
          for (int t : Candidates(second)) {
            if (compare(second, t)) break;
          }
          compare(ring, slot);
          for (const auto& [i, room] : rooms) model.SessionAt(i)->chosenRoom = room;
          EXPECT_TRUE(PlaceRing(model, second, start));
        } else if (change == 3) {
          ++model.OccupancyVersion;
        } else {
          continue;
        }
        ++changes[change];
      }
    });
    EXPECT_GT(compared, 300);
    EXPECT_GT(givenUp, 30);
    EXPECT_LT(givenUp, compared);
    for (int change = 1; change <= 3; ++change) EXPECT_GT(changes[change], 5) << "change " << change;
    EXPECT_GT(renamed, 5);
  }

  // The search walks a ring over its slots again after the search above it
  // moved a ring (taken off and placed at another slot) and took off another
  // ring, and once more after both went back: the timetables of the walks
  // differ by a few rings, placed and taken off by the placement functions.
  // Both are rings the first walk listed, as the ring moved above shares
  // the first rings' groups.
  // The look ahead with one working space over the walks answers at every
  // slot as a fresh one, also where the moves changed the answer (counted
  // in `differing`).
  void ExpectKeptAnswersAsFreshOverRepeatedWalks(const std::function<bool(int)>& taken, int& compared,
                                                 int& differing) {
    const ConditionLevels levels = Strictest();
    std::mt19937 random(90);
    LookAheadScratch kept;
    const auto movable = [&](int ring, int other) {
      return other != ring && RingStartSlot(model, other) >= 0 &&
             (model.SessionAt(other)->flags & SessionPlacedByRun) == 0;
    };
    // Its evaluations may choose other rooms: they are chosen back.
    const auto chosenRooms = [&](int ring) {
      std::vector<std::pair<int, std::int32_t>> rooms;
      ForEachRingMember(model, ring, [&](int i) {
        rooms.emplace_back(i, model.SessionAt(i)->chosenRoom);
        return true;
      });
      return rooms;
    };
    ForRingsTakenOff(
        [&](int ring) {
          std::map<int, bool> before;  // the first walk's answers by slot
          std::vector<int> listed;       // the rings the first walk listed
          const auto walk = [&](bool first) {
            for (int slot : Candidates(ring)) {
              ClearChosenRooms(ring);
              ConflictList conflicts;
              const int m = Evaluate(ring, slot, levels, false, conflicts);
              if (m < 1 || m > 10) continue;
              const bool answer = ExpectAnswerAsFresh(ring, slot, conflicts, m, kept, levels);
              ++compared;
              if (first) {
                before[slot] = answer;
                listed.insert(listed.end(), conflicts.begin(), conflicts.begin() + m);
                continue;
              }
              const auto it = before.find(slot);
              differing += it != before.end() && it->second != answer ? 1 : 0;
            }
          };
          walk(true);
          if (listed.empty()) return;
          const int moved = listed[random() % listed.size()];
          const int aside = listed[random() % listed.size()];
          if (!movable(ring, moved) || !movable(ring, aside) ||
              run.Cache.RingOf(model, moved) == run.Cache.RingOf(model, aside)) {
            return;
          }
          const int start = RingStartSlot(model, moved);
          const int asideStart = RingStartSlot(model, aside);
          const auto movedRooms = chosenRooms(moved);
          const auto asideRooms = chosenRooms(aside);
          RemoveRing(model, moved);
          RemoveRing(model, aside);
          std::vector<int> targets = Candidates(moved);
          std::shuffle(targets.begin(), targets.end(), random);
          int placedAt = -1;
          for (int t : targets) {
            if (t != start && PlaceRing(model, moved, t)) {
              placedAt = t;
              break;
            }
          }
          walk(false);
          if (placedAt >= 0) RemoveRing(model, moved);
          for (const auto& [i, room] : movedRooms) model.SessionAt(i)->chosenRoom = room;
          for (const auto& [i, room] : asideRooms) model.SessionAt(i)->chosenRoom = room;
          EXPECT_TRUE(PlaceRing(model, moved, start));
          EXPECT_TRUE(PlaceRing(model, aside, asideStart));
          walk(false);
        },
        taken);
  }

  // The look ahead reads the first ring's slots from the timetable as it
  // stands, as the displacement would leave it. Where it tells of a first
  // slot that may be free, or of none, that is what the forecast finds in the
  // timetable with the displacement made: the first candidate slot (but the
  // one the ring stood at) whose forecast is not settled. Counted by answer.
  void ExpectFirstOpenSlotAsTheDisplacedTimetableGives(int ring, int slot, const ConflictList& conflicts, int m,
                                                       LookAheadScratch& scratch, const ConditionLevels& levels,
                                                       int& open, int& none) {
    const RandomGenerator before = run.Random;
    const bool fails = FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch);
    const int told = scratch.quick.firstOpen;
    run.Random = before;
    if (!fails && told < 0) return;  // left to the child search for another reason
    const std::vector<std::int32_t> cellsBefore = Occupancies();
    // A displacement that is not given up may change the timetable when
    // undone (a cell two sessions share changes hands): the model is put
    // back as it was then, as a change other than a placement.
    const Model saved = model;
    const int first = conflicts[0];
    std::vector<std::int32_t> setScratch;
    const std::span<const std::int32_t> candidates = CandidateSlotSet(model, run, first, setScratch);
    const std::vector<std::int32_t> slots(candidates.begin(), candidates.end());
    run.Random = before;
    std::vector<int> starts;
    for (int c = 0; c < m; ++c) {
      starts.push_back(RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]));
      RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
    }
    if (PlaceRing(model, ring, slot)) {
      MarkInSearch(model, ring);
      RingShape shape;
      ASSERT_TRUE(shape.Load(model, first));
      const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
      int found = -1;
      for (const std::int32_t t : slots) {
        if (t != starts[0] && ForecastSlot(model, rules, shape, t) == SlotForecast::Unknown) {
          found = t;
          break;
        }
      }
      EXPECT_EQ(fails ? -1 : told, found) << "ring " << ring << " at " << slot << ", first ring " << first;
      ++(found < 0 ? none : open);
      RemoveRing(model, ring);
      ClearInSearch(model, ring);
    } else {
      EXPECT_FALSE(fails) << "ring " << ring << " at " << slot << ": a look ahead that gives up places the ring";
    }
    for (int c = 0; c < m; ++c) {
      PlaceRing(model, conflicts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)]);
    }
    if (Occupancies() != cellsBefore) {
      EXPECT_FALSE(fails) << "ring " << ring << " at " << slot << ": a displacement given up changes the timetable";
      const std::uint64_t reached = model.OccupancyVersion;
      const std::uint64_t placements = model.OccupancyPlacements;
      model = saved;
      model.OccupancyVersion = reached + 1;
      model.OccupancyPlacements = placements;
    }
  }

  // Sessions of other rings that stand in cells the first ring's forecast
  // reads at its candidate slots (one a ring; fixed, searched and listed
  // rings, and the ring to place, left out), in a seeded random order: moved
  // too, they free slots the look ahead saw taken by them before.
  std::vector<int> RingsInTheFirstRingsWay(int ring, const ConflictList& conflicts, int m, std::mt19937& random) {
    const int first = conflicts[0];
    std::set<int> rings{run.Cache.RingOf(model, ring)};
    for (int c = 0; c < m; ++c) rings.insert(run.Cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]));
    RingShape shape;
    std::vector<int> way;
    if (!shape.Load(model, first)) return way;
    const RandomGenerator before = run.Random;
    std::vector<std::int32_t> setScratch;
    const std::span<const std::int32_t> candidates = CandidateSlotSet(model, run, first, setScratch);
    run.Random = before;
    for (const RingShape::Member& member : shape.Members()) {
      for (const std::int32_t* cells : member.cells) {
        if (cells == nullptr) continue;
        for (const std::int32_t slot : candidates) {
          const int from = slot + member.shift;
          if (from < 0 || from + member.span > model.SlotCount()) continue;
          for (int t = from; t < from + member.span; ++t) {
            const std::int32_t v = cells[t];
            if (v < 0 || IsFixedOrSearched(*model.SessionAt(v)) || run.Cache.RingOf(model, v) < 0) continue;
            if (rings.insert(run.Cache.RingOf(model, v)).second) way.push_back(v);
          }
        }
      }
    }
    std::shuffle(way.begin(), way.end(), random);
    return way;
  }

  // Calls check(ring, slot, conflicts, count, scratch) at every candidate
  // slot of the rings taken off where the evaluation lists rings to
  // displace; scratch is the ring's, as the search keeps one working space
  // for a ring's slots. check returns false to leave the ring's other slots.
  // The displacement made as the search makes it, the child search at the
  // bottom depth run under it, and everything undone: whether the child
  // search placed every ring.
  bool ChildSearchPlaces(int ring, int slot, const ConflictList& conflicts, const ConditionLevels& levels) {
    auto child = NewSearchNodes(run);
    for (int i = 0; i < SearchNodeArray::Size; ++i) {
      SearchNode& node = child->nodes[static_cast<std::size_t>(i)];
      node.ring = i < ConflictCapacity ? conflicts[static_cast<std::size_t>(i)] : -1;
      node.oldStartSlot = node.newStartSlot = -1;
    }
    for (SearchNode& node : child->nodes) {
      if (node.ring < 0) break;
      node.oldStartSlot = RingStartSlot(model, node.ring);
      RemoveRing(model, node.ring);
      ForEachRingMember(model, node.ring, [&](int i) {
        Session& s = *model.SessionAt(i);
        s.savedChosenRoom = s.chosenRoom;
        s.savedChosenTeacher = s.chosenTeacher;
        return true;
      });
    }
    PlaceRing(model, ring, slot);
    MarkInSearch(model, ring);
    const int placed = DisplacementSearch(model, run, host, *child, 0, levels);
    RemoveRing(model, ring);
    ClearInSearch(model, ring);
    UndoSearchTree(model, *child);
    FreeSearchNodes(run, child);
    return placed == 1;
  }

  // What a child search at the bottom depth does, walked plainly: every
  // listed ring in turn over its candidate list, each slot (but the one it was
  // taken from) that holds no session and whose forecast is not settled
  // evaluated until one is free, where the ring is placed. The displacement
  // and its undoing as ChildSearchPlaces makes them. Whether it placed every
  // ring; walkedNothing: the first ring was placed and the second one's walk
  // evaluated no slot and failed.
  bool PlainBottomChildPlaces(int ring, int slot, const ConflictList& conflicts,
                              const ConditionLevels& levels, bool& walkedNothing) {
    auto child = NewSearchNodes(run);
    std::vector<int> order;
    for (int c = 0; c < ConflictCapacity && conflicts[static_cast<std::size_t>(c)] >= 0; ++c) {
      SearchNode& node = child->nodes[static_cast<std::size_t>(c)];
      node.ring = conflicts[static_cast<std::size_t>(c)];
      node.newStartSlot = -1;
      node.oldStartSlot = RingStartSlot(model, node.ring);
      RemoveRing(model, node.ring);
      KeepChosenEntities(model, node.ring);
      order.push_back(c);
    }
    PlaceRing(model, ring, slot);
    MarkInSearch(model, ring);
    const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
    bool placedAll = true;
    walkedNothing = false;
    for (const int c : order) {
      SearchNode& node = child->nodes[static_cast<std::size_t>(c)];
      std::vector<std::int32_t> list;
      CandidateSlotList(model, run, node.ring, list);
      RingShape shape;
      const bool forecastable = EvaluationWithoutEffects(model, run.Cache, node.ring) && shape.Load(model, node.ring);
      int evaluated = 0;
      for (const std::int32_t s : list) {
        if (s == node.oldStartSlot) continue;
        if (forecastable && (RingCellTaken(model, shape, s) ||
                             ForecastSlot(model, rules, shape, s) != SlotForecast::Unknown)) {
          continue;
        }
        ConflictList listed;
        listed.fill(-1);
        ++evaluated;
        if (EvaluateSlot(model, run, host, node.ring, s, levels, listed, true, forecastable) == 0) {
          PlaceRing(model, node.ring, s);
          MarkInSearch(model, node.ring);
          node.newStartSlot = s;
          break;
        }
      }
      if (node.newStartSlot < 0) {
        walkedNothing = c == 1 && evaluated == 0;
        placedAll = false;
        break;
      }
    }
    RemoveRing(model, ring);
    ClearInSearch(model, ring);
    UndoSearchTree(model, *child);
    FreeSearchNodes(run, child);
    return placedAll;
  }

  template <typename Check>
  void ForDisplacements(const ConditionLevels& levels, Check&& check, const std::function<bool(int)>& taken = {}) {
    ForRingsTakenOff(
        [&](int ring) {
          LookAheadScratch scratch;
          for (int slot : Candidates(ring)) {
            ClearChosenRooms(ring);
            ConflictList conflicts;
            const int m = Evaluate(ring, slot, levels, false, conflicts);
            if (m < 1 || m > ConflictFailure) continue;
            if (!check(ring, slot, conflicts, m, scratch)) return;
          }
        },
        taken);
  }

  // Every forecast of the ring taken off that is not Unknown, with and
  // without stopping at the first conflict, against the evaluation: a slot
  // said taken is not free, a slot said blocked is refused. Counted by kind.
  void ExpectForecastsAgreeWithTheEvaluation(int ring, const ConditionLevels& levels, int& occupied, int& blocked) {
    RingShape shape;
    ASSERT_TRUE(shape.Load(model, ring));
    for (int slot : Candidates(ring)) {
      for (bool freeOnly : {true, false}) {
        const ForecastRules rules{run.Cache, run.Settings, levels.preference, freeOnly};
        const SlotForecast forecast = ForecastSlot(model, rules, shape, slot);
        if (forecast == SlotForecast::Unknown) continue;
        ConflictList conflicts;
        SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot));
        EXPECT_NE(Evaluate(ring, slot, levels, true, conflicts), 0);
        if (forecast == SlotForecast::Blocked) {
          EXPECT_EQ(Evaluate(ring, slot, levels, false, conflicts), SlotImpossible);
          ++blocked;
        } else {
          ++occupied;
        }
      }
    }
  }

  // Whether the look ahead gives the displacement up; where it does, the
  // displacement made as the search would make it leaves the first ring no
  // free candidate slot, the look ahead drew the numbers of those slots, and
  // the undoing gives the timetable back as it was. Where it does not, it
  // drew nothing.
  bool ExpectGivenUpOnlyWhereTheFirstRingFindsNoFreeSlot(int ring, int slot, const ConflictList& conflicts, int m,
                                                         LookAheadScratch& scratch, const ConditionLevels& levels) {
    const RandomGenerator before = run.Random;
    const std::vector<std::int32_t> cellsBefore = Occupancies();
    if (!FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch)) {
      EXPECT_TRUE(SameSequence(run.Random, before)) << "a look ahead that keeps the displacement draws nothing";
      return false;
    }
    const RandomGenerator after = run.Random;
    std::vector<int> starts;
    for (int c = 0; c < m; ++c) {
      starts.push_back(RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]));
      RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
    }
    const bool placed = PlaceRing(model, ring, slot);
    EXPECT_TRUE(placed);
    if (placed) {
      MarkInSearch(model, ring);
      run.Random = before;
      const int first = conflicts[0];
      for (int candidate : Candidates(first)) {
        if (candidate == starts[0]) continue;
        ConflictList found;
        EXPECT_NE(Evaluate(first, candidate, levels, true, found), 0)
            << "ring " << ring << " at " << slot << ": " << first << " is free at " << candidate;
      }
      EXPECT_TRUE(SameSequence(run.Random, after)) << "the look ahead draws what the first ring's candidates draw";
      RemoveRing(model, ring);
      ClearInSearch(model, ring);
    }
    for (int c = 0; c < m; ++c) {
      PlaceRing(model, conflicts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(Occupancies(), cellsBefore) << "the displacement left out would have changed the timetable";
    return true;
  }
};

// A shape read from members kept elsewhere, without copying them, is mapped
// onto the copies of a displacement as a copy of its own: the kept members
// stay as they were for the next look ahead; a copy of a shape holds its
// members itself.
TEST(RingShapeTest, MembersReferredToStayAsKeptWhenTheShapeIsMapped) {
  std::array<std::int32_t, 8> group{};
  std::array<std::int32_t, 8> room{};
  std::array<std::int32_t, 8> copy{};
  const std::vector<RingShape::Member> kept{{3, 0, 1, {group.data(), nullptr, room.data()}, true},
                                            {4, 1, 2, {group.data(), nullptr, nullptr}, false}};
  RingShape shape;
  shape.Refer(kept);
  ASSERT_EQ(shape.Members().size(), 2U);
  EXPECT_EQ(shape.Members().data(), kept.data());
  const RingShape before = shape;
  shape.MapCells([&](const std::int32_t* cells) { return cells == group.data() ? copy.data() : cells; });
  EXPECT_EQ(kept[0].cells[0], group.data());
  EXPECT_EQ(kept[1].cells[0], group.data());
  EXPECT_EQ(shape.Members()[0].cells[0], copy.data());
  EXPECT_EQ(shape.Members()[0].cells[2], room.data());
  EXPECT_EQ(shape.Members()[1].cells[0], copy.data());
  EXPECT_EQ(shape.Members()[1].session, 4);
  EXPECT_NE(before.Members().data(), kept.data());
  EXPECT_EQ(before.Members()[1].cells[0], group.data());
  EXPECT_EQ(before.Members()[1].span, 2);
}

TEST_F(SearchCutsTest, ForecastNeverContradictsTheEvaluation) {
  int occupied = 0;
  int blocked = 0;
  for (const ConditionLevels levels : {Strictest(), ConditionLevels{}}) {
    ForRingsTakenOff([&](int ring) {
      if (EvaluationWithoutEffects(model, run.Cache, ring)) ExpectForecastsAgreeWithTheEvaluation(ring, levels, occupied, blocked);
    });
  }
  // The school must put both kinds of forecast to the test.
  EXPECT_GT(occupied, 100);
  EXPECT_GT(blocked, 10);
}

// The bottom search passes over a slot with a session in one of its cells
// before any forecast: such a slot is never free, and the forecast, had it
// run, would have passed over it too.
TEST_F(SearchCutsTest, SlotsWithAHeldCellAreNeverFree) {
  const ConditionLevels levels = Strictest();
  int held = 0;
  int open = 0;
  ForRingsTakenOff([&](int ring) {
    if (!EvaluationWithoutEffects(model, run.Cache, ring)) return;
    RingShape shape;
    ASSERT_TRUE(shape.Load(model, ring));
    const ForecastRules rules{run.Cache, run.Settings, levels.preference, true};
    TakenStarts taken;
    taken.Read(model, shape);
    for (int slot : Candidates(ring)) {
      ASSERT_EQ(taken.Taken(slot), RingCellTaken(model, shape, slot)) << "ring " << ring << " slot " << slot;
      if (!RingCellTaken(model, shape, slot)) {
        ++open;
        continue;
      }
      ++held;
      SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot));
      EXPECT_NE(ForecastSlot(model, rules, shape, slot), SlotForecast::Unknown);
      ConflictList conflicts;
      EXPECT_NE(Evaluate(ring, slot, levels, true, conflicts), 0);
    }
  });
  // The school must give both kinds of slot.
  EXPECT_GT(held, 100);
  EXPECT_GT(open, 10);
}

// The held cells read once for every start of the week answer as the cells
// read at each start, over weeks of one to five words of bits, members that
// start before the ring or reach past the week, shared and missing
// occupancies, and slots outside the week.
TEST(TakenStartsTest, AnswersAsTheCellsReadAtEachStart) {
  std::mt19937 random(20261216);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Model model;
  std::array<std::vector<std::int32_t>, 5> occupancies;
  int held = 0;
  int free = 0;
  for (int round = 0; round < 400; ++round) {
    model.Days = 1 + below(DaysLimit);
    model.HoursPerDay = 1 + below(HoursPerDayLimit);
    const int slots = model.SlotCount();
    // From nearly empty to nearly full, freed cells (-2) among never used ones (-1).
    const int fill = below(100);
    for (auto& cells : occupancies) {
      cells.assign(MaxSlots, -1);
      for (int t = 0; t < slots; ++t) {
        if (below(100) < fill) cells[static_cast<std::size_t>(t)] = below(3) == 0 ? -2 : below(500);
      }
    }
    std::vector<RingShape::Member> members(static_cast<std::size_t>(1 + below(4)));
    for (auto& member : members) {
      member.session = below(500);
      member.shift = below(4) == 0 ? below(2 * slots + 1) - slots : below(6);
      member.span = below(8) == 0 ? below(slots + 3) : below(5);
      for (const std::int32_t*& cells : member.cells) {
        cells = below(4) == 0 ? nullptr : occupancies[static_cast<std::size_t>(below(5))].data();
      }
      member.sameSubjectRule = false;
    }
    RingShape shape;
    shape.Refer(members);
    TakenStarts taken;
    taken.Read(model, shape);
    for (int slot = -70; slot < slots + 70; ++slot) {
      const bool expected = RingCellTaken(model, shape, slot);
      ASSERT_EQ(taken.Taken(slot), expected) << "round " << round << " slot " << slot << " of " << slots;
      (expected ? held : free) += 1;
    }
  }
  // Both answers must be put to the test.
  EXPECT_GT(held, 10000);
  EXPECT_GT(free, 10000);
}

TEST_F(SearchCutsTest, LookAheadGivesUpOnlyDisplacementsWhoseFirstRingFindsNoFreeSlot) {
  int givenUp = 0;
  int kept = 0;
  const ConditionLevels levels = Strictest();
  // The ring's working space: what it remembers of the timetable must hold
  // only while the timetable does.
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
    ++(ExpectGivenUpOnlyWhereTheFirstRingFindsNoFreeSlot(ring, slot, conflicts, m, scratch, levels) ? givenUp : kept);
    return true;
  });
  EXPECT_GT(givenUp, 10);
  EXPECT_GT(kept, 0);
}

TEST_F(SearchCutsTest, LookAheadFindsTheFirstOpenSlotOfTheTimetableWithTheDisplacementMade) {
  const ConditionLevels levels = Strictest();
  int open = 0;
  int none = 0;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
    ExpectFirstOpenSlotAsTheDisplacedTimetableGives(ring, slot, conflicts, m, scratch, levels, open, none);
    return true;
  });
  EXPECT_GT(open, 10);
  EXPECT_GT(none, 10);
}

// The look ahead takes the head of the ring to place as free at its slot
// once the listed rings are off, where the ring is without effects and its
// head's span covers its length: the evaluation that listed them reads every
// member's cells and lists the ring of every session it meets there. With
// the listed rings taken off, every cell the head's placement covers is free.
TEST_F(SearchCutsTest, EvaluationListsTheRingOfEverySessionInTheHeadsCells) {
  const ConditionLevels levels = Strictest();
  int checked = 0;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch&) {
    const Session& head = *model.SessionAt(RingHead(model, ring));
    if (m > 10 || !EvaluationWithoutEffects(model, run.Cache, ring) || IsFiller(head) ||
        MemberSpan(model, head) < head.length) {
      return true;
    }
    std::vector<int> starts;
    for (int c = 0; c < m; ++c) {
      starts.push_back(RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]));
      RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
    }
    const int from = MemberSlot(model, head, slot);
    const int dayEnd = (slot / model.SlotsPerDay() + 1) * model.SlotsPerDay();
    for (const std::int32_t* cells : {OccupancyCells(model, EntityKind::Group, EffectiveGroup(head)),
                                      OccupancyCells(model, EntityKind::Teacher, EffectiveTeacher(head)),
                                      OccupancyCells(model, EntityKind::Room, EffectiveRoom(head))}) {
      for (int t = std::max(from, 0); cells != nullptr && t < std::min({from + head.length, model.SlotCount(), dayEnd});
           ++t) {
        EXPECT_LT(cells[t], 0) << "ring " << ring << " at " << slot << ": cell " << t << " holds " << cells[t];
      }
    }
    for (int c = 0; c < m; ++c) {
      PlaceRing(model, conflicts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)]);
    }
    ++checked;
    return true;
  });
  EXPECT_GT(checked, 100);
}

// The search hands the evaluations a list it has not cleared: wherever the
// count is 0 to 10, the only counts whose list it reads, every place is
// written, by the evaluation and by an answer the memo gives from memory
// (the second walk over a ring's slots) alike.
TEST_F(SearchCutsTest, EvaluationsWriteEveryPlaceOfAListTheSearchReads) {
  constexpr std::int32_t Stale = 987654;
  const ConditionLevels levels = Strictest();
  EvaluationMemo memo;
  memo.BeginSearch();
  int listing = 0;
  int free = 0;
  ForRingsTakenOff([&](int ring) {
    if (!EvaluationWithoutEffects(model, run.Cache, ring)) return;
    EvaluationMemo::Ring kept;
    memo.Load(model, run, ring, levels, true, kept);
    EvaluatedMembers walked;
    walked.Begin(ring);
    for (int walk = 0; walk < 2; ++walk) {
      for (int slot = 0; slot < model.SlotCount(); ++slot) {
        SCOPED_TRACE("ring " + std::to_string(ring) + " slot " + std::to_string(slot) + " walk " +
                     std::to_string(walk));
        ConflictList cleared;
        cleared.fill(-1);
        const int m = EvaluateSlot(model, run, host, ring, slot, levels, cleared, false, true);
        ConflictList stale;
        stale.fill(Stale);
        EXPECT_EQ(EvaluateSlot(model, run, host, ring, slot, levels, stale, false, true), m);
        if (m <= 10) {
          EXPECT_EQ(stale, cleared);
        }
        if (kept.Kept()) {
          ConflictList given;
          given.fill(Stale);
          EXPECT_EQ(memo.Evaluate(model, run, host, kept, slot, levels, given, &walked), m);
          if (m <= 10) {
            EXPECT_EQ(given, cleared);
          }
        }
        if (m == 0) ++free;
        if (m >= 1 && m <= 10) ++listing;
      }
    }
  });
  EXPECT_GT(free, 0);
  EXPECT_GT(listing, 0);
  EXPECT_GT(memo.Given(), 0) << "no answer came from memory";
}

// What the look ahead keeps of the listed rings (whether each goes back
// exactly, its head and start) and of the first ring (its candidate set)
// holds only while the rings stand as they stood. A seeded sequence of
// changes between the look aheads: a listed ring moved away and back, moved
// away leaving a stray cell behind, a cell written outside the placement
// functions, a child search run and undone, the ring marked as placed by the
// search or one of its cells given to another of its members while a cell
// elsewhere changes (no answer kept then holds, and the ring is read again,
// standing as it stood). After each, the look ahead with its working space
// kept answers as a fresh one and draws the same numbers.
TEST_F(SearchCutsTest, LookAheadKeptOverSeededChangesAnswersAsAFreshOne) {
  const ConditionLevels levels = Strictest();
  std::mt19937 random(78);
  LookAheadScratch kept;
  int compared = 0;
  int givenUp = 0;
  std::map<int, int> changes;
  const auto compare = [&](int ring, int slot, const ConflictList& conflicts, int m) {
    givenUp += ExpectAnswerAsFresh(ring, slot, conflicts, m, kept, levels) ? 1 : 0;
    ++compared;
  };
  ForRingsTakenOff([&](int ring) {
    for (int slot : Candidates(ring)) {
      ClearChosenRooms(ring);
      ConflictList conflicts;
      const int m = Evaluate(ring, slot, levels, false, conflicts);
      if (m < 1 || m > 10) continue;
      compare(ring, slot, conflicts, m);
      const int listed = conflicts[random() % static_cast<unsigned>(m)];
      const int start = RingStartSlot(model, listed);
      if ((model.SessionAt(listed)->flags & SessionPlacedByRun) != 0 || start < 0) continue;
      const int change = static_cast<int>(random() % 7);
      if (change == 0) continue;
      if (change == 1 || change == 2) {
        // Moved to another slot, and back; the second time taken off while
        // its head names another teacher, so that its own teacher keeps a stray cell.
        RemoveRing(model, listed);
        int moved = -1;
        for (int t : Candidates(listed)) {
          if (t != start && PlaceRing(model, listed, t)) {
            moved = t;
            break;
          }
        }
        Session& head = *model.SessionAt(RingHead(model, listed));
        const std::int32_t teacher = head.teacher;
        const bool stray = change == 2 && moved >= 0 && head.teacher2 == NoneIndex && IsEntityIndex(teacher) &&
                           model.TeacherCount > 1 && OccupancyCells(model, EntityKind::Teacher, teacher) != nullptr;
        if (moved >= 0) {
          if (stray) head.teacher = teacher == 0 ? 1 : 0;
          RemoveRing(model, listed);
          head.teacher = teacher;
        }
        EXPECT_TRUE(PlaceRing(model, listed, start));
        compare(ring, slot, conflicts, m);
        if (stray) {
          // Taken off naming its own teacher, it leaves nothing behind.
          RemoveRing(model, listed);
          EXPECT_TRUE(PlaceRing(model, listed, start));
        }
      } else if (change == 3) {
        // The head written into a free cell of its group outside the
        // placement functions, and freed again.
        std::int32_t* group = OccupancyCells(model, EntityKind::Group, EffectiveGroup(*model.SessionAt(listed)));
        if (group == nullptr) continue;
        const int free = static_cast<int>(std::find_if(group, group + model.SlotCount(),
                                                       [](std::int32_t v) { return v < 0; }) - group);
        if (free >= model.SlotCount()) continue;
        const std::int32_t was = group[free];
        group[free] = RingHead(model, listed);
        ++model.OccupancyVersion;
        compare(ring, slot, conflicts, m);
        group[free] = was;
        ++model.OccupancyVersion;
      } else if (change == 4) {
        ChildSearchPlaces(ring, slot, conflicts, levels);
      } else {
        // A free cell of the last group written and freed again outside the
        // placement functions, while the listed ring is marked as placed by
        // the search, or while its head's first group cell holds another of
        // its members.
        std::int32_t* group = OccupancyCells(model, EntityKind::Group, model.GroupCount - 1);
        const Session& head = *model.SessionAt(RingHead(model, listed));
        std::int32_t* headGroup = OccupancyCells(model, EntityKind::Group, EffectiveGroup(head));
        int other = -1;
        ForEachRingMember(model, listed, [&](int i) {
          if (i != RingHead(model, listed) && !IsFiller(*model.SessionAt(i))) other = i;
          return other < 0;
        });
        if (group == nullptr || (change == 6 && (other < 0 || headGroup == nullptr || head.startSlot < 0))) continue;
        const int free = static_cast<int>(std::find_if(group, group + model.SlotCount(),
                                                       [](std::int32_t v) { return v < 0; }) - group);
        if (free >= model.SlotCount()) continue;
        const std::int32_t was = group[free];
        group[free] = 0;
        ++model.OccupancyVersion;
        group[free] = was;
        ++model.OccupancyVersion;
        if (change == 5) {
          MarkInSearch(model, listed);
          compare(ring, slot, conflicts, m);
          ClearInSearch(model, listed);
        } else {
          const std::int32_t held = headGroup[head.startSlot];
          headGroup[head.startSlot] = other;
          compare(ring, slot, conflicts, m);
          headGroup[head.startSlot] = held;
        }
        ++model.OccupancyVersion;
      }
      ++changes[change];
      compare(ring, slot, conflicts, m);
    }
  });
  EXPECT_GT(compared, 300);
  EXPECT_GT(givenUp, 30);
  EXPECT_LT(givenUp, compared);
  for (int change = 1; change <= 6; ++change) EXPECT_GT(changes[change], 5) << "change " << change;
}

TEST_F(SearchCutsTest, LookAheadKeptOverChangingWalksAnswersAsAFreshOne) {
  ExpectKeptAnswersAsFreshOverChangingWalks();
}

TEST_F(SearchCutsTest, LookAheadKeptOverRepeatedWalksAnswersAsAFreshOne) {
  int compared = 0;
  int differing = 0;
  ExpectKeptAnswersAsFreshOverRepeatedWalks({}, compared, differing);
  EXPECT_GT(compared, 300);
  EXPECT_GT(differing, 5) << "the moves must change some answers";
}

// A school whose option blocks put twenty to sixty groups in one ring (the
// shared Hong Kong school): the forecast and the look ahead serve such wide
// rings too, and answer for them as the evaluation and the child search do.
class WideRingCutsTest : public SearchCutsTest {
 protected:
  std::string SchoolFile() const override { return SharedSchoolPath("secundaria-hongkong.DAT"); }
  bool SchoolAtHand() const override { return false; }

  // Every member of a wide ring ties as its head: each ring is marked, and
  // taken off, once (every third ring marked, as on the small school).
  void SetUp() override {
    SearchCutsTest::SetUp();
    if (IsSkipped()) return;
    for (int head : PlacedHeads()) ClearInSearch(model, head);
    std::set<int> seen;
    for (int head : PlacedHeads()) {
      if (seen.insert(run.Cache.RingOf(model, head)).second && seen.size() % 3 == 1) MarkInSearch(model, head);
    }
  }

  // More members than the forecast and the look ahead once took.
  bool Wide(int ring) const {
    int members = 0;
    ForEachRingMember(model, ring, [&](int i) {
      members += IsFiller(*model.SessionAt(i)) ? 0 : 1;
      return true;
    });
    return members > 16;
  }
  // A few of the wide rings, each once: each is checked at every candidate slot.
  std::function<bool(int)> SomeWideRings(std::size_t count) {
    return [this, count, taken = std::set<int>()](int ring) mutable {
      return taken.size() < count && Wide(ring) && taken.insert(run.Cache.RingOf(model, ring)).second;
    };
  }
};

TEST_F(WideRingCutsTest, ForecastAndLookAheadAnswerForWideRingsAsTheEvaluationDoes) {
  const ConditionLevels levels = Strictest();
  int occupied = 0;
  int blocked = 0;
  ForRingsTakenOff([&](int ring) { ExpectForecastsAgreeWithTheEvaluation(ring, levels, occupied, blocked); },
                   SomeWideRings(6));
  EXPECT_GT(occupied, 20);
  int givenUp = 0;
  int kept = 0;
  ForDisplacements(
      levels,
      [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
        if (!Wide(conflicts[0])) return true;
        ++(ExpectGivenUpOnlyWhereTheFirstRingFindsNoFreeSlot(ring, slot, conflicts, m, scratch, levels) ? givenUp
                                                                                                          : kept);
        return true;
      },
      SomeWideRings(12));
  EXPECT_GT(givenUp, 10);
  EXPECT_GT(kept, 0);
}

// Wide rings are listed by one member or another from slot to slot: what
// the look ahead keeps of a first ring read through one member answers for
// any other as a fresh read does.
TEST_F(WideRingCutsTest, LookAheadKeptOverWideRingsListedByAnyMemberAnswersAsAFreshOne) {
  int compared = 0;
  int givenUp = 0;
  ExpectKeptAnswersAsFresh(SomeWideRings(6), compared, givenUp);
  EXPECT_GT(compared, 50);
  EXPECT_GT(givenUp, 5);
}

// A ring whose members tie as its head is put back by the search from the
// member it listed: where two members share a cell, another listed member
// writes the other one last. What the look ahead kept of the ring listed by
// one member does not answer for another: it answers as it would alone.
TEST_F(SearchCutsTest, LookAheadAnswersForTheMemberListedNotForAnotherOfItsRing) {
  const ConditionLevels levels = Strictest();
  int compared = 0;
  int differing = 0;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
    for (int c = 0; c < m; ++c) {
      const int listed = conflicts[static_cast<std::size_t>(c)];
      ForEachRingMember(model, listed, [&](int other) {
        if (RingHead(model, other) == RingHead(model, listed) || IsFiller(*model.SessionAt(other))) return true;
        ConflictList byOther = conflicts;
        byOther[static_cast<std::size_t>(c)] = other;
        const RandomGenerator before = run.Random;
        LookAheadScratch alone;
        const bool expected =
            FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, byOther, m, 0, alone);
        run.Random = before;
        const bool first =
            FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch);
        run.Random = before;
        EXPECT_EQ(FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, byOther, m, 0, scratch),
                  expected)
            << "ring " << ring << " at " << slot << ": " << other << " listed after " << listed;
        run.Random = before;
        ++compared;
        differing += first != expected ? 1 : 0;
        return true;
      });
    }
    return true;
  });
  EXPECT_GT(compared, 10);
  EXPECT_GT(differing, 0);
}

// The child search played on the model (as the workers play it on their
// copies) tells that it fails only where the child search made for real
// fails too, whatever order its random numbers give the candidate slots,
// after drawing the numbers of the rings it says the child search reaches;
// and it leaves the timetable as it was.
TEST_F(SearchCutsTest, BottomSearchPlayedAheadFailsOnlyWhereTheChildSearchFailsInEveryOrder) {
  const ConditionLevels levels = Strictest();
  int firstFails = 0;
  int secondFails = 0;
  int thirdFails = 0;
  int unknown = 0;
  int hinted = 0;
  BottomSearchScratch scratch;
  int prepared = -1;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch&) {
    const std::vector<std::int32_t> cellsBefore = Occupancies();
    const RandomGenerator before = run.Random;
    const BottomSearchEnd end =
        PlayBottomSearch(model, run, SpeedSteps(), host, levels, prepared, ring, slot, conflicts, m, scratch);
    EXPECT_EQ(Occupancies(), cellsBefore) << "ring " << ring << " at " << slot;
    // Told by the look ahead where the first ring's first slot that may be
    // free stands, it reads only from there and finds the same.
    LookAheadScratch look;
    run.Random = before;
    if (!FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, look)) {
      if (look.quick.firstOpen >= 0) ++hinted;
      EXPECT_EQ(PlayBottomSearch(model, run, SpeedSteps(), host, levels, prepared, ring, slot, conflicts, m, scratch,
                                 look.quick.firstOpen),
                end)
          << "ring " << ring << " at " << slot;
    }
    run.Random = before;
    if (end == BottomSearchEnd::Unknown) {
      ++unknown;
      return true;
    }
    ++(end == BottomSearchEnd::FirstRingFails    ? firstFails
       : end == BottomSearchEnd::SecondRingFails ? secondFails
                                                 : thirdFails);
    for (int order = 0; order < 3; ++order) {
      for (int k = 0; k < order * 5; ++k) run.Random.Next();
      const RandomGenerator start = run.Random;
      DrawCandidateSetNumbers(model, run, conflicts[0]);
      if (end != BottomSearchEnd::FirstRingFails) DrawCandidateSetNumbers(model, run, conflicts[1]);
      if (end == BottomSearchEnd::ThirdRingFails) DrawCandidateSetNumbers(model, run, conflicts[2]);
      const RandomGenerator drawn = run.Random;
      run.Random = start;
      EXPECT_FALSE(ChildSearchPlaces(ring, slot, conflicts, levels)) << "ring " << ring << " at " << slot;
      EXPECT_TRUE(SameSequence(run.Random, drawn)) << "ring " << ring << " at " << slot;
      EXPECT_EQ(Occupancies(), cellsBefore) << "ring " << ring << " at " << slot;
    }
    return true;
  });
  EXPECT_GT(firstFails, 10);
  EXPECT_GT(secondFails, 10);
  EXPECT_GT(thirdFails, 0);
  EXPECT_GT(unknown, 0);
  EXPECT_GT(hinted, 10);
}

// The bottom search passes over a ring whose walk it knows to fail before
// the ring ahead of it is placed: its outcome, its random numbers, its
// evaluations and refusal and the timetable it leaves are those of the plain
// walk, at the strictest levels and with every level relaxed.
TEST_F(SearchCutsTest, BottomSearchAnswersAsThePlainWalkOfEachListedRing) {
  int walkedNothing = 0;
  int placed = 0;
  int failed = 0;
  for (const bool strictest : {true, false}) {
    const ConditionLevels levels = strictest ? Strictest() : ConditionLevels{};
    ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int, LookAheadScratch&) {
      SCOPED_TRACE("ring " + std::to_string(ring) + " at " + std::to_string(slot));
      // An undoing may leave a cell that two sessions shared to the other
      // one: both walks start from the same timetable and must leave the same.
      const Model saved = model;
      const RandomGenerator before = run.Random;
      const std::int64_t evaluationsBefore = run.Counters.evaluations;
      run.LastRefusal = 0;
      const bool searched = ChildSearchPlaces(ring, slot, conflicts, levels);
      const RandomGenerator searchedRandom = run.Random;
      const std::int64_t searchedEvaluations = run.Counters.evaluations - evaluationsBefore;
      const int searchedRefusal = run.LastRefusal;
      const std::vector<std::int32_t> searchedCells = Occupancies();
      const std::uint64_t reached = model.OccupancyVersion;
      const std::uint64_t placements = model.OccupancyPlacements;
      model = saved;
      model.OccupancyVersion = reached + 1;
      model.OccupancyPlacements = placements;
      run.Random = before;
      run.LastRefusal = 0;
      const std::int64_t plainFrom = run.Counters.evaluations;
      bool nothing = false;
      EXPECT_EQ(searched, PlainBottomChildPlaces(ring, slot, conflicts, levels, nothing));
      EXPECT_TRUE(SameSequence(run.Random, searchedRandom));
      EXPECT_EQ(run.Counters.evaluations - plainFrom, searchedEvaluations);
      EXPECT_EQ(run.LastRefusal, searchedRefusal);
      EXPECT_EQ(Occupancies(), searchedCells);
      ++(searched ? placed : failed);
      if (nothing) ++walkedNothing;
      return true;
    });
  }
  EXPECT_GT(walkedNothing, 10);
  EXPECT_GT(placed, 0);
  EXPECT_GT(failed, walkedNothing);
}

// The look ahead gives a displacement up only when undoing it leaves the
// timetable exactly as it is. Each way in which a displaced ring's cells can
// disagree with where its placement puts it is made on a displacement that
// was given up: a cell of its placement freed (the undoing would fill it), a
// cell of its outside its placement (the removal would free it for good),
// and the ring marked as placed by the search (the undoing clears the mark).
// The displacement is then kept, and made for real it indeed changes the
// timetable.
TEST_F(SearchCutsTest, LookAheadKeepsDisplacementsWhoseUndoingWouldChangeTheTimetable) {
  const ConditionLevels levels = Strictest();
  enum class Change { FreedCell, StrayCell, Marked };
  int tried = 0;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch&) {
    const RandomGenerator before = run.Random;
    LookAheadScratch given;
    if (!FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, given)) return true;
    run.Random = before;
    const int listed = conflicts[0];
    const Session& head = *model.SessionAt(RingHead(model, listed));
    const int headSlot = head.startSlot;
    std::int32_t* group = OccupancyCells(model, EntityKind::Group, EffectiveGroup(head));
    EXPECT_NE(group, nullptr);
    if (group == nullptr) return false;
    EXPECT_GE(headSlot, 0);
    if (headSlot < 0) return false;
    EXPECT_EQ(group[headSlot], RingHead(model, listed));
    const int free = static_cast<int>(std::find_if(group, group + model.SlotCount(),
                                                   [](std::int32_t v) { return v < 0; }) - group);
    EXPECT_LT(free, model.SlotCount());
    if (free >= model.SlotCount()) return false;
    for (const Change change : {Change::FreedCell, Change::StrayCell, Change::Marked}) {
      const std::int32_t freedWas = group[headSlot];
      const std::int32_t strayWas = group[free];
      if (change == Change::FreedCell) group[headSlot] = -1;
      if (change == Change::StrayCell) group[free] = RingHead(model, listed);
      if (change == Change::Marked) MarkInSearch(model, listed);
      ++model.OccupancyVersion;
      const std::vector<std::int32_t> cellsBefore = Occupancies();
      LookAheadScratch scratch;
      EXPECT_FALSE(FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch))
          << "ring " << ring << " at " << slot << ", change " << static_cast<int>(change);
      EXPECT_TRUE(SameSequence(run.Random, before));
      // Played ahead, the child search says nothing either, and the model is
      // put back as it was, the mark included.
      BottomSearchScratch bottom;
      int prepared = -1;
      EXPECT_EQ(PlayBottomSearch(model, run, SpeedSteps(), host, levels, prepared, ring, slot, conflicts, m, bottom),
                BottomSearchEnd::Unknown)
          << "ring " << ring << " at " << slot << ", change " << static_cast<int>(change);
      EXPECT_EQ(Occupancies(), cellsBefore);
      EXPECT_EQ((model.SessionAt(listed)->flags & SessionPlacedByRun) != 0, change == Change::Marked);
      run.Random = before;
      // Made for real and undone, the displacement leaves another timetable.
      std::vector<int> starts;
      for (int c = 0; c < m; ++c) {
        starts.push_back(RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]));
        RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
      }
      PlaceRing(model, ring, slot);
      MarkInSearch(model, ring);
      RemoveRing(model, ring);
      ClearInSearch(model, ring);
      for (int c = 0; c < m; ++c) {
        PlaceRing(model, conflicts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)]);
        ClearInSearch(model, conflicts[static_cast<std::size_t>(c)]);
      }
      const bool marked = (model.SessionAt(listed)->flags & SessionPlacedByRun) != 0;
      EXPECT_TRUE(Occupancies() != cellsBefore || (change == Change::Marked && !marked))
          << "change " << static_cast<int>(change) << " would have been undone exactly";
      // Back to the timetable as it was.
      RemoveRing(model, listed);
      group[headSlot] = freedWas;
      group[free] = strayWas;
      EXPECT_TRUE(PlaceRing(model, listed, starts[0]));
      ++model.OccupancyVersion;
      ++tried;
    }
    return false;  // one given-up displacement per ring is enough
  });
  EXPECT_GT(tried, 10);
}

// What the look ahead keeps of a listed ring outlives changes elsewhere in
// the timetable, but not the ring's own placing: a ring moved while one of
// its members named another teacher leaves their cells behind in their own
// teacher (the removal frees the teacher named then), so that, put back
// where it stood and naming its teacher again, it stands as it did but for a
// stray cell, and its putting back is exact no longer.
TEST_F(SearchCutsTest, LookAheadReadsAgainARingPlacedAgain) {
  const ConditionLevels levels = Strictest();
  int tried = 0;
  ForDisplacements(levels, [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
    const RandomGenerator before = run.Random;
    if (!FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch)) return true;
    run.Random = before;
    const std::vector<std::int32_t> cellsBefore = Occupancies();
    const int listed = conflicts[0];
    const int start = RingStartSlot(model, listed);
    Session& head = *model.SessionAt(RingHead(model, listed));
    const std::int32_t teacher = head.teacher;
    const std::int32_t other = teacher == 0 ? 1 : 0;
    if (head.teacher2 != NoneIndex || OccupancyCells(model, EntityKind::Teacher, teacher) == nullptr ||
        OccupancyCells(model, EntityKind::Teacher, other) == nullptr) {
      return true;
    }
    // The ring moved to another day, and taken off while its head names another teacher.
    RemoveRing(model, listed);
    int moved = -1;
    for (int t : Candidates(listed)) {
      if (t / model.SlotsPerDay() == start / model.SlotsPerDay() || !PlaceRing(model, listed, t)) continue;
      moved = t;
      break;
    }
    if (moved < 0) {
      EXPECT_TRUE(PlaceRing(model, listed, start));
      return true;
    }
    std::vector<int> naming;  // every member naming the teacher: a removal frees its cells for all of them
    ForEachRingMember(model, listed, [&](int i) {
      if (model.SessionAt(i)->teacher == teacher) naming.push_back(i);
      return true;
    });
    for (int i : naming) model.SessionAt(i)->teacher = other;
    RemoveRing(model, listed);
    for (int i : naming) model.SessionAt(i)->teacher = teacher;
    EXPECT_TRUE(PlaceRing(model, listed, start));
    LookAheadScratch fresh;
    const bool expected = FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, fresh);
    EXPECT_FALSE(expected) << "ring " << ring << " at " << slot << ": the stray cell goes unseen";
    run.Random = before;
    EXPECT_EQ(FirstDisplacedRingFails(model, run, SpeedSteps(), levels, ring, slot, conflicts, m, 0, scratch),
              expected)
        << "ring " << ring << " at " << slot << ": " << listed << " moved to " << moved << " and back";
    run.Random = before;
    // Taken off naming its own teacher, the ring leaves no stray cell.
    RemoveRing(model, listed);
    EXPECT_TRUE(PlaceRing(model, listed, start));
    EXPECT_EQ(Occupancies(), cellsBefore);
    ++tried;
    return false;  // one ring moved per ring taken off
  });
  EXPECT_GT(tried, 5);
}

TEST_F(SearchCutsTest, LookAheadKeptOverChangesOfTheTimetableAnswersAsAFreshOne) {
  int compared = 0;
  int givenUp = 0;
  ExpectKeptAnswersAsFresh({}, compared, givenUp);
  EXPECT_GT(compared, 100);
  EXPECT_GT(givenUp, 10);
  EXPECT_LT(givenUp, compared);
}

// Threads on one timetable, each with a few rings moved, share what they
// find of whether listed rings go back exactly. A look ahead that reads
// answers another displacement of the timetable left gives the answer it
// finds alone, at every candidate slot of the first displaced ring, however
// the displacements differ.
TEST_F(SearchCutsTest, LookAheadSharingAnswersAcrossDisplacementsAnswersAsAlone) {
  const ConditionLevels levels = Strictest();
  int compared = 0;
  int failing = 0;
  int found = 0;
  SharedPutBacks shared;
  ForRingsTakenOff([&](int ring) {
    // The timetable with the ring taken off is the one the answers hold for.
    shared.Renew();
    LookAheadScratch sharing;
    for (int slot : Candidates(ring)) {
      ClearChosenRooms(ring);
      ConflictList conflicts;
      const int m = Evaluate(ring, slot, levels, false, conflicts);
      if (m < 1 || m > 10 || !EvaluationWithoutEffects(model, run.Cache, conflicts[0])) continue;
      const std::vector<std::int32_t> cellsBefore = Occupancies();
      std::vector<std::int32_t> moved{run.Cache.RingOf(model, ring)};
      std::vector<int> starts;
      for (int c = 0; c < m; ++c) {
        moved.push_back(run.Cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]));
        starts.push_back(RingStartSlot(model, conflicts[static_cast<std::size_t>(c)]));
        RemoveRing(model, conflicts[static_cast<std::size_t>(c)]);
      }
      if (!PlaceRing(model, ring, slot)) ADD_FAILURE() << "ring " << ring << " at " << slot;
      MarkInSearch(model, ring);
      const int first = conflicts[0];
      for (int t : Candidates(first)) {
        ConflictList listed;
        const int n = t == starts[0] ? 0 : Evaluate(first, t, levels, false, listed);
        if (n < 1 || n > 10) continue;
        for (int c = 0; c < n; ++c) {
          QuickLookAheadMemory::KeptRing answer;
          const int id = run.Cache.RingOf(model, listed[static_cast<std::size_t>(c)]);
          found += shared.Find(id, RingHead(model, listed[static_cast<std::size_t>(c)]),
                               RingStartSlot(model, listed[static_cast<std::size_t>(c)]), answer)
                       ? 1
                       : 0;
        }
        const RandomGenerator before = run.Random;
        LookAheadScratch alone;
        const bool fails = FirstDisplacedRingFails(model, run, SpeedSteps(), levels, first, t, listed, n, 0, alone);
        const RandomGenerator after = run.Random;
        run.Random = before;
        sharing.quick.shared = &shared;
        sharing.quick.apart = moved;
        EXPECT_EQ(FirstDisplacedRingFails(model, run, SpeedSteps(), levels, first, t, listed, n, 0, sharing), fails)
            << "ring " << ring << " at " << slot << ", " << first << " at " << t;
        EXPECT_TRUE(SameSequence(run.Random, after));
        run.Random = before;
        ++compared;
        failing += fails ? 1 : 0;
      }
      RemoveRing(model, ring);
      ClearInSearch(model, ring);
      for (int c = 0; c < m; ++c) {
        PlaceRing(model, conflicts[static_cast<std::size_t>(c)], starts[static_cast<std::size_t>(c)]);
      }
      // An undoing that leaves another timetable leaves the answers behind.
      if (Occupancies() != cellsBefore) shared.Renew();
    }
  });
  EXPECT_GT(compared, 100);
  EXPECT_GT(failing, 10);
  EXPECT_GT(found, 10);
}

// The set in place of the ordered list, with whole-hour steps and with
// half-hour steps; asked twice, so that the kept set is checked too. A kept
// set's name is the same for the same slots and another for other slots.
TEST_F(SearchCutsTest, CandidateSetIsTheListAsASetWithTheSameRandomNumbers) {
  for (const bool halfHourSteps : {false, true}) {
    model.HalfHourMode = halfHourSteps ? 1 : 0;
    run.Settings.HalfHourSessions = halfHourSteps;
    run.Cache.Clear();
    std::map<std::uint32_t, std::vector<int>> named;
    for (int pass = 0; pass < 2; ++pass) {
      for (int head : PlacedHeads()) {
        const RandomGenerator start = run.Random;
        std::vector<int> list = Candidates(head);
        std::sort(list.begin(), list.end());
        const RandomGenerator afterList = run.Random;
        run.Random = start;
        std::vector<std::int32_t> scratch;
        std::uint32_t name = 0;
        const std::span<const std::int32_t> set = NamedCandidateSlotSet(model, run, head, scratch, name);
        EXPECT_EQ(std::vector<int>(set.begin(), set.end()), list) << "ring " << head;
        EXPECT_TRUE(SameSequence(run.Random, afterList)) << "ring " << head;
        if (name == 0) continue;
        EXPECT_EQ(named.emplace(name, list).first->second, list) << "ring " << head << ", name " << name;
      }
    }
    std::set<std::vector<int>> different;
    for (const auto& [name, list] : named) different.insert(list);
    EXPECT_EQ(different.size(), named.size()) << "other names for the same slots";
    EXPECT_FALSE(named.empty());
  }
}

// The list from the kept sweeps is the list of the sweeps over the grid,
// with the same random numbers, at both steps and with the teacher's least
// loaded day moving as rings are taken off.
TEST_F(SearchCutsTest, KeptSweepsGiveTheListOfTheSweepsOverTheGrid) {
  for (const bool halfHourSteps : {false, true}) {
    model.HalfHourMode = halfHourSteps ? 1 : 0;
    run.Settings.HalfHourSessions = halfHourSteps;
    run.Cache.Clear();
    int compared = 0;
    ForRingsTakenOff([&](int ring) {
      for (int pass = 0; pass < 3; ++pass) {
        const RandomGenerator start = run.Random;
        std::vector<std::int32_t> swept;
        const int sweptCount = SweptCandidateSlots(model, run, ring, swept);
        const RandomGenerator afterSweeps = run.Random;
        run.Random = start;
        std::vector<std::int32_t> kept;
        EXPECT_EQ(CandidateSlots(model, run, ring, kept), sweptCount) << "ring " << ring;
        EXPECT_EQ(kept, swept) << "ring " << ring << ", pass " << pass;
        EXPECT_TRUE(SameSequence(run.Random, afterSweeps)) << "ring " << ring;
        // The search's list: the same candidates without the -1 entries, in
        // a list that held a longer one before.
        run.Random = start;
        std::vector<std::int32_t> sized(static_cast<std::size_t>(model.SlotCount()) + 5, 7);
        EXPECT_EQ(CandidateSlotList(model, run, ring, sized), sweptCount) << "ring " << ring;
        swept.resize(static_cast<std::size_t>(std::max(sweptCount, 0)));
        EXPECT_EQ(sized, swept) << "ring " << ring << ", pass " << pass;
        EXPECT_TRUE(SameSequence(run.Random, afterSweeps)) << "ring " << ring;
        ++compared;
      }
    });
    EXPECT_GT(compared, 30);
  }
}

// The school on which the look ahead meets the same first rings over one
// timetable most (the shared Concordia): the slots it forecasts, taken from
// what it sorted once per timetable and first ring, are those that a walk
// over every candidate forecasts, and its answers are those of a look ahead
// that sorts afresh, with the timetable changing between the rings.
class RepeatedFirstRingsTest : public SearchCutsTest {
 protected:
  std::string SchoolFile() const override { return SharedSchoolPath("fet-namibia-concordia-2016.DAT"); }
  bool SchoolAtHand() const override { return false; }
};

// The candidates of the first ring whose first cell is free or held by a
// session of a moved ring, one after the other as the search lists them.
std::vector<std::int32_t> WalkedSlots(std::span<const std::int32_t> candidates, const std::int32_t* cells, int shift,
                                      int span, int weekCells, std::span<const std::int32_t> ringOf,
                                      const std::set<int>& moved) {
  std::vector<std::int32_t> walked;
  for (const std::int32_t slot : candidates) {
    const int cell = slot + shift;
    if (cells != nullptr && span > 0 && cell >= 0 && cell + span <= weekCells && cells[cell] >= 0) {
      const auto v = static_cast<std::size_t>(cells[cell]);
      if (v >= ringOf.size() || moved.count(ringOf[v]) == 0) continue;
    }
    walked.push_back(slot);
  }
  return walked;
}

TEST_F(RepeatedFirstRingsTest, LookAheadForecastsTheSlotsAWalkOverEveryCandidateForecasts) {
  const ConditionLevels levels = Strictest();
  FirstCellSlots sorted;  // kept over every ring, as the search keeps it
  std::vector<std::uint64_t> open;
  std::vector<std::int32_t> setScratch;
  int compared = 0;
  int movedCells = 0;
  int givenUp = 0;
  int kept = 0;
  int ringsSeen = 0;
  ForDisplacements(
      levels,
      [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
        const int first = conflicts[0];
        RingShape shape;
        if (!shape.Load(model, first) || shape.Members().empty()) return true;
        const RingShape::Member& member = shape.Members().front();
        const std::int32_t* cells = member.cells[0] != nullptr   ? member.cells[0]
                                    : member.cells[1] != nullptr ? member.cells[1]
                                                                 : member.cells[2];
        const RandomGenerator before = run.Random;
        const std::span<const std::int32_t> candidates = CandidateSlotSet(model, run, first, setScratch);
        run.Random = before;
        const std::span<const std::int32_t> ringOf = run.Cache.RingIndex(model);
        std::vector<std::int32_t> movedIds{run.Cache.RingOf(model, ring)};
        for (int c = 0; c < m; ++c) movedIds.push_back(run.Cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]));
        const std::set<int> moved(movedIds.begin(), movedIds.end());
        const std::vector<std::int32_t> walked =
            WalkedSlots(candidates, cells, member.shift, member.span, model.SlotCount(), ringOf, moved);
        const std::vector<std::int32_t> unmoved =
            WalkedSlots(candidates, cells, member.shift, member.span, model.SlotCount(), ringOf, {});
        movedCells += walked.size() > unmoved.size() ? 1 : 0;
        sorted.Open({model.OccupancyVersion, run.Cache.RingIndexVersion(), ringOf},
                    {cells, member.shift, member.span, model.SlotCount()}, candidates, movedIds, open);
        std::vector<std::int32_t> opened;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
          if ((open[k / 64] >> (k % 64) & 1U) != 0) opened.push_back(candidates[k]);
        }
        EXPECT_EQ(opened, walked) << "ring " << ring << " at " << slot << ", first ring " << first;
        ++compared;
        // The look ahead that kept its sortings over the ring's slots answers
        // as one that sorts afresh, and finds the same first open slot.
        const bool expected = ExpectAnswerAsFresh(ring, slot, conflicts, m, scratch, levels);
        ++(expected ? givenUp : kept);
        return true;
      },
      [&](int) { return ringsSeen++ % 8 == 0; });
  EXPECT_GT(compared, 100);
  EXPECT_GT(movedCells, 10) << "moved rings must free first cells in some displacements";
  EXPECT_GT(givenUp, 10);
  EXPECT_GT(kept, 10);
}

TEST_F(RepeatedFirstRingsTest, LookAheadKeptOverChangingWalksAnswersAsAFreshOne) {
  ExpectKeptAnswersAsFreshOverChangingWalks();
}

TEST_F(RepeatedFirstRingsTest, LookAheadKeptOverChangesOfTheTimetableAnswersAsAFreshOne) {
  int compared = 0;
  int givenUp = 0;
  int ringsSeen = 0;
  ExpectKeptAnswersAsFresh([&](int) { return ringsSeen++ % 4 == 0; }, compared, givenUp);
  EXPECT_GT(compared, 1000);
  EXPECT_GT(givenUp, 100);
  EXPECT_LT(givenUp, compared);
}

TEST_F(RepeatedFirstRingsTest, LookAheadKeptOverRepeatedWalksAnswersAsAFreshOne) {
  int compared = 0;
  int differing = 0;
  int ringsSeen = 0;
  ExpectKeptAnswersAsFreshOverRepeatedWalks([&](int) { return ringsSeen++ % 4 == 0; }, compared, differing);
  EXPECT_GT(compared, 1000);
  EXPECT_GT(differing, 10) << "the moves must change some answers";
}

// The look ahead keeps, per first ring and slot, a cell where a session
// that stays stopped its forecast. A displacement that moves that session's
// ring too must forecast the slot again: each displacement is looked ahead
// at as listed, then with some rings in the first ring's way moved as well,
// with one working space, against the timetable with the displacement made.
TEST_F(RepeatedFirstRingsTest, LookAheadMovingTheRingsInTheFirstRingsWayFindsTheFirstOpenSlot) {
  const ConditionLevels levels = Strictest();
  std::mt19937 random(77);
  int open = 0;
  int none = 0;
  int movedOpen = 0;
  int movedNone = 0;
  int ringsSeen = 0;
  ForDisplacements(
      levels,
      [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
        ExpectFirstOpenSlotAsTheDisplacedTimetableGives(ring, slot, conflicts, m, scratch, levels, open, none);
        const std::vector<int> way = RingsInTheFirstRingsWay(ring, conflicts, m, random);
        ConflictList moved = conflicts;
        int count = m;
        const int wanted = std::min(ConflictCapacity, m + 1 + static_cast<int>(random() % 3));
        for (std::size_t k = 0; k < way.size() && count < wanted; ++k) moved[static_cast<std::size_t>(count++)] = way[k];
        if (count > m) {
          ExpectFirstOpenSlotAsTheDisplacedTimetableGives(ring, slot, moved, count, scratch, levels, movedOpen, movedNone);
        }
        return true;
      },
      [&](int) { return ringsSeen++ % 8 == 0; });
  EXPECT_GT(movedOpen, 100);
  EXPECT_GT(movedNone, 100);
}

TEST_F(RepeatedFirstRingsTest, LookAheadFindsTheFirstOpenSlotOfTheTimetableWithTheDisplacementMade) {
  const ConditionLevels levels = Strictest();
  int open = 0;
  int none = 0;
  int ringsSeen = 0;
  ForDisplacements(
      levels,
      [&](int ring, int slot, const ConflictList& conflicts, int m, LookAheadScratch& scratch) {
        ExpectFirstOpenSlotAsTheDisplacedTimetableGives(ring, slot, conflicts, m, scratch, levels, open, none);
        return true;
      },
      [&](int) { return ringsSeen++ % 8 == 0; });
  EXPECT_GT(open, 100);
  EXPECT_GT(none, 100);
}

}  // namespace
}  // namespace vestrado::test
