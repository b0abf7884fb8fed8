#pragma once
// Time as the generator sees it: an injectable clock, so that tests can step
// time by hand, and the stopwatches of the generation window (the total time
// since the window opened and the time of the ring being placed).

#include <cstdint>

namespace vestrado {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed origin; never decreases.
  virtual std::int64_t Milliseconds() const = 0;
};

// The monotonic clock of the system.
class SteadyClock final : public Clock {
 public:
  std::int64_t Milliseconds() const override;
};

// A clock that moves only when told to; it counts how often it was read.
class FakeClock final : public Clock {
 public:
  std::int64_t Milliseconds() const override {
    ++reads_;
    return now_;
  }
  void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
  void Set(std::int64_t milliseconds) { now_ = milliseconds; }
  int Reads() const { return reads_; }

 private:
  std::int64_t now_ = 0;
  mutable int reads_ = 0;
};

// A stopwatch over a clock. Start restarts it from zero; Stop freezes the
// elapsed time until the next Start.
class Stopwatch {
 public:
  explicit Stopwatch(const Clock& clock) : clock_(&clock) {}

  void Start();
  void Stop();
  bool Running() const { return running_; }
  std::int64_t ElapsedMilliseconds() const;
  std::int64_t ElapsedSeconds() const { return ElapsedMilliseconds() / 1000; }

 private:
  const Clock* clock_;
  bool running_ = false;
  std::int64_t started_ = 0;
  std::int64_t frozen_ = 0;
};

}  // namespace vestrado
