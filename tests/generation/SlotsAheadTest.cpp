// The worker threads of the deep searches: the pool hands every item of a
// batch out exactly once (also to threads that start after the batch) and
// counts an item done only for the batch it was handed out in (also when the
// thread that did it saw an earlier batch start), the
// state kept around a child search tells an exact undoing from one that
// changed a cell, and the search on several threads gives the timetable of
// the search on one, whether or not its undoings are exact: on every thread
// count, byte for byte in the files, with every way the workers serve the
// search taken.
#include <atomic>
#include <chrono>
#include <memory>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/files/DataFile.h"
#include "core/files/SolutionFile.h"
#include "core/generation/CandidateSlots.h"
#include "core/generation/DisplacementSearch.h"
#include "core/generation/HeadlessRun.h"
#include "core/generation/SpeedSteps.h"
#include "core/generation/speed/SlotWorkers.h"
#include "core/generation/speed/SlotsAhead.h"
#include "core/generation/speed/ThreadedSlotsAhead.h"
#include "core/model/Placement.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/generation/SmallSchoolSearch.h"
#include "tests/support/SharedSchools.h"
#include "tests/support/SolutionInvariants.h"
#include "tests/support/TempFolder.h"

namespace vestrado::test {
namespace {

TEST(SlotWorkersTest, EveryItemOfEveryBatchIsDoneOnceByTheThreadsEvenWhenTheyStartLate) {
  for (int threads : {2, 4}) {
    for (int round = 0; round < 20; ++round) {
      // The batch starts before the threads can have reached their loop.
      SlotWorkers pool(threads);
      std::vector<std::atomic<int>> done(40);
      pool.Start(40, [&](int item, int worker) {
        // The caller (worker 0) does the items no thread has taken up.
        EXPECT_GE(worker, 0);
        EXPECT_LT(worker, threads);
        done[static_cast<std::size_t>(item)].fetch_add(1);
      });
      for (int i = 0; i < 40; ++i) pool.Wait(i);
      pool.Stop();
      for (const auto& d : done) EXPECT_EQ(d.load(), 1);
      // A batch stopped half way hands out nothing more once stopped.
      std::atomic<int> second{0};
      pool.Start(1000, [&](int, int) { second.fetch_add(1); });
      pool.Wait(0);
      pool.Stop();
      const int atStop = second.load();
      EXPECT_GE(atStop, 1);
      EXPECT_EQ(second.load(), atStop);
    }
    // An item done in an earlier batch is not done in the next one: the
    // wait lasts until the new batch's work on it ends.
    SlotWorkers pool(threads);
    pool.Start(1, [](int, int) {});
    pool.Wait(0);
    pool.Stop();
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    pool.Start(1, [&](int, int) {
      while (!release.load()) std::this_thread::yield();
      finished.store(true);
    });
    std::thread releaser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release.store(true);
    });
    pool.Wait(0);
    EXPECT_TRUE(finished.load());
    releaser.join();
    pool.Stop();
  }
}

// A thread that saw one batch start but counted itself in only as the next
// one opened may take up the new batch's items: they must still count as
// done in the new batch, or the caller waits for them for ever. Short
// batches back to back make that moment come round; a watchdog turns a
// hang into a failure.
TEST(SlotWorkersTest, ShortBatchesBackToBackNeverLeaveTheCallerWaiting) {
  std::atomic<bool> finished{false};
  std::thread watchdog([&] {
    for (int tenth = 0; tenth < 1200 && !finished.load(); ++tenth) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!finished.load()) {
      ADD_FAILURE() << "the caller still waits for an item after two minutes";
      std::_Exit(1);
    }
  });
  SlotWorkers pool(8);
  std::atomic<long> work{0};
  long handedOut = 0;
  for (int batch = 0; batch < 400000; ++batch) {
    const int items = 1 + batch % 3;
    handedOut += items;
    pool.Start(items, [&](int, int) { work.fetch_add(1, std::memory_order_relaxed); });
    for (int i = 0; i < items; ++i) pool.Wait(i);
    pool.Stop();
  }
  finished.store(true);
  watchdog.join();
  // Every item of every batch was done, and none twice.
  EXPECT_EQ(work.load(), handedOut);
}

