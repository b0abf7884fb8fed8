# Helpers shared by the benchmark scripts; source it, do not run it.

# The value of a numeric or true/false field of genbench's JSON line.
field() { sed -n "s/.*\"$1\":\([0-9.a-z]*\).*/\1/p" <<< "$2"; }

# The median of the numbers given (the upper one of an even count).
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# A whole number with thousands separators: 4114 -> 4,114.
thousands() { awk -v n="$1" 'BEGIN { s = sprintf("%d", n); while (s ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", s); print s }'; }

# Whether two solutions (BASE.R01 and BASE.T01 of each) are byte for byte
# the same, as solution_digest.py reads them (the week bytes that older
# builds wrote as zeros count as zeros).
same_solution() {
  local ext digests
  for ext in R01 T01; do
    [[ -f "$1.$ext" && -f "$2.$ext" ]] || return 1
  done
  mapfile -t digests < <(python3 "$BENCH_ROOT/bench/solution_digest.py" "$1.R01" "$1.T01" "$2.R01" "$2.T01")
  [[ ${#digests[@]} -eq 4 && "${digests[0]}" == "${digests[2]}" && "${digests[1]}" == "${digests[3]}" ]]
}

# The cores of a list as `taskset -c` takes it, one a line ("0-3,6": 0 1 2 3 6).
expand_cores() { tr ',' '\n' <<< "$1" | awk -F- 'NF == 2 { for (c = $1; c <= $2; ++c) print c } NF == 1 { print $1 }'; }

# The cores of a list, or where it is empty those this process may run on,
# one a line.
cores_or_allowed() {
  if [[ -n "$1" ]]; then expand_cores "$1"; else expand_cores "$(taskset -cp $$ | sed 's/.*: *//')"; fi
}

# Whether a genbench takes an option (an old build may not): its usage
# line names it.
takes_option() {
  local usage
  usage="$("$1" 2>&1)"
  [[ "$usage" == *"$2 "* ]]
}

# The text given, or "-" where it is empty (a column of a table).
or_dash() { echo "${1:--}"; }

# Runs the lines of a file of jobs on slots, each job on the first slot that
# is free, in the order of the file, and returns once all have ended:
#   run_queue FUNCTION JOBS_FILE SLOT...
# calls FUNCTION SLOT LINE for every line (a slot is what the caller binds a
# job to: a core, a set of cores).
run_queue() {
  local fn="$1" jobs="$2" slot next
  shift 2
  local lines=() pids=()
  mapfile -t lines < "$jobs"
  next="$(mktemp)"
  echo 0 > "$next"
  for slot in "$@"; do
    (
      while true; do
        i="$(flock "$next" bash -c 'read -r n < "$0"; echo $((n + 1)) > "$0"; echo "$n"' "$next")"
        ((i < ${#lines[@]})) || exit 0
        "$fn" "$slot" "${lines[i]}"
      done
    ) &
    pids+=("$!")
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  rm -f "$next"
}
