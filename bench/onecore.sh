#!/usr/bin/env bash
# One core against the build before the deep search: runs the genbench of an
# old build and of the new build alternately, both pinned to one core, at
# --threads 1 (the old build has no threads), on every school of the shared
# folder at powers 4 and 6 (seed 1), and prints per run the median times, the
# speedup, the placed sessions and the evaluations; then whether the new
# build's solution files are those of a reference build (the one whose files
# speed work must keep), run once at --threads 1.
#   bash bench/onecore.sh OLD_BUILD_DIR REFERENCE_BUILD_DIR [NEW_BUILD_DIR]
# $ONECORE_CPU (default 5) is the core; $ONECORE_REPEAT (default 3) the runs
# of each build; $ONECORE_POWERS (default "4 6") the powers; $VESTRADO_SCHOOLS
# the folder of schools. $ONECORE_LIMIT (default 600) stops every run after
# that many seconds: the old build through `timeout` (it has no limit of its
# own; its time is then shown as >LIMIT), the others through --time-limit.
# A median that is a stopped run shows as >LIMIT for the old build and as
# "(stop)" after the new one's; a round where both runs stopped ends the
# case (more rounds could only stop again). The old build prints nothing
# when stopped: its placed count is then "-". The files of a stopped run
# depend on the time, so the reference is compared with the files of the
# new build's last run that ended, if any did. $ONECORE_REFERENCE_FOR holds
# "school=BUILD_DIR" words: the reference build for those schools (one whose
# files were changed on purpose since).
# Exit status 1 when a pair of compared files differs or a run fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 2 ]]; then
  echo "usage: bash bench/onecore.sh OLD_BUILD_DIR REFERENCE_BUILD_DIR [NEW_BUILD_DIR]" >&2
  exit 2
fi
old="$1/bench/genbench"
reference="$2/bench/genbench"
new="${3:-${VESTRADO_BUILD_DIR:-$root/build}}/bench/genbench"
for g in "$old" "$reference" "$new"; do
  if [[ ! -x "$g" ]]; then
    echo "onecore: no genbench at $g" >&2
    exit 2
  fi
done
schools="${VESTRADO_SCHOOLS:-$root/../shared/schools}"
cpu="${ONECORE_CPU:-5}"
repeat="${ONECORE_REPEAT:-3}"
powers="${ONECORE_POWERS:-4 6}"
limit="${ONECORE_LIMIT:-600}"
if ! [[ "$repeat" =~ ^[1-9][0-9]*$ && "$limit" =~ ^[1-9][0-9]*$ ]]; then
  echo "onecore: ONECORE_REPEAT and ONECORE_LIMIT must be positive whole numbers" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

BENCH_ROOT="$root"
# shellcheck source=bench/benchlib.sh
source "$root/bench/benchlib.sh"
# The reference build of a school.
reference_of() {
  local word
  for word in ${ONECORE_REFERENCE_FOR:-}; do
    if [[ "${word%%=*}" == "$1" ]]; then
      echo "${word#*=}/bench/genbench"
      return
    fi
  done
  echo "$reference"
}
# Runs one genbench pinned to the core; prints its JSON line ("" when the
# limit ended it) and returns its exit status (124 when `timeout` ended it).
run() {
  local out="$1"
  shift
  taskset -c "$cpu" timeout "$((limit + 30))" "$@" "$out.R01" 2> "$out.err" | tail -n 1
}
status=0
printf '%-30s %-3s %9s %9s %8s %11s %11s %12s %12s %s\n' school run old_s new_s speedup old_placed new_placed \
  old_evals new_evals same_as_reference
# Whether the median of a case's runs is a stopped one: ENDED of RUNS ended
# (stopped runs count as the slowest).
median_stopped() { (($1 < ($2 + 1) / 2)); }
for data in "$schools"/*.DAT; do
  [[ -f "$data" ]] || continue
  school="$(basename "$data" .DAT)"
  for power in $powers; do
    old_times=()
    new_times=()
    old_line=""
    new_line=""
    old_ended=0
    new_ended=0
    rounds=0
    for ((r = 0; r < repeat; ++r)); do
      ((++rounds))
      line="$(run "$work/old" timeout "$limit" "$old" --seed 1 --power "$power" "$data")"
      old_status=$?
      old_stop=no
      if ((old_status == 124)); then
        old_stop=yes
        old_times+=("$limit")
      elif [[ -z "$(field seconds "$line")" ]]; then
        echo "onecore: the old genbench failed on $school p$power" >&2
        cat "$work/old.err" >&2
        status=1
        continue 2
      else
        old_line="$line"
        ((++old_ended))
        old_times+=("$(field seconds "$line")")
      fi
      line="$(run "$work/new" "$new" --threads 1 --time-limit "$limit" --seed 1 --power "$power" "$data")"
      if [[ -z "$(field seconds "$line")" ]]; then
        echo "onecore: the new genbench failed on $school p$power" >&2
        cat "$work/new.err" >&2
        status=1
        continue 2
      fi
      new_line="$line"
      new_times+=("$(field seconds "$line")")
      if [[ "$(field stopped "$line")" == true ]]; then
        [[ "$old_stop" == yes ]] && break
      else
        ((++new_ended))
        cp "$work/new.R01" "$work/ended.R01"
        cp "$work/new.T01" "$work/ended.T01"
      fi
    done
    same=yes
    if ((new_ended == 0)); then
      # No file of the new build to compare: the reference is not run.
      same="- (stopped at ${limit} s)"
    else
      ref_line="$(run "$work/ref" "$(reference_of "$school")" --threads 1 \
        --time-limit "$limit" --seed 1 --power "$power" "$data")"
      if [[ -z "$ref_line" ]]; then
        same="- (reference failed)"
        status=1
      elif [[ "$(field stopped "$ref_line")" == true ]]; then
        same="- (reference stopped at ${limit} s)"
      elif ! same_solution "$work/ref" "$work/ended"; then
        same=NO
        status=1
      fi
    fi
    os="$(median "${old_times[@]}")"
    ns="$(median "${new_times[@]}")"
    speedup="$(awk -v b="$os" -v n="$ns" 'BEGIN { if (n > 0) printf "%.2fx", b / n; else print "-" }')"
    shown_old="$os"
    if median_stopped "$old_ended" "$rounds"; then
      shown_old=">$limit"
      speedup=">$speedup"
    fi
    median_stopped "$new_ended" "$rounds" && ns="$ns(stop)"
    printf '%-30s %-3s %9s %9s %8s %11s %11s %12s %12s %s\n' "$school" "p$power" "$shown_old" "$ns" "$speedup" \
      "$(or_dash "$(field placed "$old_line")")" "$(or_dash "$(field placed "$new_line")")" \
      "$(or_dash "$(field evaluations "$old_line")")" "$(or_dash "$(field evaluations "$new_line")")" "$same"
  done
done
exit "$status"
