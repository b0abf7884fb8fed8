#include "core/generation/SearchThreads.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace vestrado {

int FreeCoreThreads(double freeCores) {
  // A core counts when the run would have most of it: a thread on a core
  // shared with a busy task costs the search more than it brings.
  return std::clamp(static_cast<int>(std::floor(freeCores + 0.25)), 1, MaxSearchThreads);
}

int KeptCoreThreads(double freeCores, int given) {
  const int fresh = FreeCoreThreads(freeCores);
  return fresh < given && freeCores >= static_cast<double>(given) - 0.5 ? std::clamp(given, 1, MaxSearchThreads)
                                                                         : fresh;
}

void SearchThreadChoice::Restart() {
  const std::optional<double> assumed = assumed_;
  *this = SearchThreadChoice{};
  assumed_ = assumed;
}

int SearchThreadChoice::Threads(int setting, std::int64_t elapsedMs, std::uint64_t progress) {
  // The time since the last call went by with the threads given then.
  if (given_ > 1 && elapsedMs > givenAt_) threadedMs_ += elapsedMs - givenAt_;
  givenAt_ = elapsedMs;
  given_ = setting > 0 ? setting : Default(elapsedMs, progress);
  most_ = std::max(most_, given_);
  return given_;
}

int SearchThreadChoice::Default(std::int64_t elapsedMs, std::uint64_t progress) {
  if (!sampled_ || elapsedMs - sampledAt_ >= SampleMs || elapsedMs < sampledAt_) {
    sampled_ = true;
    sampledAt_ = elapsedMs;
    const std::optional<CoreSample> now = assumed_ ? std::nullopt : ReadCoreSample();
    std::optional<double> free;
    if (assumed_) {
      free = assumed_;
    } else if (now && last_) {
      free = FreeCores(*last_, *now);
    } else if (!now) {
      // Where the system tells nothing of its cores: as many as it has.
      free = static_cast<double>(std::max(static_cast<int>(std::thread::hardware_concurrency()), 1));
    }
    last_ = now;
    if (free) {
      samples_[static_cast<std::size_t>(next_)] = *free;
      next_ = (next_ + 1) % static_cast<int>(samples_.size());
      sampleCount_ = std::min(sampleCount_ + 1, static_cast<int>(samples_.size()));
      double sum = 0;
      for (int k = 0; k < sampleCount_; ++k) sum += samples_[static_cast<std::size_t>(k)];
      threads_ = KeptCoreThreads(sum / sampleCount_, threads_);
    }
  }
  return trial_.Threads(threads_, elapsedMs, progress);
}

}  // namespace vestrado
