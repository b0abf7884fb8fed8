#include "core/generation/ThreadTrial.h"

#include <algorithm>

namespace vestrado {

const std::int64_t ThreadTrial::TurnMs = 100;
const int ThreadTrial::Turns = 7;
const std::int64_t ThreadTrial::FirstHoldMs = 4000;
const std::int64_t ThreadTrial::LongestHoldMs = 60000;
const double ThreadTrial::Margin = 1.10;

void ThreadTrial::BeginTrial(std::int64_t now) {
  trying_ = true;
  turn_ = 0;
  turnStart_ = now;
  ms_[0] = ms_[1] = 0;
  progress_[0] = progress_[1] = 0;
}

void ThreadTrial::Decide(std::int64_t now) {
  trying_ = false;
  // Rates compared without a division: progress per millisecond of each side.
  const bool pays = ms_[0] > 0 && ms_[1] > 0 &&
                    static_cast<double>(progress_[1]) * static_cast<double>(ms_[0]) >
                        Margin * static_cast<double>(progress_[0]) * static_cast<double>(ms_[1]);
  hold_ = answered_ && pays == pays_ ? std::min(2 * hold_, LongestHoldMs) : FirstHoldMs;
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
  if (trying_ && turn_ > 0) {
    const int side = current_ > 1 ? 1 : 0;
    ms_[side] += ms;
    progress_[side] += moved;
  }
  if (most <= 1) {
    // Nothing to try: a trial starts afresh once the cores allow threads.
    trying_ = false;
    answered_ = false;
    current_ = 1;
    return current_;
  }
  if (!trying_ && (!answered_ || elapsedMs >= holdUntil_)) BeginTrial(elapsedMs);
  if (trying_ && elapsedMs - turnStart_ >= TurnMs) {
    ++turn_;
    turnStart_ = elapsedMs;
    if (turn_ >= Turns) Decide(elapsedMs);
  }
  // The threads' side takes as many as the cores allow just now.
  const bool threads = trying_ ? turn_ % 2 == 0 : pays_;
  current_ = threads ? most : 1;
  return current_;
}

}  // namespace vestrado
