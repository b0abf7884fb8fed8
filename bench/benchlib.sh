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
  local ext
  for ext in R01 T01; do
    [[ -f "$1.$ext" && -f "$2.$ext" ]] || return 1
    [[ "$(python3 "$BENCH_ROOT/bench/solution_digest.py" "$1.$ext")" == \
       "$(python3 "$BENCH_ROOT/bench/solution_digest.py" "$2.$ext")" ]] || return 1
  done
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
