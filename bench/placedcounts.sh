#!/usr/bin/env bash
# Sessions placed by two builds: runs the genbench of each build (seed 1,
# --threads 1 where the build has threads) on each school at each power,
# every run stopped after a time limit, the runs side by side, each pinned to
# a core of its own, and prints a markdown table, a row per school: the
# sessions placed before and after at each power, with the time where the
# run took over a second, or "stopped" where the limit ended it; then how
# many pairs of solution files are the same (solution_digest.py), which,
# and how many were not compared because a run stopped (its files depend on
# where the clock stopped it).
#   bash bench/placedcounts.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR SCHOOL.DAT...
# $PLACED_POWERS: the powers (default "2 4 6"); $PLACED_TIME_LIMIT: the
# seconds after which a run stops (default 60); $PLACED_CORES: the cores to
# run on, one run on each at a time, as `taskset -c` takes them (default: the
# cores this script may run on); $PLACED_NICE: a niceness for every run
# (`nice -n`; none by default; below 0 needs the rights for it);
# $PLACED_KEEP: a folder to keep every run's JSON line and files in.
# The longest runs (highest power) start first. Exit status 1 when a run
# fails, 2 on a bad command line.
set -uo pipefail
BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/benchlib.sh
source "$BENCH_ROOT/bench/benchlib.sh"
if [[ $# -lt 3 ]]; then
  echo "usage: bash bench/placedcounts.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR SCHOOL.DAT..." >&2
  exit 2
fi
genbenches=("$1/bench/genbench" "$2/bench/genbench")
shift 2
for g in "${genbenches[@]}"; do
  if [[ ! -x "$g" ]]; then
    echo "placedcounts: no genbench at $g" >&2
    exit 2
  fi
  if ! takes_option "$g" --time-limit; then
    echo "placedcounts: $g has no --time-limit" >&2
    exit 2
  fi
done
schools=("$@")
for data in "${schools[@]}"; do
  if [[ ! -f "$data" ]]; then
    echo "placedcounts: no school at $data" >&2
    exit 2
  fi
done
powers="${PLACED_POWERS:-2 4 6}"
limit="${PLACED_TIME_LIMIT:-60}"
mapfile -t cores < <(cores_or_allowed "${PLACED_CORES:-}")
nice_prefix=()
[[ -n "${PLACED_NICE:-}" ]] && nice_prefix=(nice -n "$PLACED_NICE")
if ! [[ "$limit" =~ ^[0-9]+([.][0-9]+)?$ ]] || [[ ${#cores[@]} -eq 0 ]]; then
  echo "placedcounts: PLACED_TIME_LIMIT must be a number of seconds, PLACED_CORES a core list" >&2
  exit 2
fi
work="${PLACED_KEEP:-}"
if [[ -z "$work" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"

# The runs, highest power first: "power school-index build-index".
tasks="$work/tasks"
for power in $(tr ' ' '\n' <<< "$powers" | grep . | sort -rn); do
  for ((s = 0; s < ${#schools[@]}; ++s)); do
    for b in 0 1; do echo "$power $s $b"; done
  done
done > "$tasks"

# One run on a core: its JSON line goes to NAME.json (empty when it failed).
run_task() {
  local core="$1" power s b
  read -r power s b <<< "$2"
  local name
  name="$work/$(basename "${schools[s]}" .DAT).p$power.$b"
  local g="${genbenches[b]}"
  local options=(--seed 1 --power "$power" --time-limit "$limit")
  takes_option "$g" --threads && options+=(--threads 1)
  taskset -c "$core" "${nice_prefix[@]}" "$g" "${options[@]}" "${schools[s]}" "$name.R01" 2> "$name.err" |
    tail -n 1 > "$name.json"
}
run_queue run_task "$tasks" "${cores[@]}"

status=0
# A cell of the table: the placed count, with the time over a second or "stopped".
cell() {
  local line="$1"
  if [[ -z "$(field placed "$line")" ]]; then
    echo "failed"
    return
  fi
  local text
  text="$(thousands "$(field placed "$line")")"
  if [[ "$(field stopped "$line")" == true ]]; then
    text+=" (stopped)"
  elif awk -v t="$(field seconds "$line")" 'BEGIN { exit !(t > 1) }'; then
    text+=" ($(awk -v t="$(field seconds "$line")" 'BEGIN { printf "%.1f", t }') s)"
  fi
  echo "$text"
}
printf '| school (sessions) |'
for power in $powers; do printf ' p%s before → after |' "$power"; done
printf '\n|---|'
for power in $powers; do printf -- '---|'; done
printf '\n'
pairs=0
same=0
unstopped=0
same_names=()
for data in "${schools[@]}"; do
  school="$(basename "$data" .DAT)"
  sessions=""
  row=""
  for power in $powers; do
    before="$(cat "$work/$school.p$power.0.json" 2> /dev/null)"
    after="$(cat "$work/$school.p$power.1.json" 2> /dev/null)"
    for line in "$before" "$after"; do
      if [[ -z "$(field placed "$line")" ]]; then
        status=1
        echo "placedcounts: a run failed on $school p$power" >&2
      fi
    done
    [[ -z "$sessions" ]] && sessions="$(field sessions "$after")"
    row+=" $(cell "$before") → $(cell "$after") |"
    ((++pairs))
    if [[ "$(field stopped "$before")" == false && "$(field stopped "$after")" == false ]]; then
      ((++unstopped))
      if same_solution "$work/$school.p$power.0" "$work/$school.p$power.1"; then
        ((++same))
        same_names+=("$school p$power")
      fi
    fi
  done
  printf '| %s (%s) |%s\n' "$school" "$(thousands "${sessions:-0}")" "$row"
done
printf '\nSeed 1, one thread, runs stopped at %s s, on cores %s. ' "$limit" "$(IFS=,; echo "${cores[*]}")"
printf '%d of the %d pairs of solution files are the same' "$same" "$pairs"
if ((same > 0)); then printf ' (%s)' "$(IFS=,; echo "${same_names[*]}" | sed 's/,/, /g')"; fi
printf '; not compared, as a run of the pair stopped: %d.\n' "$((pairs - unstopped))"
exit "$status"
