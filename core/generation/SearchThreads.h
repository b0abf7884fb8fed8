#pragma once
// How many threads the search runs on. A setting above zero is taken as it
// is; the default follows the cores that are free for the run: those the
// process may run on (a `taskset` limit counts), less the share of them that
// the machine's other running tasks take. On a busy machine a thread more
// than there are free cores only takes turns with the others, and the
// search's threads wait on each other.

#include <array>
#include <cstdint>
#include <optional>

#include "core/generation/ThreadTrial.h"

namespace vestrado {

// Each further thread keeps its own copy of the school: eight keep the
// memory of a large school under twice what one thread takes.
constexpr int MaxSearchThreads = 8;

struct CoreLoad {
  int allowed = 1;  // the cores the process may run on
  int online = 1;   // the cores of the machine
  int running = 1;  // the tasks that run or wait for a core just now, the machine over
};

// The machine's load as the system tells it; nothing where it does not.
std::optional<CoreLoad> ReadCoreLoad();

// The threads the default gives for the load, own of the running tasks
// being the run's own: 1 to MaxSearchThreads.
int FreeCoreThreads(const CoreLoad& load, int own);

// The default as a run follows it: the load is read every SampleMs
// milliseconds, and the cores free for the run are the mean of the last few
// readings (tasks that run for a moment, such as a compiler's, come and go).
// The run takes them only while they pay (see ThreadTrial).
class SearchThreadChoice {
 public:
  static constexpr std::int64_t SampleMs = 250;

  // The threads to use now (elapsedMs: the run's clock; own: the run's
  // tasks that run just now, this one included; progress: the random
  // numbers the run has drawn).
  int Threads(int setting, std::int64_t elapsedMs, int own, std::uint64_t progress);
  // The most threads given so far.
  int Most() const { return most_; }
  // The milliseconds run with more than one thread so far.
  std::int64_t ThreadedMs() const { return threadedMs_; }

 private:
  int Default(std::int64_t elapsedMs, int own, std::uint64_t progress);

  std::int64_t sampledAt_ = 0;
  bool sampled_ = false;
  std::array<int, 4> samples_{};
  int sampleCount_ = 0;
  int next_ = 0;
  int threads_ = 1;
  int most_ = 1;
  ThreadTrial trial_;
  // The threads last given, and when.
  int given_ = 1;
  std::int64_t givenAt_ = 0;
  std::int64_t threadedMs_ = 0;
};

}  // namespace vestrado
