#!/usr/bin/env bash
# Whether the search's threads pay, idle and on a busy machine: runs genbench
# (seed 1, simple search) on each school at each power with each thread
# setting in turn (the default, --threads 1, 2, 8), bound to each set of
# cores with `taskset`, beside a number of busy processes (each
# `yes > /dev/null`, bound to the same cores), and prints a row per case:
# the median time of each setting, the default's time over one thread's,
# the most threads the default took with the share of its run that went on
# more than one ("2:3%"), and whether every solution file of the case is
# byte for byte that of its first one-thread run.
#   bash bench/busybench.sh SCHOOL.DAT... [BUILD_DIR]
# $BUSY_POWERS: the powers (default "4 6"); $BUSY_THREADS: the settings
# besides the default (default "1 2 8"; 1 is always run, it is the
# reference); $BUSY_CORES: the core sets, "free" for none (default "free");
# $BUSY_LOADS: the counts of busy processes (default "0 2"); $BUSY_REPEAT:
# runs of each setting, alternating (default 3); $BUSY_TIME_LIMIT: seconds
# after which a run stops (genbench's --time-limit; none by default): a
# case with a stopped run shows "stopped" for its files, which depend on
# where the clock stopped the run, and its times are those of the stop.
# The busy processes are
# this script's alone: they are ended by their own ids when it ends. Exit
# status 1 when a pair of solution files differs or a run fails.
#
#   BUSY_CORES="6,7" BUSY_LOADS="0 1" bash bench/busybench.sh ../shared/schools/*.DAT
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
schools=()
build="${VESTRADO_BUILD_DIR:-$root/build}"
for arg in "$@"; do
  if [[ -d "$arg" ]]; then build="$arg"; else schools+=("$arg"); fi
done
genbench="$build/bench/genbench"
if [[ ${#schools[@]} -eq 0 || ! -x "$genbench" ]]; then
  echo "usage: bash bench/busybench.sh SCHOOL.DAT... [BUILD_DIR] (no genbench at $genbench?)" >&2
  exit 2
fi
powers="${BUSY_POWERS:-4 6}"
read -r -a others <<< "0 $(tr ' ' '\n' <<< "${BUSY_THREADS:-1 2 8}" | grep -vx '1' | tr '\n' ' ')"
settings=(1 "${others[@]}")
cores="${BUSY_CORES:-free}"
loads="${BUSY_LOADS:-0 2}"
repeat="${BUSY_REPEAT:-3}"
work="$(mktemp -d)"
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2> /dev/null; done
  busy=()
}
trap 'stop_busy; rm -rf "$work"' EXIT

field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<< "$2"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
name() { case "$1" in 0) echo default ;; *) echo "t$1" ;; esac; }

status=0
printf '%-34s %-2s %-6s %-4s' school p cores busy
for s in "${settings[@]}"; do printf ' %8s' "$(name "$s")"; done
printf ' %6s %8s %s\n' ratio threads identical
for set in $cores; do
  bind=()
  [[ "$set" != free ]] && bind=(taskset -c "$set")
  for load in $loads; do
    stop_busy
    for ((b = 0; b < load; ++b)); do
      "${bind[@]}" yes > /dev/null &
      busy+=("$!")
    done
    sleep 1
    for data in "${schools[@]}"; do
      for power in $powers; do
        declare -A times=()
        shares=()
        identical=yes
        stopped=no
        reference=""
        for ((r = 0; r < repeat; ++r)); do
          # One thread first, whose first run is the reference; then the others.
          for s in 1 "${others[@]}"; do
            options=(--seed 1 --power "$power")
            [[ -n "${BUSY_TIME_LIMIT:-}" ]] && options+=(--time-limit "$BUSY_TIME_LIMIT")
            [[ "$s" != 0 ]] && options+=(--threads "$s")
            out="$work/run"
            if ! line="$("${bind[@]}" "$genbench" "${options[@]}" "$data" "$out.R01" 2> "$out.err" | tail -n 1)" ||
              [[ -z "$(field seconds "$line")" ]]; then
              echo "busybench: genbench failed ($data p$power, cores $set, $load busy, $(name "$s"))" >&2
              tail -n 3 "$out.err" >&2
              status=1
              continue
            fi
            times[$s]+="$(field seconds "$line") "
            if [[ "$s" == 0 ]]; then
              # The most threads the default took, and its share of the run on more than one.
              shares+=("$(field threads "$line"):$(awk -v ms="$(field threaded_ms "$line")" \
                -v s="$(field seconds "$line")" 'BEGIN { if (s > 0) printf "%d%%", ms / (10 * s); else print "-" }')")
            fi
            [[ "$line" == *'"stopped":true'* ]] && stopped=yes
            if [[ -z "$reference" ]]; then
              reference="$work/reference"
              cp "$out.R01" "$reference.R01"
              cp "$out.T01" "$reference.T01"
            fi
            for ext in R01 T01; do
              cmp -s "$reference.$ext" "$out.$ext" || identical=NO
            done
          done
        done
        if [[ "$stopped" == yes ]]; then
          identical=stopped
        elif [[ "$identical" != yes ]]; then
          status=1
        fi
        printf '%-34s %-2s %-6s %-4s' "$(basename "$data" .DAT)" "$power" "$set" "$load"
        declare -A medians=()
        for s in "${settings[@]}"; do
          # shellcheck disable=SC2086
          medians[$s]="$(median ${times[$s]:-})"
          printf ' %8s' "${medians[$s]:--}"
        done
        ratio="$(awk -v a="${medians[0]:-}" -v b="${medians[1]:-}" \
          'BEGIN { if (b > 0 && a > 0) printf "%.2f", a / b; else print "-" }')"
        printf ' %6s %8s %s\n' "$ratio" "$(IFS=/; echo "${shares[*]:-}")" "$identical"
        unset times medians
      done
    done
  done
done
exit "$status"
