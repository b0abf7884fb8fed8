#!/usr/bin/env bash
# The search's report tells what stopped runs can say: the old build
# stopped and the new one ended within half the limit is met; both stopped
# is listed apart, neither met nor failed; the new build stopped where the
# old one ended is not met (exit 1). In busybench, where runs of both
# settings stopped, the sessions placed at the limit decide, beyond their
# spread over three runs a side. The builds are
# fake genbench scripts that answer at once from a table of cases, so no
# search runs. A dry run prints the plan and its estimate and runs nothing.
#   searchreport_verdicts.sh SOURCE_DIR WORK_DIR
set -u
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/schools"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# A fake genbench: its folder's "cases" file holds lines
#   SCHOOL POWER SETTING SECONDS PLACED
# (SETTING t1, default or any; SECONDS "stop" for a run that does not end).
# A build with an "old" file takes no --threads nor --time-limit and prints
# nothing when it does not end, as the build before the deep search.
# Every call is logged to calls.log.
make_build() {
  local dir="$work/$1"
  mkdir -p "$dir/bench"
  cat > "$dir/bench/genbench" << 'EOF'
#!/usr/bin/env bash
here="$(cd "$(dirname "$0")" && pwd)"
echo "$*" >> "$here/../../calls.log"
if [[ $# -eq 0 ]]; then
  if [[ -e "$here/old" ]]; then echo "usage: genbench [--seed N] [--power N] DATA.DAT SOLUTION.R01" >&2
  else echo "usage: genbench [--seed N] [--power N] [--time-limit SECONDS] [--threads N] DATA.DAT SOLUTION.R01" >&2; fi
  exit 2
fi
power=1 limit="" setting=default args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --power) power="$2"; shift 2 ;;
    --time-limit) limit="$2"; shift 2 ;;
    --threads) [[ "$2" == 1 ]] && setting=t1; shift 2 ;;
    --seed) shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
school="$(basename "${args[0]}" .DAT)"
out="${args[1]%.R01}"
read -r seconds placed < <(awk -v s="$school" -v p="$power" -v t="$setting" \
  '$1 == s && $2 == p && ($3 == t || $3 == "any") { print $4, $5; exit }' "$here/cases")
stopped=false
if [[ "$seconds" == stop ]]; then
  [[ -e "$here/old" ]] && exit 124
  seconds="$limit" stopped=true
fi
echo "$school p$power" > "$out.R01"
echo "$school p$power" > "$out.T01"
echo "{\"seconds\":$seconds,\"placed\":$placed,\"sessions\":500,\"evaluations\":1000,\"stopped\":$stopped,\"threads\":1,\"threaded_ms\":0}"
EOF
  chmod +x "$dir/bench/genbench"
  cat > "$dir/bench/cases"
}

for school in quick never halved lost starved even; do touch "$work/schools/$school.DAT"; done
make_build old << 'EOF'
quick 6 any 8 500
never 6 any stop 0
halved 6 any stop 0
lost 6 any 9 500
EOF
touch "$work/old/bench/old"
cases_new='quick 6 any 3 500
never 6 any stop 410
halved 6 any 4 500
lost 6 any stop 480
starved 6 t1 stop 400
starved 6 default stop 390
even 6 any stop 420'
make_build new <<< "$cases_new"
make_build reference <<< "$cases_new"
cpu="$(taskset -cp $$ | sed 's/.*: *//' | cut -d, -f1 | cut -d- -f1)"

report() {
  VESTRADO_SCHOOLS="$work/schools" REPORT_OLD="$work/old" REPORT_REFERENCE="$work/reference" \
    REPORT_NEW="$work/new" REPORT_TIMES="$work/times.tsv" REPORT_ONECORE_CPUS="$cpu" REPORT_ONECORE_LIMIT=10 \
    REPORT_BUSY_SETS="" REPORT_BUSY_ALONE="$cpu" REPORT_BUSY_LOADS=0 REPORT_BUSY_LIMIT=10 REPORT_REPEAT=3 \
    REPORT_NEVER_ENDS="" "$@" bash "$source_dir/bench/searchreport.sh" > "$work/report.md" 2> "$work/report.err"
}
# The lines of the report that hold every text given.
has() {
  local line
  line="$(grep -F -- "$1" "$work/report.md")"
  shift
  for text in "$@"; do line="$(grep -F -- "$text" <<< "$line")"; done
  [[ -n "$line" ]]
}

