#include "core/generation/DisplacementSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "core/generation/CandidateSlots.h"
#include "core/generation/EvaluatedMembers.h"
#include "core/generation/EvaluationMemo.h"
#include "core/generation/RingSearches.h"
#include "core/generation/SessionGeometry.h"
#include "core/generation/SpeedSteps.h"
#include "core/generation/speed/SearchSpeed.h"
#include "core/model/Combinations.h"
#include "core/model/Placement.h"

namespace vestrado {

namespace {

constexpr int NodeArrayMemory = 200;

int CandidateListMemory(const Model& model) { return model.Days * model.HoursPerDay * 4; }

// Changes every member, filler cells aside, of a loaded ring.
template <typename Change>
void ForEachLoadedMember(Model& model, const RingMembers& ring, Change&& change) {
  for (int m : ring.Order()) {
    Session& s = *model.SessionAt(m);
    if (s.assignment >= 0) change(s);
  }
}

// Changes every member of a whole ring (nothing of a broken one); walked
// twice rather than collected, as the search does it at every node.
template <typename Change>
void ForEachMember(Model& model, int ring, Change&& change) {
  if (!ForEachRingMember(model, ring, [](int) { return true; })) return;
  ForEachRingMember(model, ring, [&](int m) {
    Session& s = *model.SessionAt(m);
    if (s.assignment >= 0) change(s);
    return true;
  });
}

// The rings listed as conflicts, taken off and kept with their chosen rooms
// and teachers, go into a new child array.
std::unique_ptr<SearchNodeArray> DisplaceListedRings(Model& model, GeneratorRun& run, SearchNodeArray& parent,
                                                     const ConflictList& conflicts) {
  auto child = NewSearchNodes(run);
  if (run.FreeNodeRings.empty()) {
    run.NodeRingRoom.push_back(std::make_unique<NodeRings>());
    run.FreeNodeRings.push_back(run.NodeRingRoom.back().get());
  }
  child->rings = run.FreeNodeRings.back();
  run.FreeNodeRings.pop_back();
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    SearchNode& node = child->nodes[static_cast<std::size_t>(i)];
    node.ring = i < ConflictCapacity ? conflicts[static_cast<std::size_t>(i)] : -1;
    node.oldStartSlot = node.newStartSlot = -1;
    node.parent = &parent;
    run.TreeRings.Added(model, run.Cache, node.ring);
  }
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    SearchNode& node = child->nodes[static_cast<std::size_t>(i)];
    if (node.ring < 0) break;
    // The ring's own start slot, kept before the removal, is where it goes
    // back; not what the removal returns.
    RingMembers& ring = (*child->rings)[static_cast<std::size_t>(i)];
    if (!ring.Load(model, node.ring, true)) {
      node.oldStartSlot = -1;  // a broken ring stays as it is
      continue;
    }
    child->loaded |= std::uint32_t{1} << i;
    node.oldStartSlot = LoadedRingStartSlot(model, ring);
    RemoveLoadedRing(model, ring);
    ForEachLoadedMember(model, ring, [](Session& s) {
      s.savedChosenRoom = s.chosenRoom;
      s.savedChosenTeacher = s.chosenTeacher;
    });
  }
  return child;
}

}  // namespace

std::unique_ptr<SearchNodeArray> NewSearchNodes(GeneratorRun& run) {
  run.SearchMemory += NodeArrayMemory;
  if (run.FreeNodeArrays.empty()) return std::make_unique<SearchNodeArray>();
  // A child search takes an array freed before: none is allocated at every displacement.
  std::unique_ptr<SearchNodeArray> nodes = std::move(run.FreeNodeArrays.back());
  run.FreeNodeArrays.pop_back();
  // Freed with every child freed first: only the fields a new array sets are set again.
  for (SearchNode& node : nodes->nodes) {
    node.ring = node.oldStartSlot = node.newStartSlot = -1;
    node.parent = nullptr;
  }
  nodes->rings = nullptr;
  nodes->loaded = 0;
  return nodes;
}

