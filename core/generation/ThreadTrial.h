#pragma once
// Whether the search's worker threads pay on the school at hand. They
// cost the search's own thread some work of its own (the copies they read,
// the checks after every child search that the timetable is still theirs,
// the slots it takes up itself rather than wait), and on most schools the
// searches they spare are too few to make up for it: there the run goes
// faster on one thread. No figure known before the run tells which schools
// those are, so the run tries both, in turns of a tenth of a second, and
// goes on with the one that got the walk further.
//
// How far the walk got is the count of random numbers drawn: the search
// draws the same numbers at the same places whatever its threads (that is
// what keeps the timetables equal), so the count moves on alike on one
// thread and on eight, and only the time it takes differs. The turns
// alternate, so that a stretch of the run that is quicker for both does
// not favour either. The pace of the walk swings from one part of the search
// to the next (one turn of a tenth of a second may go at half the pace of
// the next), so a trial weighs the turns of the trials before it too, each
// trial half as much as the one after it, as long as they ran on as many
// threads.
//
// A run begins on one thread, and a trial is what a run whose threads lose
// pays for asking: the time of its turns with threads, less what those
// turns got done. So a run tries only once it has gone on for a while, a
// trial whose first turns show the threads behind ends there, and a trial
// starts only while the cost measured so far stays within a small share of
// the time run: the default is never much more than that share slower than
// one thread. (The workers' start is part of the first trial: they copy the
// model on their own threads at once and take the search's caches, so that
// they go at nearly their pace from their first turn; before, filling caches
// of their own, they went at a third to a half of it for a tenth of a second
// and more, and the first trial could not come before some 5 s of a run.)
// Threads found to pay are tried
// again soon (a trial can be wrong, and the time run on threads that lose
// counts in the cost); a trial whose answer is the one before makes the
// next trial come later. An answer found on another count of threads than
// the cores now allow is tried again without waiting.

#include <cstdint>

namespace vestrado {

class ThreadTrial {
 public:
  // The turn with threads that starts a trial (the threads start and copy
  // the timetable: not counted), and each counted turn.
  static const std::int64_t StartTurnMs;
  static const std::int64_t TurnMs;
  // The turns of a trial: the start, then one thread and threads
  // alternately. A trial ends after the first two counted turns when the
  // threads got the walk no further than one thread, those turns and the
  // ones carried from the trials before weighed together.
  static const int Turns;
  // What the first trial is taken to cost before any tells: with the share
  // below, when it comes into a run. On two threads the search's own thread
  // does nearly all that one thread does, besides handing slots to the one
  // worker: there the threads have lost on every school measured, and the
  // first trial comes later.
  static const double FirstCostMs;
  static const double FirstCostTwoThreadsMs;
  // How long an answer holds before the next trial; doubled while the
  // answers stay the same, up to the longest. Threads newly found to pay
  // are tried again after ConfirmHoldMs.
  static const std::int64_t ConfirmHoldMs;
  static const std::int64_t FirstHoldMs;
  static const std::int64_t LongestHoldMs;
  // The threads must bring the walk on this much faster than one thread:
  // what the trial cannot tell apart goes to the one thread.
  static const double Margin;
  // The most that the trials' turns with threads may have cost, as a share
  // of the time run, counting the trial about to start.
  static const double CostShare;
  // How much the turns of each trial weigh in the next one's answer.
  static const double CarriedShare;
  // The threads to run with now. most: the most the cores allow; elapsedMs:
  // the run's clock; progress: the random numbers drawn so far.
  int Threads(int most, std::int64_t elapsedMs, std::uint64_t progress);
  // Whether the last trial found that the threads pay (false before the first).
  bool Pays() const { return pays_; }
  // What the threads have cost so far, in milliseconds, as the trials tell
  // it: the time of the turns with threads, and of the threads run on an
  // answer until the next trial, less the time one thread would have
  // taken for the same progress (never below nothing).
  double CostMs() const { return costMs_; }

 private:
  void BeginTrial(std::int64_t now, int most);
  void Decide(std::int64_t now);
  // Ends the trial under way: its cost is counted.
  void EndTrial();
  // The cost the next trial, on most threads, is expected to add: that of
  // the last one, or the first's before any.
  double ExpectedCostMs(int most) const;
  // Whether the threads got the walk on faster than factor times one
  // thread, over this trial's turns and those carried from the trials before.
  bool ThreadsAhead(double factor) const;

  bool started_ = false;
  std::int64_t lastMs_ = 0;
  std::uint64_t lastProgress_ = 0;
  int current_ = 1;  // the threads returned last
  bool trying_ = false;
  int turn_ = 0;
  std::int64_t turnStart_ = 0;
  int trialMost_ = 0;        // the threads the trial under way, or the last, ran on
  // Per side (0: one thread, 1: threads), the time and progress counted in
  // the trial under way, and carried from the trials before; and the time and
  // progress on threads since the last trial ended.
  std::int64_t ms_[2] = {0, 0};
  std::uint64_t progress_[2] = {0, 0};
  double carriedMs_[2] = {0, 0};
  double carriedProgress_[2] = {0, 0};
  std::int64_t threadedMs_ = 0;
  std::uint64_t threadedProgress_ = 0;
  std::int64_t holdUntil_ = 0;
  std::int64_t hold_ = 0;
  bool pays_ = false;
  bool answered_ = false;
  double costMs_ = 0;
  double lastCostMs_ = -1;  // below nothing: no trial yet
};

}  // namespace vestrado
