#include "core/generation/ThreadTrial.h"

#include <algorithm>

namespace vestrado {

const std::int64_t ThreadTrial::StartTurnMs = 25;
const std::int64_t ThreadTrial::TurnMs = 100;
const int ThreadTrial::Turns = 7;
// About what a trial costs that ends early on threads going at 0.75 times
// one thread's pace (a quarter of its start and its turn with threads): the
// first trial on three threads or more comes some 2 s into a run.
const double ThreadTrial::FirstCostMs = 30;
// Two threads have lost wherever measured: their first trial waits for
// some 5 s of a run.
const double ThreadTrial::FirstCostTwoThreadsMs = 75;
const std::int64_t ThreadTrial::ConfirmHoldMs = 1000;
const std::int64_t ThreadTrial::FirstHoldMs = 4000;
const std::int64_t ThreadTrial::LongestHoldMs = 60000;
const double ThreadTrial::Margin = 1.10;
const double ThreadTrial::CostShare = 0.015;
const double ThreadTrial::CarriedShare = 0.5;

double ThreadTrial::ExpectedCostMs(int most) const {
  if (lastCostMs_ >= 0) return lastCostMs_;
  return most > 2 ? FirstCostMs : FirstCostTwoThreadsMs;
}

bool ThreadTrial::ThreadsAhead(double factor) const {
  const double oneMs = carriedMs_[0] + static_cast<double>(ms_[0]);
  const double manyMs = carriedMs_[1] + static_cast<double>(ms_[1]);
  const double one = carriedProgress_[0] + static_cast<double>(progress_[0]);
  const double many = carriedProgress_[1] + static_cast<double>(progress_[1]);
  // Rates compared without a division: progress per millisecond of each side.
  return oneMs > 0 && manyMs > 0 && many * oneMs > factor * one * manyMs;
}

void ThreadTrial::BeginTrial(std::int64_t now, int most) {
  trying_ = true;
  turn_ = 0;
  turnStart_ = now;
  // Turns on another count of threads tell nothing of these.
  if (most != trialMost_) {
    carriedMs_[0] = carriedMs_[1] = 0;
    carriedProgress_[0] = carriedProgress_[1] = 0;
  }
  trialMost_ = most;
  ms_[0] = ms_[1] = 0;
  progress_[0] = progress_[1] = 0;
}

void ThreadTrial::EndTrial() {
  trying_ = false;
  // The time one thread would have taken for what the threads got done
  // (in the trial's turns and on the answer before it), at the pace of
  // one thread's turns; without such a turn to tell, the threads are taken
  // to have got nothing done.
  const double oneMs = carriedMs_[0] + static_cast<double>(ms_[0]);
  const double one = carriedProgress_[0] + static_cast<double>(progress_[0]);
  double spared = 0;
  if (oneMs > 0 && one > 0) spared = static_cast<double>(threadedProgress_) * oneMs / one;
  lastCostMs_ = std::max(static_cast<double>(threadedMs_) - spared, 0.0);
  costMs_ += lastCostMs_;
  threadedMs_ = 0;
  threadedProgress_ = 0;
}

void ThreadTrial::Decide(std::int64_t now) {
  EndTrial();
  const bool pays = ThreadsAhead(Margin);
  // The next trial weighs this one's turns, and those carried, half.
  for (int side = 0; side < 2; ++side) {
    carriedMs_[side] = CarriedShare * (carriedMs_[side] + static_cast<double>(ms_[side]));
    carriedProgress_[side] = CarriedShare * (carriedProgress_[side] + static_cast<double>(progress_[side]));
  }
  if (answered_ && pays == pays_) {
    hold_ = std::clamp(2 * hold_, FirstHoldMs, LongestHoldMs);
  } else {
    // Threads newly found to pay are tried again soon: a trial can be
    // wrong, and threads that lose are costly to run on.
    hold_ = pays ? ConfirmHoldMs : FirstHoldMs;
  }
  pays_ = pays;
  answered_ = true;
  holdUntil_ = now + hold_;
}

int ThreadTrial::Threads(int most, std::int64_t elapsedMs, std::uint64_t progress) {
  most = std::max(most, 1);
  if (!started_ || elapsedMs < lastMs_ || progress < lastProgress_) {
    // A new run, or another clock: everything is tried again.
    *this = ThreadTrial{};
    started_ = true;
    lastMs_ = elapsedMs;
    lastProgress_ = progress;
  }
  const std::int64_t ms = elapsedMs - lastMs_;
  const std::uint64_t moved = progress - lastProgress_;
  lastMs_ = elapsedMs;
  lastProgress_ = progress;
  // The time since the last call went by with the threads given then.
  const int side = current_ > 1 ? 1 : 0;
  if (side == 1) {
    threadedMs_ += ms;
    threadedProgress_ += moved;
  }
  if (trying_ && turn_ > 0) {
    ms_[side] += ms;
    progress_[side] += moved;
  }
  if (most <= 1) {
    // Nothing to try just now: a trial under way ends without an answer,
    // and the last answer stands for when the cores allow threads again.
    if (trying_) EndTrial();
    current_ = 1;
    return current_;
  }
  // While the threads run on the last answer, a trial costs nothing more
  // than going on with them. An answer found on another count of threads
  // holds no longer.
  const bool due = !answered_ || elapsedMs >= holdUntil_ || most != trialMost_;
  if (!trying_ && due &&
      (pays_ || costMs_ + ExpectedCostMs(most) <= CostShare * static_cast<double>(elapsedMs))) {
    BeginTrial(elapsedMs, most);
  }
  if (trying_ && elapsedMs - turnStart_ >= (turn_ == 0 ? StartTurnMs : TurnMs)) {
    ++turn_;
    turnStart_ = elapsedMs;
    // After a turn of each side, threads that got the walk no further than
    // one thread end the trial, its further turns would only cost; unless
    // the trials before found them ahead by enough to outweigh the turn.
    if (turn_ >= Turns || (turn_ == 3 && !ThreadsAhead(1.0))) Decide(elapsedMs);
  }
  // The threads' side takes as many as the cores allow just now.
  const bool threads = trying_ ? turn_ % 2 == 0 : pays_;
  current_ = threads ? most : 1;
  return current_;
}

}  // namespace vestrado
