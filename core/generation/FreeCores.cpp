/*
 * Measures how many processor cores a run can use. ReadCoreSample takes one snapshot: the cores in
 * the affinity mask, their idle and total ticks from /proc/stat, the process's own processor time,
 * a monotonic time and the tightest control-group quota from QuotaCores. FreeCores compares an
 * earlier snapshot with a later one. It adds the idle share of the allowed cores to the process's
 * own use, then caps the sum by the core count and the quota.
 */
#include "core/generation/FreeCores.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <vector>

#include "core/base/AtomicFile.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace vestrado {

namespace {

// The first number of a small file, or nothing ("max" is nothing).
std::optional<double> FirstNumber(const std::filesystem::path& path, double* second = nullptr) {
  std::string text;
  if (!ReadWholeFile(path, text)) return std::nullopt;
  std::istringstream in(text);
  std::string first;
  double value = 0;
  in >> first;
  char* end = nullptr;
  // Only the first word must parse as a whole number. "max 100000" gives nothing, since strtod
  // stops at once on "max"; "50000 100000" gives 50000, and 100000 when a second value is asked
  // for.
  value = std::strtod(first.c_str(), &end);
  if (first.empty() || end == first.c_str() || *end != '\0') return std::nullopt;
  // A missing second word leaves *second at 0, which FolderQuota then reads as no quota.
  if (second != nullptr && !(in >> *second)) *second = 0;
  return value;
}

// The cores one folder's quota allows (0: none there).
double FolderQuota(const std::filesystem::path& folder, bool unified) {
  double period = 0;
  std::optional<double> quota;
  if (unified) {
    quota = FirstNumber(folder / "cpu.max", &period);
  } else {
    quota = FirstNumber(folder / "cpu.cfs_quota_us");
    if (const std::optional<double> p = FirstNumber(folder / "cpu.cfs_period_us")) period = *p;
  }
  // Both the quota and the period must be positive. For example, 150000 over 100000 gives 1.5
  // cores, while "max", -1 or a missing file give 0.
  if (!quota || *quota <= 0 || period <= 0) return 0;
  return *quota / period;
}

// The clock's seconds and nanoseconds are folded into one signed 64-bit nanosecond count.
std::int64_t ClockNs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

double QuotaCores(const std::string& cgroups, const std::string& root) {
  // 0 means no quota found yet. take keeps the smallest positive value, so a parent group's
  // tighter limit wins over its child's.
  double tightest = 0;
  const auto take = [&](double cores) {
    if (cores > 0 && (tightest == 0 || cores < tightest)) tightest = cores;
  };
  std::istringstream lines(cgroups);
  std::string line;
  while (std::getline(lines, line)) {
    // "0::/path" for the unified hierarchy, "4:cpu,cpuacct:/path" for the old one.
    const std::size_t a = line.find(':');
    // A line needs two colons or it is skipped. For example, "4:cpu,cpuacct:/a/b" gives
    // controllers "cpu,cpuacct" and path "/a/b".
    const std::size_t b = a == std::string::npos ? a : line.find(':', a + 1);
    if (b == std::string::npos) continue;
    const std::string controllers = line.substr(a + 1, b - a - 1);
    const bool unified = controllers.empty();
    bool cpu = unified;
    std::istringstream names(controllers);
    // An old-hierarchy line counts only when one of its comma-separated controllers is exactly
    // "cpu".
    for (std::string name; std::getline(names, name, ',');) cpu = cpu || name == "cpu";
    if (!cpu) continue;
    // Old-hierarchy controllers are mounted in a folder named after the whole list, such as
    // root/cpu,cpuacct.
    const std::filesystem::path mount =
        unified ? std::filesystem::path(root) : std::filesystem::path(root) / controllers;
    // The group's folder and every one above it, up to the mount (inside a
    // container the group may be the mount itself).
    std::filesystem::path group = std::filesystem::path(line.substr(b + 1)).relative_path();
    // The walk also reads the mount folder once group is empty, so "/a/b" reads a/b, then a, then
    // the mount itself.
    for (;;) {
      take(FolderQuota(mount / group, unified));
      if (group.empty()) break;
      group = group.parent_path();
    }
    // The old hierarchy may mount the cpu controller on its own.
    if (!unified && controllers != "cpu") {
      // The same walk up is repeated under root/cpu, for a cpu controller mounted on its own.
      group = std::filesystem::path(line.substr(b + 1)).relative_path();
      for (;;) {
        take(FolderQuota(std::filesystem::path(root) / "cpu" / group, false));
        if (group.empty()) break;
        group = group.parent_path();
      }
    }
  }
  return tightest;
}

std::optional<CoreSample> ReadCoreSample() {
#if defined(__linux__)
  CoreSample sample;
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask sets allowed, never below 1. A failure here gives no sample at all.
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return std::nullopt;
  sample.allowed = std::max(CPU_COUNT(&set), 1);
  std::FILE* file = std::fopen("/proc/stat", "r");
  if (file == nullptr) return std::nullopt;
  // The lines "cpuN user nice system idle iowait irq softirq steal ..." come
  // first; the machine's line "cpu ..." before them is left out.
  char buffer[512];
  int cores = 0;
  while (std::fgets(buffer, sizeof(buffer), file) != nullptr) {
    // The first line that does not start with "cpu" ends the reading, since the per-core lines
    // come first.
    if (std::strncmp(buffer, "cpu", 3) != 0) break;
    if (buffer[3] < '0' || buffer[3] > '9') continue;  // the machine's line
    int cpu = -1;
    unsigned long long t[8] = {};
    // A line with fewer than five fields, or a core outside the affinity mask, is skipped. Fields
    // that are missing later in the line stay 0.
    if (std::sscanf(buffer, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &t[0], &t[1], &t[2], &t[3],
                    &t[4], &t[5], &t[6], &t[7]) < 5 ||
        cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &set)) {
      continue;
    }
    ++cores;
    // Idle counts idle plus iowait, so a core waiting on I/O counts as free; all sums the eight
    // fields read.
    sample.idleTicks += t[3] + t[4];
    for (const unsigned long long v : t) sample.allTicks += v;
  }
  std::fclose(file);
  // No matching core line means there is no usable reading.
  if (cores == 0) return std::nullopt;
  sample.ownNs = ClockNs(CLOCK_PROCESS_CPUTIME_ID);
  sample.wallNs = ClockNs(CLOCK_MONOTONIC);
  std::string cgroups;
  // Without a readable cgroup file, quota stays 0, meaning no quota.
  if (ReadWholeFile("/proc/self/cgroup", cgroups)) sample.quota = QuotaCores(cgroups, "/sys/fs/cgroup");
  return sample;
#else
  return std::nullopt;
#endif
}

std::optional<double> FreeCores(const CoreSample& before, const CoreSample& after) {
  // Readings from different affinity sets, or with no ticks or time between them, or with counters
  // that went back, tell nothing.
  if (after.allowed != before.allowed || after.allTicks <= before.allTicks || after.wallNs <= before.wallNs ||
      after.idleTicks < before.idleTicks || after.ownNs < before.ownNs) {
    return std::nullopt;
  }
  const double cores = after.allowed;
  const double idle = cores * static_cast<double>(after.idleTicks - before.idleTicks) /
                      static_cast<double>(after.allTicks - before.allTicks);
  const double own =
      static_cast<double>(after.ownNs - before.ownNs) / static_cast<double>(after.wallNs - before.wallNs);
  // For example, 4 cores with 30 of 100 ticks idle give 1.2; adding 0.8 of the process's own use
  // gives 2.0. A quota of 1.5 then lowers it to 1.5.
  double free = std::min(idle + own, cores);
  if (after.quota > 0) free = std::min(free, after.quota);
  return free;
}

}  // namespace vestrado
