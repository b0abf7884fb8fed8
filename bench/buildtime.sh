#!/usr/bin/env bash
# Times the builds of the README's two commands from nothing, as a new user
# gets them: the first start's (scripts/run.sh, without starting the
# program) and then the test command's (scripts/test.sh, without running
# the tests) in the same build folder, with ccache off. For each it prints
# the steps ninja ran, the wall time, the CPU time of everything the build
# ran (user + system, summed over the compilers; on a shared machine the
# figure that other work disturbs least), the sum of the ninja log's step
# times, and how long fewer steps ran than there were jobs (the build's
# tail, where the cores wait for its last steps, which it names); then the
# outputs built more than once across both (none when the test command
# reuses what the first start built), and the heaviest steps.
#   bench/buildtime.sh [SOURCE_DIR [BUILD_DIR]]
# SOURCE_DIR defaults to this checkout, BUILD_DIR to a new temporary folder
# (an existing one is emptied first). VESTRADO_JOBS sets the parallel jobs
# as for scripts/build.sh; BUILDTIME_JOBS="8 2" times one build from
# nothing for each number of jobs given, one after the other (BUILD_DIR
# then gets a folder for each), and ends with a table of them all;
# BUILDTIME_TOP the number of heaviest steps shown; BUILDTIME_TEST=0 times
# the first start alone.
set -euo pipefail
source_dir="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
root_build="${2:-$(mktemp -d /tmp/buildtime.XXXXXX)}"
rm -rf "$root_build"
mkdir -p "$root_build"
root_build="$(cd "$root_build" && pwd)"
stubs="$(mktemp -d /tmp/buildtime-stubs.XXXXXX)"
trap 'rm -rf "$stubs"' EXIT

# The program is not started and the tests are not run: only their builds
# are timed.
printf '#!/bin/sh\nexit 0\n' > "$stubs/ctest"
chmod +x "$stubs/ctest"
export CCACHE_DISABLE=1
summary="$root_build/summary"
: > "$summary"

# The ninja log's lines of the steps on standard input, one line a step:
# the outputs of one command share its start, end and command hash.
steps() {
  grep -v '^#' | awk '!seen[$1 " " $2 " " $5]++'
}

# The ninja log's steps on standard input ($1 jobs): how long fewer steps
# ran than there were jobs, and the steps that ran alone at the end (after
# the last moment at which two ran), with their times.
tail_of() {
  steps | awk '{ print $1, 1, $4; print $2, -1, $4 }' | sort -n -k1,1 -k2,2n |
    awk -v jobs="$1" '
      { if (NR > 1 && active < jobs) under += $1 - last
        if (active >= 2) lastbusy = $1
        active += $2; last = $1
        if ($2 > 0) { begin[$3] = $1 } else { finish[$3] = $1 } }
      END {
        printf "fewer steps than jobs for %.0f s; alone at the end:", under / 1000
        for (o in finish) if (finish[o] > lastbusy) {
          from = begin[o] > lastbusy ? begin[o] : lastbusy
          printf " %s %.1f s", o, (finish[o] - from) / 1000
        }
        print ""
      }'
}

# Builds the two commands from nothing with $1 jobs in the folder $2 and
# prints their figures.
measure() {
  local jobs="$1" build="$2"
  local log="$build/.ninja_log"
  mkdir -p "$build"
  echo "source $source_dir ($(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo '?')), build $build," \
       "jobs $jobs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

  # Runs one command's build and prints its figures; $1 names it.
  phase() {
    local name="$1" out="$build/${1// /-}.out" first=0 times figures
    shift
    [ -f "$log" ] && first="$(wc -l < "$log")"
    TIMEFORMAT='%R %U %S'
    times="$( { time env VESTRADO_JOBS="$jobs" VESTRADO_BUILD_DIR="$build" "$@" >"$out" 2>&1; } 2>&1 )" || {
      echo "buildtime.sh: the $name build failed:" >&2
      tail -40 "$out" >&2
      exit 1
    }
    read -r wall user sys <<< "$times"
    figures="$(tail -n +"$((first + 1))" "$log" | steps |
      awk -v wall="$wall" -v cpu="$user" -v sys="$sys" '
        { sum += $2 - $1; steps++ }
        END { printf "%d steps, wall %.0f s, CPU %.0f s (user %.0f, system %.0f), ninja log sum %.0f s",
                     steps, wall, cpu + sys, cpu, sys, sum / 1000 }')"
    figures="$figures, $(grep -c 'warning:' "$out" || true) warnings"
    echo "$name: $figures"
    echo "  $(tail -n +"$((first + 1))" "$log" | tail_of "$jobs")"
    echo "$jobs jobs, $name: $figures" >> "$summary"
  }

  phase "first start" bash "$source_dir/scripts/build.sh" vestrado
  # test.sh with ctest replaced: its own build, as it runs it.
  if [ "${BUILDTIME_TEST:-1}" != 0 ]; then
    phase "test command" env PATH="$stubs:$PATH" bash "$source_dir/scripts/test.sh"
  fi

  local objects twice
  objects="$(grep -v '^#' "$log" | awk '{print $4}' | grep -c '\.o$' || true)"
  twice="$(grep -v '^#' "$log" | awk '{print $4}' | sort | uniq -d)"
  echo "objects built: $objects; outputs built more than once: $(printf '%s' "$twice" | grep -c . || true)"
  if [ -n "$twice" ]; then printf '  %s\n' $twice | head -20; fi
  echo "heaviest steps (ninja log, seconds):"
  steps < "$log" | awk '{printf "%8.1f %s\n", ($2 - $1) / 1000, $4}' |
    sort -rn | head -"${BUILDTIME_TOP:-15}"
}

if [ -n "${BUILDTIME_JOBS:-}" ]; then
  for jobs in $BUILDTIME_JOBS; do
    measure "$jobs" "$root_build/jobs-$jobs"
    echo
  done
  echo "all runs:"
  sed 's/^/  /' "$summary"
else
  measure "${VESTRADO_JOBS:-$(nproc)}" "$root_build"
fi
