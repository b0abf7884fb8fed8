#pragma once
// Whether the search's worker threads pay on the school at hand. They
// cost the search's own thread some work of its own (the copies they read,
// the checks that the timetable is still theirs, the slots it helps with),
// and on some schools the searches they spare are too few to make up for
// it: there the run goes faster on one thread. No figure known before the
// run tells which schools those are, so the run tries both, in turns of a
// fraction of a second, and goes on with the one that got the walk further.
//
// How far the walk got is the count of random numbers drawn: the search
// draws the same numbers at the same places whatever its threads (that is
// what keeps the timetables equal), so the count moves on alike on one
// thread and on eight, and only the time it takes differs. The turns
// alternate, so that a stretch of the run that is quicker for both does
// not favour either; a trial whose answer is the one before makes the next
// trial come later.

#include <cstdint>

namespace vestrado {

class ThreadTrial {
 public:
  // One turn of a trial, and how many turns it takes: threads and one
  // thread alternately, beginning with threads, whose first turn is not
  // counted (it starts the threads and copies the timetable for them).
  static const std::int64_t TurnMs;
  static const int Turns;
  // How long an answer holds before the next trial; doubled while the
  // answers stay the same, up to the longest.
  static const std::int64_t FirstHoldMs;
  static const std::int64_t LongestHoldMs;
  // The threads must bring the walk on this much faster than one thread:
  // what the trial cannot tell apart goes to the one thread.
  static const double Margin;

  // The threads to run with now. most: the most the cores allow; elapsedMs:
  // the run's clock; progress: the random numbers drawn so far.
  int Threads(int most, std::int64_t elapsedMs, std::uint64_t progress);
  // Whether the last trial found that the threads pay (false before the first).
  bool Pays() const { return pays_; }

 private:
  void BeginTrial(std::int64_t now);
  void Decide(std::int64_t now);

  bool started_ = false;
  std::int64_t lastMs_ = 0;
  std::uint64_t lastProgress_ = 0;
  int current_ = 1;  // the threads returned last
  bool trying_ = false;
  int turn_ = 0;
  std::int64_t turnStart_ = 0;
  // Per side (0: one thread, 1: threads), the time and progress counted.
  std::int64_t ms_[2] = {0, 0};
  std::uint64_t progress_[2] = {0, 0};
  std::int64_t holdUntil_ = 0;
  std::int64_t hold_ = 0;
  bool pays_ = false;
  bool answered_ = false;
};

}  // namespace vestrado