# The stopped runs' rules, met where nothing fails.
report env REPORT_PARTS=onecore REPORT_SCHOOLS="quick never halved" REPORT_POWERS=6
rc=$?
[[ $rc -eq 0 ]] || fail "onecore with nothing failing exited $rc"
has "Twice the old build's speed" "**met** (2 of 2 runs)" ||
  fail "the old build stopped and the new one within half the limit should count as met, beside quick p6"
has "Ending in neither build" "never p6 (placed at the limit: old -, new 410)" ||
  fail "both stopped should be listed apart with the placed counts"
has "Twice the old build's speed" "never" && fail "both stopped should be neither met nor failed"

# The new build stopped where the old one ended.
report env REPORT_PARTS=onecore REPORT_SCHOOLS="quick lost" REPORT_POWERS=6
rc=$?
[[ $rc -eq 1 ]] || fail "the new build stopped where the old one ended should exit 1, not $rc"
has "Twice the old build's speed" "**not met**" "lost p6 (the new build stopped at 10 s where the old one ended in 9 s)" ||
  fail "the new build stopped where the old one ended should be not met"

# busybench: both settings stopped, told by the sessions placed.
report env REPORT_PARTS=busy REPORT_SCHOOLS="even starved" REPORT_POWERS=6
rc=$?
[[ $rc -eq 1 ]] || fail "the default placing fewer at the limit should exit 1, not $rc"
has "The default never slower" "**not met**" "starved p6" "placed 400/390" ||
  fail "the default placing fewer at the limit should be not met"
has "The default never slower" "placing no fewer" "even p6" || fail "the default placing as many should be told apart"
has "files equal to one thread's" "**met**" "a run stopped" || fail "stopped runs' files should not be compared"
# One run a side tells no spread: placing fewer once is not shown, not failed.
report env REPORT_PARTS=busy REPORT_SCHOOLS="even starved" REPORT_POWERS=6 REPORT_REPEAT=1
rc=$?
[[ $rc -eq 0 ]] || fail "the default placing fewer in one run a side should exit 0, not $rc"
has "The default never slower" "not shown" "starved p6" "placed 400/390" ||
  fail "the default placing fewer in one run a side should be not shown"

# A dry run: the plan and its estimate, no run.
rm -f "$work/calls.log"
report env REPORT_DRY_RUN=1 REPORT_PARTS=onecore REPORT_SCHOOLS="quick never" REPORT_NEVER_ENDS="never:6" \
  REPORT_NEVER_ENDS_LIMIT=7
rc=$?
[[ $rc -eq 0 ]] || fail "the dry run exited $rc"
[[ -e "$work/calls.log" ]] && fail "the dry run ran a genbench"
has "This run takes" || fail "the dry run gave no estimate"
has "onecore never 6 7 1 " || fail "a case ending in neither build should be planned as one round of both builds to its limit"

# The estimate lays the side-by-side cases out on their sets as they will
# run, the longest first (A alone on one set, B then C on the other), and
# adds the cases that run alone; a case not timed on four cores takes the
# time it had on two.
printf 'busy\tA\t6\t2/0\t5\t100\nbusy\tB\t6\t2/0\t5\t60\nbusy\tC\t6\t2/0\t5\t50\n' > "$work/plan-times.tsv"
plan="$(python3 "$source_dir/bench/searchplan.py" --times "$work/plan-times.tsv" --schools "C B A" --parts busy \
  --powers 6 --loads 0 --busy-sets "0,1 2,3" --busy-alone "0-3" --never "")"
[[ "$(grep '^shared' <<< "$plan" | cut -d' ' -f2 | paste -sd ' ')" == "A B C" ]] ||
  fail "the side-by-side cases should be planned the longest first: $plan"
# Each case is its five rounds and two seconds of start: 102, 62 and 52 s.
grep -qx 'estimate busy 330 0' <<< "$plan" || fail "the estimate should be 114 s side by side and 216 s alone: $plan"

if [[ $status -ne 0 ]]; then
  echo "--- the last report:"
  cat "$work/report.md" "$work/report.err"
fi
exit "$status"