void FreeSearchNodes(GeneratorRun& run, std::unique_ptr<SearchNodeArray>& nodes) {
  if (!nodes) return;
  for (auto& node : nodes->nodes) {
    if (node.ring != -1) run.TreeRings.Removed(run.Cache, node.ring);  // an unused node was never counted
    if (node.child) FreeSearchNodes(run, node.child);
  }
  if (nodes->rings != nullptr) run.FreeNodeRings.push_back(nodes->rings);
  nodes->rings = nullptr;
  run.FreeNodeArrays.push_back(std::move(nodes));
  run.SearchMemory -= NodeArrayMemory;
}

void KeepChosenEntities(Model& model, int ring) {
  ForEachMember(model, ring, [](Session& s) {
    s.savedChosenRoom = s.chosenRoom;
    s.savedChosenTeacher = s.chosenTeacher;
  });
}

void TakeBackChosenEntities(Model& model, int ring) {
  ForEachMember(model, ring, [](Session& s) {
    s.chosenRoom = s.savedChosenRoom;
    s.chosenTeacher = s.savedChosenTeacher;
  });
}

namespace {

// PlaceRing and MarkInSearch, RemoveRing and ClearInSearch of a node's ring
// loaded already (nothing for a broken ring, which did not load).
void PlaceMarked(Model& model, const RingMembers* ring, int slot) {
  if (ring == nullptr) return;
  PlaceLoadedRing(model, *ring, slot);
  ForEachLoadedMember(model, *ring, [](Session& s) { s.flags |= SessionPlacedByRun; });
}

void RemoveMarked(Model& model, const RingMembers* ring) {
  if (ring == nullptr) return;
  RemoveLoadedRing(model, *ring);
  ForEachLoadedMember(model, *ring, [](Session& s) { s.flags &= static_cast<std::uint8_t>(~SessionPlacedByRun); });
}

}  // namespace

void MarkInSearch(Model& model, int ring) {
  ForEachMember(model, ring, [](Session& s) { s.flags |= SessionPlacedByRun; });
}

void ClearInSearch(Model& model, int ring) {
  ForEachMember(model, ring, [](Session& s) { s.flags &= static_cast<std::uint8_t>(~SessionPlacedByRun); });
}

namespace {

// Whether the ring of tree node `ring` is one of the listed rings, given the
// listed rings' indices in the cache (-1 for a ring the cache does not index).
bool ListedRing(const Model& model, EvaluationCache& cache, int ring, const ConflictList& conflicts,
                const std::array<int, ConflictCapacity>& ids, int count) {
  const int id = cache.RingOf(model, ring);
  for (int c = 0; c < count; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (id >= 0 ? ids[k] == id : cache.SameRing(model, ring, conflicts[k])) return true;
  }
  return false;
}

bool TreeHoldsListedRing(const Model& model, EvaluationCache& cache, const SearchNodeArray& nodes,
                         const ConflictList& conflicts, const std::array<int, ConflictCapacity>& ids, int count) {
  for (const auto& node : nodes.nodes) {
    if (node.ring != -1 && ListedRing(model, cache, node.ring, conflicts, ids, count)) return true;
    if (node.child && TreeHoldsListedRing(model, cache, *node.child, conflicts, ids, count)) return true;
  }
  return false;
}

void CountTreeRings(const Model& model, GeneratorRun& run, const SearchNodeArray& nodes) {
  for (const auto& node : nodes.nodes) {
    run.TreeRings.Added(model, run.Cache, node.ring);
    if (node.child) CountTreeRings(model, run, *node.child);
  }
}

// What the counts of the run's tree tell the cycle test (a plain byte: an
// optional answer costs the search moves of its two bytes at every test).
enum class Counted : std::uint8_t { NotListed, Listed, Unknown };

// The cycle test of the run's tree from its counts, where they hold and
// every node's ring is indexed (nearly always): the listed rings' ids are
// looked up there. Unknown where the counts cannot tell. Inline: the search
// asks it after most evaluations above the bottom.
[[gnu::always_inline]] inline Counted CountedCycle(const Model& model, GeneratorRun& run, const ConflictList& conflicts,
                                                   int count) {
  // The index first: building it anew leaves the counts stale.
  const std::span<const std::int32_t> ringOf = run.Cache.RingIndex(model);
  const SearchTreeRings& counts = run.TreeRings;
  if (!counts.CountsAll(run.Cache)) return Counted::Unknown;
  for (int c = 0; c < count; ++c) {
    // A negative entry wraps far past the index: one bound settles both.
    const auto listed = static_cast<std::uint32_t>(conflicts[static_cast<std::size_t>(c)]);
    if (listed < ringOf.size() && counts.Holds(ringOf[listed])) return Counted::Listed;
  }
  return Counted::NotListed;
}

// The answer of the tree walk from the counts of the run's tree: a listed
// ring on a closed ring is in the tree exactly when a node holds its ring id
// (a node outside closed rings never matches it). Nothing when the counts
// cannot tell: another tree, or nodes whose rings the cache does not index.
std::optional<bool> CountedListedRing(const Model& model, GeneratorRun& run, const SearchNodeArray& nodes,
                                      const std::array<int, ConflictCapacity>& ids, int count) {
  if (&nodes != run.SearchRoot) return std::nullopt;
  SearchTreeRings& rings = run.TreeRings;
  if (!rings.Current(run.Cache)) {
    rings.Restart(model, run.Cache);
    CountTreeRings(model, run, nodes);
    if (!rings.Current(run.Cache)) return std::nullopt;
  }
  for (int c = 0; c < count; ++c) {
    if (rings.Holds(ids[static_cast<std::size_t>(c)])) return true;
  }
  if (rings.Unindexed() > 0) return std::nullopt;
  return false;
}

}  // namespace

