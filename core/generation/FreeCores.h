#pragma once
// The cores free for a run, as the system tells it: what the cores the
// process may run on (a `taskset` limit counts) left idle between two
// readings, together with what the run itself took of them, and never more
// than the processor quota of the process's control group allows. Tasks
// bound to other cores do not count against the run; tasks on its own
// cores do, whether they run or wait.

#include <cstdint>
#include <optional>
#include <string>

namespace vestrado {

// One reading of the run's cores.
struct CoreSample {
  int allowed = 1;             // the cores the process may run on
  double quota = 0;            // the cores the control group's quota allows (0: no quota)
  std::uint64_t idleTicks = 0; // idle time of those cores, summed
  std::uint64_t allTicks = 0;  // all their time, summed, in the same unit
  std::int64_t ownNs = 0;      // the processor time of the process, every thread
  std::int64_t wallNs = 0;     // a steady clock
};

// Reads the run's cores now; nothing where the system does not tell.
std::optional<CoreSample> ReadCoreSample();

// The cores free for the run from one reading to the next (a fraction:
// 1.4 cores). Nothing when the readings cannot tell (no time between them,
// or not the same cores).
std::optional<double> FreeCores(const CoreSample& before, const CoreSample& after);

// The cores that a control group's quota allows, read from the lines of
// /proc/self/cgroup (`cgroups`) with the control groups' folder at `root`
// (/sys/fs/cgroup); the tightest of the group and those above it, 0 for no
// quota. Both forms: cpu.max and cpu.cfs_quota_us with cpu.cfs_period_us.
double QuotaCores(const std::string& cgroups, const std::string& root);

}  // namespace vestrado