// A worker that gets no core (here: one held up in its item) does not hold
// the caller up: the caller does the items after it itself.
TEST(SlotWorkersTest, TheCallerDoesTheItemsThatNoThreadHasTakenUp) {
  SlotWorkers pool(2);
  std::atomic<bool> release{false};
  std::atomic<bool> firstTaken{false};
  std::vector<std::atomic<int>> doneBy(3);
  for (auto& d : doneBy) d.store(-1);
  pool.Start(3, [&](int item, int worker) {
    if (item == 0) {
      firstTaken.store(true);
      while (!release.load()) std::this_thread::yield();
    }
    doneBy[static_cast<std::size_t>(item)].store(worker);
  });
  while (!firstTaken.load()) std::this_thread::yield();
  // The worker holds item 0: items 1 and 2 are done by the caller.
  pool.Wait(2);
  pool.Wait(1);
  EXPECT_EQ(doneBy[1].load(), 0);
  EXPECT_EQ(doneBy[2].load(), 0);
  EXPECT_EQ(doneBy[0].load(), -1);
  release.store(true);
  pool.Wait(0);
  EXPECT_EQ(doneBy[0].load(), 1);
  pool.Stop();
}

// Threads that wait (the caller for an item, the free threads for a batch)
// give their cores back: a long wait costs a small part of its time.
TEST(SlotWorkersTest, WaitingThreadsSleepRatherThanSpin) {
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  SlotWorkers pool(4);
  pool.Start(1, [](int, int) {});
  pool.Wait(0);
  pool.Stop();
  // Three free threads and a caller waiting for an item that sleeps.
  const double before = cpuMs();
  pool.Start(1, [](int, int) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
  pool.Wait(0);
  pool.Stop();
  // And the free threads between batches.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double used = cpuMs() - before;
  // Spinning, four threads would use 1,500 ms or more of the 600 ms.
  EXPECT_LT(used, 150.0);
}

class SlotsAheadTest : public SmallSchoolSearchTest {
 protected:
  // A placed ring whose evaluation chooses nothing.
  int PlacedRingWithoutEffects() {
    for (int i = 0; i <= model.LastSession; ++i) {
      const Session& s = *model.SessionAt(i);
      if (s.assignment >= 0 && s.Placed() && RingHead(model, i) == i && s.chosenRoom == NoneIndex &&
          s.teacher != AnyIndex && !run.Cache.RingChoosesRooms(model, i)) {
        return i;
      }
    }
    return -1;
  }
  std::int32_t* GroupCells(int ring) {
    return model.Groups[static_cast<std::size_t>(model.SessionAt(ring)->group)].occupancy.data();
  }
};

TEST_F(SlotsAheadTest, TheStateAroundAChildSearchTellsAnExactUndoingFromAChangedCell) {
  const int ring = PlacedRingWithoutEffects();
  ASSERT_GE(ring, 0);
  const int slot = RingStartSlot(model, ring);
  RingsState state;
  const std::array<int, 1> rings{ring};
  ASSERT_TRUE(state.Save(model, run.Cache, rings));
  EXPECT_TRUE(state.Same(model));

  // Taken off and put back where it stood: the same timetable.
  RemoveRing(model, ring);
  EXPECT_FALSE(state.Same(model));
  ASSERT_TRUE(PlaceRing(model, ring, slot));
  EXPECT_TRUE(state.Same(model));

  // A free cell is free whatever negative value marks it.
  std::int32_t* cells = GroupCells(ring);
  int free = 0;
  while (cells[free] >= 0) ++free;
  const std::int32_t was = cells[free];
  cells[free] = was == -1 ? -2 : -1;
  EXPECT_TRUE(state.Same(model));
  // A cell taken, or a mark of the search, is a change.
  cells[free] = ring;
  EXPECT_FALSE(state.Same(model));
  cells[free] = was;
  MarkInSearch(model, ring);
  EXPECT_FALSE(state.Same(model));
  ClearInSearch(model, ring);
  EXPECT_TRUE(state.Same(model));
}

TEST_F(SlotsAheadTest, TheWorkersCopyIsComparedWithTheTimetableTheSearchLeaves) {
  const int ring = PlacedRingWithoutEffects();
  ASSERT_GE(ring, 0);
  const int slot = RingStartSlot(model, ring);
  RemoveRing(model, ring);
  std::vector<std::int32_t> list;
  CandidateSlots(model, run, ring, list);
  const std::unique_ptr<SlotsAhead> ahead = MakeSlotsAhead(3, SpeedSteps());
  ASSERT_TRUE(ahead->Start(model, run, host, ring, Strictest(), list, 0));
  ASSERT_NE(ahead->Wait(0), nullptr);
  ahead->Stop();
  EXPECT_TRUE(ahead->Unchanged(model, run.Cache, ring, nullptr));
  // Placed and taken off again: the cells are as they were.
  ASSERT_TRUE(PlaceRing(model, ring, slot));
  EXPECT_FALSE(ahead->Unchanged(model, run.Cache, ring, nullptr));
  RemoveRing(model, ring);
  EXPECT_TRUE(ahead->Unchanged(model, run.Cache, ring, nullptr));
  // A cell of its group that now holds another session.
  std::int32_t* cells = GroupCells(ring);
  int free = 0;
  while (cells[free] >= 0) ++free;
  const std::int32_t was = cells[free];
  cells[free] = ring == 0 ? 1 : 0;
  EXPECT_FALSE(ahead->Unchanged(model, run.Cache, ring, nullptr));
  cells[free] = was;
  EXPECT_TRUE(ahead->Unchanged(model, run.Cache, ring, nullptr));
}

// The generated timetable: every session's start slot.
std::vector<std::int32_t> StartSlots(const Model& model) {
  std::vector<std::int32_t> slots;
  for (int i = 0; i <= model.LastSession; ++i) slots.push_back(model.SessionAt(i)->startSlot);
  return slots;
}

TEST_F(SlotsAheadTest, SeveralThreadsGiveTheTimetableOfOne) {
  for (int power : {3, 5}) {
    std::vector<std::vector<std::int32_t>> timetables;
    for (int threads : {1, 3}) {
      ASSERT_TRUE(ReadDataFile(model, ui, std::string(VESTRADO_TEST_DATA) + "/small-school.DAT"));
      settings.SearchPower = power;
      settings.SearchThreads = threads;
      Run();
      timetables.push_back(StartSlots(model));
      if (threads > 1) {
        EXPECT_GT(lastCounters.slotsAhead, 0) << "power " << power;
      } else {
        EXPECT_EQ(lastCounters.slotsAhead, 0);
      }
    }
    EXPECT_EQ(timetables[0], timetables[1]) << "power " << power;
  }
}

// The search run to its end on the given threads, with the solution files
// it gives (as the program writes them) and its counters. With the workers
// given every slot, the search's thread waits for the workers rather than
// work out a slot that they may take up: what they do then does not depend
// on how soon they get a core.
class ThreadedSearchTest : public GenerationTest {
 protected:
  struct Outcome {
    std::string solution;
    std::string freeText;
    RunCounters counters;
    int mostThreads = 1;
    std::int64_t threadedMs = 0;
  };

  // False when the school cannot be read.
  // runClock: the run's clock, when not the fixture's.
  bool Generate(const std::string& school, int power, int threads, bool workersGivenEverySlot, Outcome& out,
                const Clock* runClock = nullptr, double freeCores = 0) {
    if (!ReadDataFile(model, ui, school)) return false;
    settings.SearchPower = power;
    settings.SearchThreads = threads;
    HeadlessHost host(ui, settings);
    GeneratorRun run(runClock != nullptr ? *runClock : clock, settings);
    if (freeCores > 0) run.ThreadChoice.AssumeFreeCores(freeCores);
    SlotsAhead* given = nullptr;
    if (threads > 1 && workersGivenEverySlot) {
      auto workers = std::make_shared<ThreadedSlotsAhead>(threads, SpeedSteps());
      workers->LeaveSlotsToWorkers();
      given = workers.get();
      run.Ahead = std::move(workers);
    }
    RunHeadless(model, run, host, services, GeneratorMode::PlaceAll);
    // The search kept the workers it was given all the run.
    if (given != nullptr) {
      EXPECT_EQ(run.Ahead.get(), given);
    }
    EXPECT_TRUE(CheckSolutionInvariants(model));
    const std::filesystem::path path = folder / "solucion.R01";
    EXPECT_TRUE(WriteSolutionFile(model, ui, path.string()));
    out.solution = ReadBytes(path);
    out.freeText = ReadBytes(folder / "solucion.T01");
    EXPECT_FALSE(out.solution.empty());
    out.counters = run.Counters;
    out.mostThreads = run.ThreadChoice.Most();
    out.threadedMs = run.ThreadChoice.ThreadedMs();
    return true;
  }

  // Whether every way the workers serve the search was taken.
  static void ExpectEveryWorkerPath(const RunCounters& c, int threads, const std::string& what) {
    EXPECT_GT(c.slotsAhead, 0) << what;
    // The later rings of a child search worked out alongside, where there
    // are workers to share them: one worker stays on the slots ahead.
    if (threads > 2) {
      EXPECT_GT(c.slotsAlongside, 0) << what;
    } else {
      EXPECT_EQ(c.slotsAlongside, 0) << what;
    }
    // Child searches the workers found certain to fail at their second or
    // third ring, played ahead at the bottom.
    EXPECT_GT(c.secondRingFails, 0) << what;
    EXPECT_GT(c.thirdRingFails, 0) << what;
    // Child searches certain to place nothing, played without displacing.
    EXPECT_GT(c.failedChildren, 0) << what;
  }

  static void ExpectNoWorkerPath(const RunCounters& c, const std::string& what) {
    EXPECT_EQ(c.slotsAhead, 0) << what;
    EXPECT_EQ(c.secondRingFails, 0) << what;
    EXPECT_EQ(c.thirdRingFails, 0) << what;
    EXPECT_EQ(c.failedChildren, 0) << what;
  }

  static RunCounters Sum(const RunCounters& a, const RunCounters& b) {
    RunCounters s;
    s.slotsAhead = a.slotsAhead + b.slotsAhead;
    s.slotsAlongside = a.slotsAlongside + b.slotsAlongside;
    s.secondRingFails = a.secondRingFails + b.secondRingFails;
    s.thirdRingFails = a.thirdRingFails + b.thirdRingFails;
    s.failedChildren = a.failedChildren + b.failedChildren;
    return s;
  }

  TempFolder folder;
};

// A small school whose teachers' grids refuse many cells (tests/data/README.md):
// its deep runs displace rings of several members, so that the workers take
// every way they serve the search, on every thread count. Every count gives
// the files of one thread, whether the workers are given every slot or take
// what they reach in time, as in the program.
TEST_F(ThreadedSearchTest, EveryThreadCountGivesTheFilesOfOneAndTheWorkersTakeEveryPath) {
  const std::string school = std::string(VESTRADO_TEST_DATA) + "/tight-school.DAT";
  std::map<int, RunCounters> given;  // by thread count, over the powers
  for (int power : {4, 6}) {
    Outcome one;
    ASSERT_TRUE(Generate(school, power, 1, false, one));
    ExpectNoWorkerPath(one.counters, "power " + std::to_string(power) + " on one thread");
    for (int threads : {2, 3, 8}) {
      for (bool everySlot : {true, false}) {
        const std::string what = "power " + std::to_string(power) + " on " + std::to_string(threads) + " threads" +
                                 (everySlot ? ", every slot given to the workers" : "");
        Outcome many;
        ASSERT_TRUE(Generate(school, power, threads, everySlot, many));
        EXPECT_TRUE(many.solution == one.solution) << what;
        EXPECT_TRUE(many.freeText == one.freeText) << what;
        if (everySlot) given[threads] = Sum(given[threads], many.counters);
      }
    }
  }
  for (const auto& [threads, counters] : given) {
    ExpectEveryWorkerPath(counters, threads, std::to_string(threads) + " threads");
  }
  // Given every slot, the workers do the same work on three threads as on
  // eight (from three on, each batch's first slot is shared out the same
  // way): the counts do not hang on how the threads were scheduled.
  EXPECT_EQ(given[3].slotsAhead, given[8].slotsAhead);
  EXPECT_EQ(given[3].slotsAlongside, given[8].slotsAlongside);
  EXPECT_EQ(given[3].secondRingFails, given[8].secondRingFails);
  EXPECT_EQ(given[3].thirdRingFails, given[8].thirdRingFails);
  EXPECT_EQ(given[3].failedChildren, given[8].failedChildren);
}

// A clock that moves on by a tenth of a second at every reading: the default
// tries the threads and one thread in turns many times over a short run.
class TickingClock final : public Clock {
 public:
  std::int64_t Milliseconds() const override { return now_ += 100; }

 private:
  mutable std::int64_t now_ = 0;
};

// The default takes the workers and lets them go again as its trials go,
// in the middle of searches: the files are those of one thread all the same.
TEST_F(ThreadedSearchTest, TheDefaultTakingThreadsAndLeavingThemGivesTheFilesOfOne) {
  const std::string school = std::string(VESTRADO_TEST_DATA) + "/tight-school.DAT";
  Outcome one;
  ASSERT_TRUE(Generate(school, 6, 1, false, one));
  TickingClock ticking;
  Outcome byDefault;
  // Four cores taken as free, whatever the machine's load just now.
  ASSERT_TRUE(Generate(school, 6, 0, false, byDefault, &ticking, 4));
  EXPECT_TRUE(byDefault.solution == one.solution);
  EXPECT_TRUE(byDefault.freeText == one.freeText);
  EXPECT_EQ(byDefault.mostThreads, 4);
  // Some of the run went with threads: every reading of the clock began a
  // new turn, so that the workers came and went from one search to the next.
  EXPECT_GT(byDefault.counters.slotsAhead, 0);
  EXPECT_GT(byDefault.threadedMs, 0);
}

// On the real school, where it is at hand, the same at powers 3 and 4: the
// later rings of the child searches below the workers' slots are worked out
// by every thread at once, child searches at the bottom are played ahead,
// and child searches that place nothing are played without displacing.
TEST_F(ThreadedSearchTest, TheLaterRingsOfAChildSearchWorkedOutByEveryThreadGiveTheTimetableOfOne) {
  const std::string path = RealSchoolPath();
  for (int power : {3, 4}) {
    Outcome one;
    if (!Generate(path, power, 1, false, one)) GTEST_SKIP() << "no real school data at " << path;
    ExpectNoWorkerPath(one.counters, "power " + std::to_string(power) + " on one thread");
    const std::string what = "power " + std::to_string(power) + " on three threads";
    Outcome many;
    ASSERT_TRUE(Generate(path, power, 3, true, many));
    EXPECT_TRUE(many.solution == one.solution) << what;
    EXPECT_TRUE(many.freeText == one.freeText) << what;
    ExpectEveryWorkerPath(many.counters, 3, what);
  }
}

}  // namespace
}  // namespace vestrado::test