bool CurrentTreeRings(const Model& model, GeneratorRun& run) {
  if (run.SearchRoot == nullptr) return false;
  SearchTreeRings& rings = run.TreeRings;
  if (!rings.Current(run.Cache)) {
    rings.Restart(model, run.Cache);
    CountTreeRings(model, run, *run.SearchRoot);
  }
  return rings.Current(run.Cache) && rings.Unindexed() == 0;
}

void RingInSearchTree(const Model& model, GeneratorRun& run, const SearchNodeArray& nodes,
                      const ConflictList& conflicts, int count) {
  count = std::min(count, ConflictCapacity);
  // Nearly always the counts of the run's tree hold and every node's ring is
  // indexed: the listed rings are looked up there and nothing else is asked.
  if (&nodes == run.SearchRoot) {
    const Counted cycle = CountedCycle(model, run, conflicts, count);
    if (cycle != Counted::Unknown) {
      if (cycle == Counted::Listed) run.CycleFound = true;
      return;
    }
  }
  std::array<int, ConflictCapacity> ids{};
  for (int c = 0; c < count; ++c) {
    ids[static_cast<std::size_t>(c)] = run.Cache.RingOf(model, conflicts[static_cast<std::size_t>(c)]);
  }
  const std::optional<bool> counted = CountedListedRing(model, run, nodes, ids, count);
  if (counted.has_value() ? *counted : TreeHoldsListedRing(model, run.Cache, nodes, conflicts, ids, count)) {
    run.CycleFound = true;
  }
}

void RemoveTreePlacements(Model& model, SearchNodeArray& nodes) {
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    const SearchNode& node = nodes.nodes[static_cast<std::size_t>(i)];
    if (node.ring < 0 || node.newStartSlot < 0) continue;
    if (const RingMembers* loaded = nodes.LoadedRing(i)) {
      RemoveLoadedRing(model, *loaded);
    } else {
      RemoveRing(model, node.ring);
    }
  }
  for (auto& node : nodes.nodes) {
    if (node.child) RemoveTreePlacements(model, *node.child);
  }
}

void RestoreDisplacedRings(Model& model, SearchNodeArray& nodes) {
  for (int i = 0; i < SearchNodeArray::Size; ++i) {
    const SearchNode& node = nodes.nodes[static_cast<std::size_t>(i)];
    if (node.ring < 0 || node.oldStartSlot < 0) continue;
    // A broken ring is neither changed nor placed.
    RingMembers reloaded;
    const RingMembers* loaded = nodes.LoadedRing(i);
    if (loaded == nullptr) {
      if (!reloaded.Load(model, node.ring, true)) continue;
      loaded = &reloaded;
    }
    const RingMembers& ring = *loaded;
    // The placing reads the chosen rooms and teachers, not the flags: one
    // walk of the members sets both before it.
    ForEachLoadedMember(model, ring, [](Session& s) {
      s.chosenRoom = s.savedChosenRoom;
      s.chosenTeacher = s.savedChosenTeacher;
      s.flags &= static_cast<std::uint8_t>(~SessionPlacedByRun);
    });
    PlaceLoadedRing(model, ring, node.oldStartSlot);
  }
  for (auto& node : nodes.nodes) {
    if (node.child) RestoreDisplacedRings(model, *node.child);
  }
}

