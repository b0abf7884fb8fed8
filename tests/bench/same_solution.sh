#!/usr/bin/env bash
# The search must find, at a fixed seed, byte for byte the solution files
# (the .R01 and its free-text companion) kept in tests/data for the small
# school, at three powers of the simple search and at two of the advanced
# search: a change that makes it faster must not change what it finds.
#   same_solution.sh GENBENCH DATA_DIR WORK_DIR
set -u
genbench="$1"
data="$2"
work="$3"
mkdir -p "$work"
status=0
for run in "p2:--power 2" "p4:--power 4" "p6:--power 6" "adv-p2:--advanced --power 2" "adv-p4:--advanced --power 4"; do
  name="${run%%:*}"
  read -r -a options <<< "${run#*:}"
  if ! "$genbench" --seed 1 "${options[@]}" "$data/small-school.DAT" "$work/$name.R01" > "$work/$name.json" 2> "$work/$name.err"; then
    echo "genbench failed for $name:"
    cat "$work/$name.err"
    status=1
    continue
  fi
  for ext in R01 T01; do
    if ! cmp "$work/$name.$ext" "$data/small-school-$name.$ext"; then
      echo "$name: the .$ext differs from the expected one"
      status=1
    fi
  done
  echo "$name: $(tail -n 1 "$work/$name.json")"
done
exit "$status"
