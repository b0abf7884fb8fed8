#!/usr/bin/env bash
# The search must find, at a fixed seed, byte for byte the solution files
# (the .R01 and its free-text companion) kept in tests/data for the small
# school, at three powers of the simple search and at two of the advanced
# search: a change that makes it faster must not change what it finds. Each
# run is made on one thread and on three; on three, the deep runs of the
# simple search must have taken slots from the worker threads.
#   same_solution.sh GENBENCH DATA_DIR WORK_DIR
set -u
genbench="$1"
data="$2"
work="$3"
mkdir -p "$work"
status=0
for threads in 1 3; do
  for run in "p2:--power 2" "p4:--power 4" "p6:--power 6" "adv-p2:--advanced --power 2" "adv-p4:--advanced --power 4"; do
    name="${run%%:*}"
    read -r -a options <<< "${run#*:}"
    out="$work/$name-t$threads"
    if ! "$genbench" --seed 1 --threads "$threads" "${options[@]}" "$data/small-school.DAT" "$out.R01" > "$out.json" 2> "$out.err"; then
      echo "genbench failed for $name on $threads threads:"
      cat "$out.err"
      status=1
      continue
    fi
    for ext in R01 T01; do
      if ! cmp "$out.$ext" "$data/small-school-$name.$ext"; then
        echo "$name on $threads threads: the .$ext differs from the expected one"
        status=1
      fi
    done
    if [ "$threads" -gt 1 ] && { [ "$name" = p4 ] || [ "$name" = p6 ]; } && grep -q '"slots_ahead":0[,}]' "$out.json"; then
      echo "$name on $threads threads: no slot was worked out ahead"
      status=1
    fi
    echo "$name on $threads threads: $(tail -n 1 "$out.json")"
  done
done
exit "$status"
