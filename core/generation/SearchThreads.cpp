#include "core/generation/SearchThreads.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

namespace vestrado {

std::optional<CoreLoad> ReadCoreLoad() {
#if defined(__linux__)
  CoreLoad load;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return std::nullopt;
  load.allowed = std::max(CPU_COUNT(&set), 1);
  load.online = std::max(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), load.allowed);
  // The fourth field: running and waiting tasks, then all of them ("3/412").
  std::FILE* file = std::fopen("/proc/loadavg", "r");
  if (file == nullptr) return std::nullopt;
  double one = 0;
  double five = 0;
  double fifteen = 0;
  int running = 0;
  int all = 0;
  const int read = std::fscanf(file, "%lf %lf %lf %d/%d", &one, &five, &fifteen, &running, &all);
  std::fclose(file);
  if (read != 5 || running < 0) return std::nullopt;
  load.running = running;
  return load;
#else
  return std::nullopt;
#endif
}

int FreeCoreThreads(const CoreLoad& load, int own) {
  const int allowed = std::max(load.allowed, 1);
  const int online = std::max(load.online, allowed);
  const int others = std::max(load.running - std::max(own, 0), 0);
  // The other tasks are taken to spread over the machine's cores: the
  // process's cores carry their share, rounded up.
  const int theirs = (others * allowed + online - 1) / online;
  return std::clamp(allowed - theirs, 1, MaxSearchThreads);
}

int SearchThreadChoice::Threads(int setting, std::int64_t elapsedMs, int own, std::uint64_t progress) {
  // The time since the last call went by with the threads given then.
  if (given_ > 1 && elapsedMs > givenAt_) threadedMs_ += elapsedMs - givenAt_;
  givenAt_ = elapsedMs;
  given_ = setting > 0 ? setting : Default(elapsedMs, own, progress);
  most_ = std::max(most_, given_);
  return given_;
}

int SearchThreadChoice::Default(std::int64_t elapsedMs, int own, std::uint64_t progress) {
  if (!sampled_ || elapsedMs - sampledAt_ >= SampleMs || elapsedMs < sampledAt_) {
    sampled_ = true;
    sampledAt_ = elapsedMs;
    int free = 0;
    if (const std::optional<CoreLoad> load = ReadCoreLoad()) {
      free = FreeCoreThreads(*load, own);
    } else {
      free = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxSearchThreads);
    }
    samples_[static_cast<std::size_t>(next_)] = free;
    next_ = (next_ + 1) % static_cast<int>(samples_.size());
    sampleCount_ = std::min(sampleCount_ + 1, static_cast<int>(samples_.size()));
    int sum = 0;
    for (int k = 0; k < sampleCount_; ++k) sum += samples_[static_cast<std::size_t>(k)];
    // Rounded down: a thread too many costs more than one too few.
    threads_ = std::clamp(sum / sampleCount_, 1, MaxSearchThreads);
  }
  return trial_.Threads(threads_, elapsedMs, progress);
}

}  // namespace vestrado
