#!/usr/bin/env bash
# Times the builds of the README's two commands from nothing, as a new user
# gets them: the first start's (scripts/run.sh, without starting the
# program) and then the test command's (scripts/test.sh, without running
# the tests) in the same build folder, with ccache off. For each it prints
# the steps ninja ran, the wall time, the CPU time of everything the build
# ran (user + system, summed over the compilers; on a shared machine the
# figure that other work disturbs least) and the sum of the ninja log's
# step times; then the outputs built more than once across both (none when
# the test command reuses what the first start built), and the heaviest
# steps.
#   bench/buildtime.sh [SOURCE_DIR [BUILD_DIR]]
# SOURCE_DIR defaults to this checkout, BUILD_DIR to a new temporary folder
# (an existing one is emptied first). VESTRADO_JOBS sets the parallel jobs
# as for scripts/build.sh; BUILDTIME_TOP the number of heaviest steps shown;
# BUILDTIME_TEST=0 times the first start alone.
set -euo pipefail
source_dir="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
build="${2:-$(mktemp -d /tmp/buildtime.XXXXXX)}"
rm -rf "$build"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
stubs="$(mktemp -d /tmp/buildtime-stubs.XXXXXX)"
trap 'rm -rf "$stubs"' EXIT

# The program is not started and the tests are not run: only their builds
# are timed.
printf '#!/bin/sh\nexit 0\n' > "$stubs/ctest"
chmod +x "$stubs/ctest"
export CCACHE_DISABLE=1 VESTRADO_BUILD_DIR="$build"
log="$build/.ninja_log"

# The ninja log's lines of the steps on standard input, one line a step:
# the outputs of one command share its start, end and command hash.
steps() {
  grep -v '^#' | awk '!seen[$1 " " $2 " " $5]++'
}

# Runs one command's build and prints its figures; $1 names it.
phase() {
  local name="$1" out="$build/${1// /-}.out" first=0 times
  shift
  [ -f "$log" ] && first="$(wc -l < "$log")"
  TIMEFORMAT='%R %U %S'
  times="$( { time "$@" >"$out" 2>&1; } 2>&1 )" || {
    echo "buildtime.sh: the $name build failed:" >&2
    tail -40 "$out" >&2
    exit 1
  }
  read -r wall user sys <<< "$times"
  tail -n +"$((first + 1))" "$log" | steps |
    awk -v name="$name" -v wall="$wall" -v cpu="$user" -v sys="$sys" '
      { sum += $2 - $1; steps++ }
      END { printf "%s: %d steps, wall %.0f s, CPU %.0f s (user %.0f, system %.0f), ninja log sum %.0f s",
                   name, steps, wall, cpu + sys, cpu, sys, sum / 1000 }'
  echo ", $(grep -c 'warning:' "$out" || true) warnings"
}

echo "source $source_dir ($(git -C "$source_dir" rev-parse --short HEAD 2>/dev/null || echo '?')), build $build," \
     "jobs ${VESTRADO_JOBS:-$(nproc)}, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
phase "first start" bash "$source_dir/scripts/build.sh" vestrado
# test.sh with ctest replaced: its own build, as it runs it.
if [ "${BUILDTIME_TEST:-1}" != 0 ]; then
  phase "test command" env PATH="$stubs:$PATH" bash "$source_dir/scripts/test.sh"
fi

objects="$(grep -v '^#' "$log" | awk '{print $4}' | grep -c '\.o$' || true)"
twice="$(grep -v '^#' "$log" | awk '{print $4}' | sort | uniq -d)"
echo "objects built: $objects; outputs built more than once: $(printf '%s' "$twice" | grep -c . || true)"
if [ -n "$twice" ]; then printf '  %s\n' $twice | head -20; fi
echo "heaviest steps (ninja log, seconds):"
steps < "$log" | awk '{printf "%8.1f %s\n", ($2 - $1) / 1000, $4}' |
  sort -rn | head -"${BUILDTIME_TOP:-15}"
