/*
 * Reads the system's monotonic clock in milliseconds and runs a stopwatch over any Clock: Start
 * takes a reading, and Stop freezes the time elapsed since then.
 */
#include "core/generation/Clock.h"

#include <chrono>

namespace vestrado {

std::int64_t SteadyClock::Milliseconds() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void Stopwatch::Start() {
  started_ = clock_->Milliseconds();
  frozen_ = 0;
  running_ = true;
}

void Stopwatch::Stop() {
  // A second Stop keeps the time frozen by the first.
  if (!running_) return;
  frozen_ = clock_->Milliseconds() - started_;
  running_ = false;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  return running_ ? clock_->Milliseconds() - started_ : frozen_;
}

}  // namespace vestrado
