#pragma once
// How many threads the search runs on. A setting above zero is taken as it
// is; the default follows the cores that are free for the run (see
// FreeCores.h): on a busy core a thread more only takes turns with the
// others, and the search's threads wait on each other.

#include <array>
#include <cstdint>
#include <optional>

#include "core/generation/FreeCores.h"
#include "core/generation/ThreadTrial.h"

namespace vestrado {

// Each further thread keeps its own copy of the school: eight keep the
// memory of a large school under twice what one thread takes.
constexpr int MaxSearchThreads = 8;

// The threads the default gives for the cores found free: 1 to
// MaxSearchThreads.
int FreeCoreThreads(double freeCores);
// The same for a run that has `given` threads now: it takes more as soon as
// FreeCoreThreads gives more, and fewer only once it would have less than
// half of its last core. (The readings of idle cores swing by some tenths
// of a core from one second to the next; each other count of threads
// starts the workers anew and makes the trials begin again.)
int KeptCoreThreads(double freeCores, int given);

// The default as a run follows it: the run's cores are read every SampleMs
// milliseconds, and the cores free for the run are the mean of the last few
// readings (tasks that run for a moment, such as a compiler's, come and go).
// The run takes them only while they pay (see ThreadTrial).
class SearchThreadChoice {
 public:
  static constexpr std::int64_t SampleMs = 250;

  // The threads to use now (elapsedMs: the run's clock; progress: the
  // random numbers the run has drawn).
  int Threads(int setting, std::int64_t elapsedMs, std::uint64_t progress);
  // A new run: the cores are read and the threads tried again.
  void Restart();
  // For tests: the cores taken as free in place of the system's readings,
  // kept from run to run (a run that tries its threads whatever the load).
  void AssumeFreeCores(double cores) { assumed_ = cores; }
  // The most threads given so far.
  int Most() const { return most_; }
  // The milliseconds run with more than one thread so far.
  std::int64_t ThreadedMs() const { return threadedMs_; }
  // What the threads cost the default beyond one thread's pace, as its
  // trials measured it (see ThreadTrial::CostMs).
  double TrialCostMs() const { return trial_.CostMs(); }

 private:
  int Default(std::int64_t elapsedMs, std::uint64_t progress);

  std::int64_t sampledAt_ = 0;
  bool sampled_ = false;
  std::optional<CoreSample> last_;
  std::optional<double> assumed_;
  std::array<double, 4> samples_{};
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
