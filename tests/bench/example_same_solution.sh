#!/usr/bin/env bash
# The search must find, at fixed seeds, byte for byte the solution files that
# the search wrote before its shortcuts, on the shipped example and on
# variants of it: rooms still to be chosen ("*") for one assignment in four,
# teacher pools, teacher grids that refuse the first or last hour, and group
# grids with preferred, unwanted and refused cells. HASHES lists the SHA-256
# (bench/solution_digest.py) of each run's .R01 and .T01 (run names: school-sSEED-pPOWER[-adv]); the
# runs whose names match PATTERN (an extended regular expression, all runs
# by default) are made and checked. The simple search takes well under a
# second on the example, the advanced one up to minutes at the higher powers.
# SAME_SOLUTION_THREADS sets genbench's --threads (default: its own).
# With SAME_SOLUTION_WRITE=1 the runs' hashes are written to HASHES instead
# (from a build of the search before its shortcuts).
#   example_same_solution.sh GENBENCH SCHOOLVARIANT EXAMPLE.DAT HASHES WORK_DIR [PATTERN]
set -u
genbench="$1"
variant="$2"
example="$3"
hashes="$4"
work="$5"
pattern="${6:-.}"
mkdir -p "$work"
threads=()
[[ -n "${SAME_SOLUTION_THREADS:-}" ]] && threads=(--threads "$SAME_SOLUTION_THREADS")
write="${SAME_SOLUTION_WRITE:-0}"
# Hashes without the week a solution records, which the older build did not.
digest="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../bench" && pwd)/solution_digest.py"

declare -A variants=(
  [example]=""
  [anyrooms]="--any-rooms 4"
  [pools]="--pools"
  [tightgrids]="--tight-grids"
  [cells]="--cells"
)
# The example at three seeds, each variant at the first.
runs=()
for school in example anyrooms pools tightgrids cells; do
  seeds="1"
  [[ "$school" == example ]] && seeds="1 2 3"
  for seed in $seeds; do
    for power in 1 2 3 4 5 6; do
      runs+=("$school-s$seed-p$power" "$school-s$seed-p$power-adv")
    done
  done
done

status=0
checked=0
for name in "${runs[@]}"; do
  [[ "$name" =~ $pattern ]] || continue
  school="${name%%-*}"
  data="$work/$school.DAT"
  if [[ ! -s "$data" ]]; then
    if [[ "$school" == example ]]; then
      cp "$example" "$data"
    else
      read -r -a options <<< "${variants[$school]}"
      if ! "$variant" "${options[@]}" "$example" "$data" > /dev/null; then
        echo "the variant $school could not be written"
        exit 1
      fi
    fi
  fi
  rest="${name#*-s}"
  seed="${rest%%-*}"
  rest="${rest#*-p}"
  power="${rest%%-*}"
  advanced=()
  [[ "$name" == *-adv ]] && advanced=(--advanced)
  out="$work/$name"
  if ! "$genbench" --seed "$seed" --power "$power" "${advanced[@]}" "${threads[@]}" "$data" "$out.R01" \
      > "$out.json" 2> "$out.err"; then
    echo "$name: genbench failed"
    tail -n 5 "$out.err"
    status=1
    continue
  fi
  for ext in R01 T01; do
    sum="$(python3 "$digest" "$out.$ext")"
    if [[ "$write" == 1 ]]; then
      echo "$sum  $name.$ext" >> "$hashes"
      continue
    fi
    expected="$(awk -v n="$name.$ext" '$2 == n { print $1 }' "$hashes")"
    if [[ -z "$expected" ]]; then
      echo "$name: no expected .$ext in $hashes"
      status=1
    elif [[ "$sum" != "$expected" ]]; then
      echo "$name: the .$ext differs from the expected one"
      status=1
    fi
  done
  ((++checked))
  echo "$name: $(tail -n 1 "$out.json")"
done
if [[ "$checked" == 0 ]]; then
  echo "no run matches $pattern"
  exit 1
fi
exit "$status"
