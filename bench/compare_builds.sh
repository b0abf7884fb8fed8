#!/usr/bin/env bash
# Side-by-side comparison of two builds of the search: runs the genbench of a
# base build and of the new build, one right after the other, on every school
# of the shared folder at powers 2, 4 and 6 of the simple search and at power 2
# of the advanced search (seed 1), and prints per run both times, both counts
# of evaluations, both peak memories and whether the solution files (.R01 and
# .T01) are byte for byte the same. The runs alternate, so that a machine
# busy with other work slows both builds alike.
#   bash bench/compare_builds.sh BASE_BUILD_DIR [NEW_BUILD_DIR]
# The schools are the *.DAT files of $VESTRADO_SCHOOLS (default: the shared
# folder beside the checkout); $COMPARE_RUNS narrows the runs, e.g. "p6 adv2".
# $COMPARE_REPEAT (default 1) runs each pair that many times, alternating,
# and prints the median time and the largest peak of each build (the files
# of every repeat are compared): a machine shared with other work slows
# single runs unevenly.
# $COMPARE_THREADS (default "0") runs the new build once per thread count
# given (--threads N; 0 for the default, no option), each against the base
# build's run; "adv4 adv6" in $COMPARE_RUNS add the advanced search at
# powers 4 and 6 ("adv5" at 5). $COMPARE_SEEDS (default "1") gives the seeds;
# with other seeds than 1 the run's name carries its seed (s2-adv6). $COMPARE_BASE_THREADS, when set, gives the base build's
# runs --threads too (a base from before the threads has no such option):
# COMPARE_THREADS=1 COMPARE_BASE_THREADS=1 compares two builds on one thread.
# Exit status 1 when a pair of solution files differs or a run fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ $# -lt 1 ]]; then
  echo "usage: bash bench/compare_builds.sh BASE_BUILD_DIR [NEW_BUILD_DIR]" >&2
  exit 2
fi
base="$1/bench/genbench"
new="${2:-${VESTRADO_BUILD_DIR:-$root/build}}/bench/genbench"
for g in "$base" "$new"; do
  if [[ ! -x "$g" ]]; then
    echo "compare_builds: no genbench at $g" >&2
    exit 2
  fi
done
schools="${VESTRADO_SCHOOLS:-$root/../shared/schools}"
wanted="${COMPARE_RUNS:-p2 p4 p6 adv2}"
repeat="${COMPARE_REPEAT:-1}"
thread_counts="${COMPARE_THREADS:-0}"
seeds="${COMPARE_SEEDS:-1}"
base_threads="${COMPARE_BASE_THREADS:-}"
if ! [[ "$repeat" =~ ^[1-9][0-9]*$ ]]; then
  echo "compare_builds: COMPARE_REPEAT must be a positive whole number" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The value of one numeric field of genbench's JSON line.
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<< "$2"; }
# The median of the numbers given (the lower middle one of an even count),
# and the largest.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
largest() { printf '%s\n' "$@" | sort -g | tail -n 1; }

status=0
printf '%-24s %-5s %7s %9s %9s %8s %12s %12s %10s %10s %s\n' school run threads base_s new_s speedup base_evals \
  new_evals base_kb new_kb identical
for data in "$schools"/*.DAT; do
  [[ -f "$data" ]] || continue
  school="$(basename "$data" .DAT)"
  for run in "p2:--power 2" "p4:--power 4" "p6:--power 6" "adv2:--advanced --power 2" "adv4:--advanced --power 4" \
    "adv5:--advanced --power 5" "adv6:--advanced --power 6"; do
    name="${run%%:*}"
    [[ " $wanted " == *" $name "* ]] || continue
    for seed in $seeds; do
      label="$name"
      [[ "$seeds" == 1 ]] || label="s$seed-$name"
      for threads in $thread_counts; do
        read -r -a options <<< "${run#*:}"
        identical=yes
        base_times=()
        new_times=()
        base_kb=()
        new_kb=()
        for ((r = 0; r < repeat; ++r)); do
          lines=()
          for side in base new; do
            g="$base"
            extra=()
            [[ -z "$base_threads" ]] || extra=(--threads "$base_threads")
            if [[ "$side" == new ]]; then
              extra=()
              g="$new"
              [[ "$threads" == 0 ]] || extra=(--threads "$threads")
            fi
            out="$work/$side-$school-$name"
            if ! line="$("$g" --seed "$seed" "${options[@]}" "${extra[@]}" "$data" "$out.R01" 2> "$out.err" | tail -n 1)"; then
              echo "compare_builds: the $side genbench failed on $school $name (see below)" >&2
              cat "$out.err" >&2
              status=1
            fi
            lines+=("$line")
          done
          for ext in R01 T01; do
            # The same timetable: the week a newer build records is not compared.
            [[ "$(python3 "$root/bench/solution_digest.py" "$work/base-$school-$name.$ext")" == \
               "$(python3 "$root/bench/solution_digest.py" "$work/new-$school-$name.$ext")" ]] || identical=NO
          done
          base_times+=("$(field seconds "${lines[0]}")")
          new_times+=("$(field seconds "${lines[1]}")")
          base_kb+=("$(field peak_kb "${lines[0]}")")
          new_kb+=("$(field peak_kb "${lines[1]}")")
        done
        [[ "$identical" == yes ]] || status=1
        bs="$(median "${base_times[@]}")"
        ns="$(median "${new_times[@]}")"
        speedup="$(awk -v b="$bs" -v n="$ns" 'BEGIN { if (n > 0) printf "%.2fx", b / n; else print "-" }')"
        printf '%-24s %-5s %7s %9s %9s %8s %12s %12s %10s %10s %s\n' "$school" "$label" \
          "$([[ "$threads" == 0 ]] && echo default || echo "$threads")" "$bs" "$ns" "$speedup" \
          "$(field evaluations "${lines[0]}")" "$(field evaluations "${lines[1]}")" \
          "$(largest "${base_kb[@]}")" "$(largest "${new_kb[@]}")" "$identical"
      done
    done
  done
done
exit "$status"
