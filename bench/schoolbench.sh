#!/usr/bin/env bash
# The search benchmark: runs genbench (seed 1, simple search) on the shipped
# example school and on the real school at powers 2 and 4, and prints one
# JSON line per run: the school, the power, then genbench's own figures
# (sessions, placed, unplaced, evaluations, seconds, evaluations per second,
# peak memory in kilobytes).
#   bash bench/schoolbench.sh [BUILD_DIR]
# The real school is $VESTRADO_REAL_SCHOOL, or the shared folder beside the
# checkout; a school that is missing is reported on standard error and skipped.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${VESTRADO_BUILD_DIR:-$root/build}}"
genbench="$build/bench/genbench"
if [[ ! -x "$genbench" ]]; then
  echo "schoolbench: no genbench at $genbench (build first: bash scripts/build.sh)" >&2
  exit 1
fi
example="$(find "$root/resources/examples" -maxdepth 1 -iname '*.dat' | sort | head -n 1)"
real="${VESTRADO_REAL_SCHOOL:-$root/../shared/schools/secundaria-real.DAT}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for school in example real; do
  data="$example"
  [[ "$school" == real ]] && data="$real"
  if [[ -z "$data" || ! -f "$data" ]]; then
    echo "schoolbench: no $school school found${data:+ at $data}" >&2
    continue
  fi
  for power in 2 4; do
    line="$("$genbench" --seed 1 --power "$power" "$data" "$work/$school-$power.R01" 2>/dev/null | tail -n 1)"
    echo "{\"school\":\"$school\",\"power\":$power,${line#\{}"
  done
done
