#!/usr/bin/env bash
# The search on a busy machine: runs genbench (seed 1, simple search) at
# --threads 1 and at the default, one right after the other, beside a number
# of busy processes (each `yes > /dev/null`), and the same bound to one and
# to two cores with `taskset`; prints per case the median time of each and
# the ratio default / one thread, the most threads the default took with the
# share of its run that went on more than one ("8:40%"), and whether the
# solution files of every run are byte for byte those of the first
# one-thread run.
#   bash bench/busybench.sh SCHOOL.DAT [BUILD_DIR]
# $BUSY_LOADS: the counts of busy processes (default "0 4 8 16");
# $BUSY_POWER: the search's power (default 6); $BUSY_REPEAT: runs of each
# (default 3); $BUSY_CASES narrows the cases (default "free cpu0 cpu01";
# cpu0123 binds to four cores).
# The busy processes are those of this script alone: they are ended by their
# own ids when it ends. Exit status 1 when a pair of solution files differs.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 ]]; then
  echo "usage: bash bench/busybench.sh SCHOOL.DAT [BUILD_DIR]" >&2
  exit 2
fi
data="$1"
genbench="${2:-${VESTRADO_BUILD_DIR:-$root/build}}/bench/genbench"
if [[ ! -x "$genbench" || ! -f "$data" ]]; then
  echo "busybench: no genbench at $genbench or no school at $data" >&2
  exit 2
fi
loads="${BUSY_LOADS:-0 4 8 16}"
power="${BUSY_POWER:-6}"
repeat="${BUSY_REPEAT:-3}"
cases="${BUSY_CASES:-free cpu0 cpu01}"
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

status=0
reference=""
printf '%-6s %-5s %9s %9s %7s %8s %s\n' case busy one_s default_s ratio threads identical
for load in $loads; do
  stop_busy
  for ((b = 0; b < load; ++b)); do
    yes > /dev/null &
    busy+=("$!")
  done
  sleep 1
  for c in $cases; do
    bind=()
    case "$c" in
      cpu0) bind=(taskset -c 0) ;;
      cpu01) bind=(taskset -c 0,1) ;;
      cpu0123) bind=(taskset -c 0-3) ;;
    esac
    one=()
    default=()
    threads=()
    identical=yes
    for ((r = 0; r < repeat; ++r)); do
      for side in one default; do
        options=(--seed 1 --power "$power")
        [[ "$side" == one ]] && options+=(--threads 1)
        out="$work/$side"
        if ! line="$("${bind[@]}" "$genbench" "${options[@]}" "$data" "$out.R01" 2> "$out.err" | tail -n 1)"; then
          echo "busybench: genbench failed ($c, $load busy, $side)" >&2
          cat "$out.err" >&2
          status=1
        fi
        if [[ "$side" == one ]]; then one+=("$(field seconds "$line")"); else default+=("$(field seconds "$line")"); fi
        # The most threads the default took, and its share of the run on more than one.
        [[ "$side" == default ]] && threads+=("$(field threads "$line"):$(awk -v ms="$(field threaded_ms "$line")" \
          -v s="$(field seconds "$line")" 'BEGIN { if (s > 0) printf "%d%%", ms / (10 * s); else print "-" }')")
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
    [[ "$identical" == yes ]] || status=1
    m1="$(median "${one[@]}")"
    md="$(median "${default[@]}")"
    ratio="$(awk -v a="$md" -v b="$m1" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
    printf '%-6s %-5s %9s %9s %7s %8s %s\n' "$c" "$load" "$m1" "$md" "$ratio" "$(IFS=/; echo "${threads[*]}")" \
      "$identical"
  done
done
exit "$status"