void UndoSearchTree(Model& model, SearchNodeArray& nodes) {
  RemoveTreePlacements(model, nodes);
  RestoreDisplacedRings(model, nodes);
}

bool CollectTreeMoves(Model& model, const SearchNodeArray& nodes) {
  bool complete = true;
  for (const auto& node : nodes.nodes) {
    if (node.ring < 0) continue;
    complete = AppendMove(MoveList(model), node.ring, node.newStartSlot, node.oldStartSlot) && complete;
    if (node.child) complete = CollectTreeMoves(model, *node.child) && complete;
  }
  return complete;
}

namespace {

// The run's worker threads for the searches two depths above the bottom;
// none when the search runs on one thread.
SlotsAhead* Ahead(GeneratorRun& run) {
  const int threads =
      run.ThreadChoice.Threads(run.Settings.SearchThreads, run.TotalClock.ElapsedMilliseconds(), run.Random.Drawn());
  if (threads <= 1) return nullptr;
  if (!run.Ahead || run.Ahead->Threads() != threads) {
    run.Ahead.reset();
    try {
      run.Ahead = MakeSlotsAhead(threads, SpeedSteps());
    } catch (const std::exception&) {
      return nullptr;  // no memory or no threads to be had: the search runs on its own thread
    }
  }
  return run.Ahead.get();
}

// What a child search that places nothing does to the run and the model:
// the listed rings keep their chosen rooms and teachers as the displacement
// keeps them, its evaluations are counted and polled, its random numbers
// drawn. Its displacement and undoing would leave the timetable as it is.
void PlayFailedChild(Model& model, GeneratorRun& run, GenerationHost& host, const ConflictList& conflicts,
                     const FailedChild& child) {
  for (int i = 0; i < std::min(ConflictCapacity, SearchNodeArray::Size); ++i) {
    const int listed = conflicts[static_cast<std::size_t>(i)];
    if (listed < 0) break;
    KeepChosenEntities(model, listed);
  }
  for (int k = 0; k < child.evaluations && run.RunState == RunContinue; ++k) {
    ++run.Counters.evaluations;
    host.SearchPoll(run);
  }
  DrawSlotNumbers(model, run, child.draws);
  run.Counters.secondRingFails += child.secondRingFails;
  run.Counters.thirdRingFails += child.thirdRingFails;
  ++run.Counters.failedChildren;
}

// Sets run.CycleFound as RingInSearchTree over the run's tree does, for the
// first count (at most 10) listed rings of a slot; the common case inline.
[[gnu::always_inline]] inline void CycleTest(const Model& model, GeneratorRun& run, const ConflictList& conflicts,
                                             int count) {
  run.CycleFound = false;
  if (run.SearchRoot == nullptr) return;
  const Counted counted = CountedCycle(model, run, conflicts, count);
  if (counted == Counted::Unknown) {
    RingInSearchTree(model, run, *run.SearchRoot, conflicts, count);
  } else {
    run.CycleFound = counted == Counted::Listed;
  }
}

// Whether the walk of a node's ring at the bottom depth would pass over
// every candidate slot without evaluating one, and so fail: each slot but the
// one the ring was taken from has a session in one of the ring's cells, or a
// forecast that settles it (a cell, a session of the subject that day, a
// refusing preference). A ring placed before it in the walk only takes more
// cells, so the answer holds whatever the nodes before it place. The
// candidate set draws exactly the numbers of the walk's list: they stay drawn
// when the answer is yes, and are taken back otherwise.
bool BottomWalkFindsNothing(const Model& model, GeneratorRun& run, const SearchNode& node, const ForecastRules& rules,
                            std::vector<std::int32_t>& scratch) {
  RingShape shape;
  if (!EvaluationWithoutEffects(model, run.Cache, node.ring) || !shape.Load(model, node.ring)) return false;
  const RandomGenerator before = run.Random;
  TakenStarts taken;
  taken.Read(model, shape);
  for (const std::int32_t slot : UnkeptCandidateSlotSet(model, run, node.ring, scratch)) {
    if (slot == node.oldStartSlot || taken.Taken(slot)) continue;
    if (ForecastSlot(model, rules, shape, slot) == SlotForecast::Unknown) {
      run.Random = before;
      return false;
    }
  }
  return true;
}

// What the searches of one displacement search take again from one call to
// the next: a list of candidate slots per depth (the search of a depth uses
// one at a time) and the look ahead's working space (only the depth above
// the bottom looks ahead), the run's, kept across displacement searches.
struct SearchScratch {
  // What the search of one depth takes again from one node to the next: its
  // list of candidate slots and what its walk reads of the node's members.
  struct Depth {
    std::vector<std::int32_t> list;
    EvaluatedMembers members;
    std::vector<std::int32_t> nextSet;  // the next node's candidate set, at the bottom
  };
  std::vector<Depth> depths;
  LookAheadScratch& lookahead;
  // Made for every depth by the search of the top depth, before any deeper
  // search takes its own.
  Depth& At(int depth) {
    if (depths.size() <= static_cast<std::size_t>(depth)) depths.resize(static_cast<std::size_t>(depth) + 1);
    return depths[static_cast<std::size_t>(depth)];
  }
};

// The search of one node array. hints: what the workers learnt of the
// candidate slots of node 0's ring, for this timetable; watched: the
// workers' timetable is in use above, so every child search undone here is
// checked to leave the timetable exactly as it was (changed is set when
// one does not).
int Search(Model& model, GeneratorRun& run, GenerationHost& host, SearchNodeArray& nodes, int depth,
           const ConditionLevels& levels, const ChildSlots* hints, bool watched, bool& changed,
           SearchScratch& scratch) {
  if (run.RunState == RunStop && run.RunIndex != AbortedSearchIndex) run.RunIndex = AbortedSearchIndex;
  const bool advanced = run.Settings.AdvancedGeneration;
  bool ok[SearchNodeArray::Size];
  for (bool& b : ok) b = true;
  SearchScratch::Depth& own = scratch.At(depth);
  std::vector<std::int32_t>& list = own.list;
  const ForecastRules rules{run.Cache, run.Settings, levels.preference, depth == 0};
  const SearchSteps& steps = SpeedSteps();
  run.SearchMemory += CandidateListMemory(model);

  // At the bottom, a node whose walk is known to fail before the node ahead
  // of it is placed: that node is not placed, and this one's walk is left out.
  int failsUnwalked = -1;
  for (int j = 0; j < SearchNodeArray::Size; ++j) {
    SearchNode& node = nodes.nodes[static_cast<std::size_t>(j)];
    if (node.ring == -1) continue;
    if ((j > 0 && !ok[j - 1]) || j == failsUnwalked) {
      ok[j] = false;
      continue;
    }
    ok[j] = false;
    // The ring is placed and taken off at slot after slot, its links as they
    // were: it is loaded at its first placement, once.
    RingMembers loadedRing;
    int loadState = 0;  // 0 not loaded yet, 1 loaded, -1 broken
    auto nodeRing = [&]() -> const RingMembers* {
      if (const RingMembers* displaced = nodes.LoadedRing(j)) return displaced;  // loaded when taken off
      if (loadState == 0) loadState = loadedRing.Load(model, node.ring, true) ? 1 : -1;
      return loadState > 0 ? &loadedRing : nullptr;
    };
    // The list holds the candidates alone: the walk, and the workers'
    // batches, stop at the last candidate.
    CandidateSlotList(model, run, node.ring, list);
    // A displaced ring never returns to where it came from; the top ring
    // never takes the excluded slot. (Written without a branch, from a copy
    // the list cannot alias: the compiler makes vector instructions of it.)
    const std::int32_t excluded = node.oldStartSlot;
    for (auto& slot : list) slot = slot == excluded ? -1 : slot;
    // The evaluation of a ring without effects leaves its members as they
    // are, and so does the search below it: the shape holds for every slot.
    RingShape shape;
    const bool withoutEffects = EvaluationWithoutEffects(model, run.Cache, node.ring);
    const bool forecastable = withoutEffects && shape.Load(model, node.ring);
    // For the same reason the evaluation reads the members once for the walk.
    own.members.Begin(node.ring);
    EvaluatedMembers* walked = withoutEffects ? &own.members : nullptr;
    // Above the bottom the ring's evaluations are kept with the days they
    // read: its slots are walked again over timetables that differ little.
    EvaluationMemo& memo = *run.KeptEvaluations;
    EvaluationMemo::Ring keptRing;
    if (depth > 0) memo.Load(model, run, node.ring, levels, withoutEffects, keptRing);
    // Two depths above the bottom the workers learn the slots of a ring
    // without effects ahead of the walk.
    SlotsAhead* ahead = depth == 2 && !advanced && forecastable ? Ahead(run) : nullptr;
    const ChildSlots* known = j == 0 && hints != nullptr && hints->Ring() == node.ring ? hints : nullptr;
    // Below a ring whose slots the workers work out ahead, the later rings of
    // a child search are worked out by every thread at once, as long as the
    // timetable is the workers' copy but for the rings the search moved.
    bool alongside = false;
    if (known == nullptr && j > 0 && depth == 1 && watched && !changed && forecastable && !advanced && run.Ahead) {
      alongside = run.Ahead->StartRing(model, run, nodes, node.ring, list, levels);
    }
    // Whether the model's evaluation tables are those of this ring (the
    // evaluations that the workers stand in for leave them so).
    bool prepared = false;
    // At the bottom, with nothing learnt ahead, most slots hold a session in
    // some cell: they are passed over in one go (nothing that is passed over
    // polls or changes the run's state).
    const bool passTaken = forecastable && depth == 0 && known == nullptr;
    // Read at the walk's first slot, and again after anything but an
    // evaluation has changed the timetable.
    TakenStarts taken;
    bool takenRead = false;
    // The list stays as it is through the walk (the searches below walk the
    // lists of their own depths): read through a view, its length is not
    // worked out from the vector again at every slot.
    const std::span<const std::int32_t> slots(list);
    // Whether workers may stand behind the walk's slots (never on one
    // thread): their outcomes are asked for only then. Each of the three
    // is only ever given up during the walk, so this stays an upper bound.
    const bool workers = known != nullptr || ahead != nullptr || alongside;
    for (std::size_t e = 0; e < slots.size(); ++e) {
      if (run.RunState != RunContinue) break;
      if (passTaken) {
        if (!takenRead) taken.Read(model, shape);
        takenRead = true;
        while (e < slots.size() && (slots[e] < 0 || taken.Taken(slots[e]))) ++e;
        if (e == slots.size()) break;
      }
      const int slot = slots[e];
      if (slot < 0) continue;
      // With every combination place taken nothing more can be recorded:
      // evaluating further slots would only cost time.
      if (advanced && model.CombinationCount >= MoveListEntry) continue;
      const SlotAhead* aheadOutcome = nullptr;
      const SlotOutcome* outcome = nullptr;
      if (workers) {
        // The workers' outcomes a few slots on, fetched from another core's
        // cache while this one is played.
        constexpr std::size_t PrefetchDistance = 6;
        if (known != nullptr && e + PrefetchDistance < slots.size()) known->Prefetch(slots[e + PrefetchDistance]);
        if (ahead != nullptr) {
          if (!ahead->Holds(e) && !ahead->Start(model, run, host, node.ring, levels, slots, e)) ahead = nullptr;
          if (ahead != nullptr) aheadOutcome = ahead->Wait(e);
        }
        outcome = aheadOutcome != nullptr ? &aheadOutcome->slot
                  : known != nullptr      ? known->At(slot)
                  : alongside             ? run.Ahead->RingOutcome(slot)
                                          : nullptr;
      }
      // The rings the slot would displace: the worker's list, read where it
      // stands, or the evaluation's own.
      ConflictList evaluated;
      const ConflictList* listed = &evaluated;
      int m = SlotImpossible;
      if (outcome != nullptr) {
        ++run.Counters.slotsAhead;
        if (alongside) ++run.Counters.slotsAlongside;
        // What the evaluation does to the run, played here in the walk's order.
        if (outcome->blocked) continue;
        if (outcome->evaluated) {
          if (!prepared) PrepareEvaluationTables(model, run, node.ring);
          prepared = true;
          ++run.Counters.evaluations;
          host.SearchPoll(run);
        }
        if (outcome->refused) run.LastRefusal = outcome->refusal;
        listed = &outcome->conflicts;
        m = outcome->m;
        if (m >= 1 && m <= 10 && depth > 0) {
          if (outcome->cycleKnown) {
            run.CycleFound = outcome->cycle;
          } else {
            CycleTest(model, run, outcome->conflicts, m);
          }
          if (run.CycleFound) m = SlotImpossible;
        }
      } else {
        // Where the occupancies alone settle the outcome, the evaluation would
        // only confirm it: at the bottom depth a slot that is not free is
        // passed over. Deeper, only a slot the evaluation would refuse could
        // be, and the evaluation finds that at the first blocked cell for
        // about what the forecast costs on every slot that is not refused.
        if (forecastable && depth == 0) {
          // (A slot the walk did not pass over holds no session in its cells.)
          if (!passTaken && RingCellTaken(model, shape, slot)) continue;
          const SlotForecast forecast = ForecastSlot(model, rules, shape, slot);
          if (forecast != SlotForecast::Unknown) continue;
        }
        // The list is not cleared first: every evaluation writes the whole
        // list before it gives a count of 0 to 10, the only counts whose list
        // is read. At the bottom depth only a free slot is of use.
        m = keptRing.Kept() ? memo.Evaluate(model, run, host, keptRing, slot, levels, evaluated, walked)
                            : EvaluateSlot(model, run, host, node.ring, slot, levels, evaluated, depth == 0,
                                           withoutEffects, walked);
        prepared = true;
        // At the bottom depth a slot that displaces anything is skipped
        // whether or not a listed ring is in the tree already.
        if (m >= 1 && m <= 10 && depth > 0) {
          CycleTest(model, run, evaluated, m);
          if (run.CycleFound) m = SlotImpossible;
        }
      }
      const ConflictList& conflicts = *listed;
      if (m > 10) continue;
      if (m > 0 && depth == 0) continue;

      if (m == 0) {
        if (ahead != nullptr) ahead->Stop();
        node.newStartSlot = slot;
        if (advanced && depth == run.TopDepth) {
          // Scoring changes neither the ring's links nor its members' heads.
          const RingMembers* ring = nodeRing();
          if (ring != nullptr) PlaceLoadedRing(model, *ring, slot);
          ScoreCombination(model, run, host, nodes);
          if (ring != nullptr) RemoveLoadedRing(model, *ring);
          node.newStartSlot = -1;
          takenRead = false;
          continue;
        }
        ok[j] = true;
        // A child search at the bottom whose next ring finds no slot whatever
        // this one takes fails there: placing this ring and taking it off
        // again would change nothing, and the next walk only draws its numbers.
        if (depth == 0 && !advanced && j + 1 < SearchNodeArray::Size &&
            nodes.nodes[static_cast<std::size_t>(j + 1)].ring != -1 &&
            BottomWalkFindsNothing(model, run, nodes.nodes[static_cast<std::size_t>(j + 1)], rules, own.nextSet)) {
          node.newStartSlot = -1;
          failsUnwalked = j + 1;
          break;
        }
        PlaceMarked(model, nodeRing(), slot);
        break;
      }

      // A displacement whose first ring would find no free slot is certain
      // to be undone: only its random numbers are drawn. So is one whose
      // second ring, as the workers found on their copies, would find none
      // wherever the first one went, or whose third ring would find none
      // wherever the first two went. (Deeper, that ring
      // would have to be refused at every slot, which hardly ever happens:
      // the look ahead does not pay for itself there.)
      if (depth == 1) {
        bool fails = false;
        const SlotOutcome::LookAhead told =
            outcome != nullptr && run.RunState == RunContinue ? outcome->lookAhead : SlotOutcome::LookAhead::Unknown;
        if (const int reached = RingsReachedWhenLeftOut(told); reached > 0) {
          // The child search's random numbers, drawn as it would draw them.
          for (int r = 0; r < reached; ++r) DrawCandidateSetNumbers(model, run, conflicts[static_cast<std::size_t>(r)]);
          if (told == SlotOutcome::LookAhead::SecondFails) ++run.Counters.secondRingFails;
          if (told == SlotOutcome::LookAhead::ThirdFails) ++run.Counters.thirdRingFails;
          fails = true;
        } else if (told != SlotOutcome::LookAhead::MayFit) {
          fails = FirstDisplacedRingFails(model, run, steps, levels, node.ring, slot, conflicts, m, 0,
                                          scratch.lookahead);
        }
        if (fails) continue;
      }
      // A child search that the workers found certain to place nothing, and
      // to be undone exactly, is played only as far as it touches the run.
      if (aheadOutcome != nullptr && aheadOutcome->failedChild.known && run.RunState == RunContinue) {
        PlayFailedChild(model, run, host, conflicts, aheadOutcome->failedChild);
        prepared = false;
        continue;
      }
      // The state a failed child search has to leave behind.
      RingsState* before = watched && run.Ahead ? &run.Ahead->StateAt(depth) : nullptr;
      bool saved = false;
      if (before != nullptr) {
        std::array<int, SearchNodeArray::Size + 1> moved{node.ring};
        std::size_t count = 1;
        for (int i = 0; i < SearchNodeArray::Size && conflicts[static_cast<std::size_t>(i)] >= 0; ++i) {
          moved[count++] = conflicts[static_cast<std::size_t>(i)];
        }
        saved = before->Save(model, run.Cache, std::span<const int>(moved.data(), count));
      }
      try {
        node.child = DisplaceListedRings(model, run, nodes, conflicts);
      } catch (const std::bad_alloc&) {
        host.Ui().ShowOutOfMemory("EN RECURRE 2");
        run.RunState = RunSkipRing;
        run.RunIndex = AbortedSearchIndex;
        continue;
      }
      PlaceMarked(model, nodeRing(), slot);
      node.newStartSlot = slot;
      bool childChanged = false;
      int r = Search(model, run, host, *node.child, depth - 1, levels,
                     aheadOutcome != nullptr ? &aheadOutcome->child : nullptr, watched || ahead != nullptr,
                     childChanged, scratch);
      if (advanced && depth == run.TopDepth && r == 1) {
        ScoreCombination(model, run, host, nodes);
        r = 0;
      }
      if (r == 1) {
        ok[j] = true;
        break;
      }
      RemoveMarked(model, nodeRing());
      UndoSearchTree(model, *node.child);
      prepared = false;
      if (ahead != nullptr && (childChanged || !ahead->Unchanged(model, run.Cache, node.ring, node.child.get()))) {
        // The workers read another timetable: they start again from this one.
        ahead->Stop();
      }
      FreeSearchNodes(run, node.child);
      node.newStartSlot = -1;
      if (watched && !(saved && before->Same(model))) {
        changed = true;
        known = nullptr;
        if (alongside) run.Ahead->CloseRing();
        alongside = false;
      }
    }
    if (ahead != nullptr) ahead->Stop();
    if (alongside) run.Ahead->CloseRing();
  }

  run.SearchMemory -= CandidateListMemory(model);
  for (bool b : ok) {
    if (!b) return 0;
  }
  return 1;
}

}  // namespace

int DisplacementSearch(Model& model, GeneratorRun& run, GenerationHost& host, SearchNodeArray& nodes, int depth,
                       const ConditionLevels& levels) {
  bool changed = false;
  if (!run.KeptLookAhead) run.KeptLookAhead = std::make_shared<LookAheadScratch>();
  SearchScratch scratch{{}, *run.KeptLookAhead};
  // The flags of the sessions that the last search placed are cleared by now.
  if (!run.KeptEvaluations) run.KeptEvaluations = std::make_shared<EvaluationMemo>();
  run.KeptEvaluations->BeginSearch();
  const int found = Search(model, run, host, nodes, depth, levels, nullptr, false, changed, scratch);
  // The threads have left every batch of the search before the caller goes on
  // (the host they were handed may go with it).
  if (run.Ahead) run.Ahead->Settle();
  return found;
}

}  // namespace vestrado
