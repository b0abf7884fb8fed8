#!/usr/bin/env bash
# The search's report in one run: on each school at each power it runs
#   - onecore.sh: the build before the deep search (OLD) against this build
#     on one core at --threads 1, this build's files against REFERENCE's;
#   - busybench.sh: this build's default against --threads 1 on core sets
#     idle and beside busy processes, each setting's files against one
#     thread's;
#   - placedcounts.sh: the sessions placed by BEFORE and by this build;
# and prints one markdown report: a verdict line per requirement (twice
# OLD's speed where OLD takes over 5 s; the default never slower than one
# thread; every file equal to the reference's), the cases that end in
# neither build apart, the three tables, what ran beside what, what the run
# took, and how long a full run takes. Its plan and estimate come first.
#   REPORT_OLD=DIR REPORT_REFERENCE=DIR REPORT_BEFORE=DIR [REPORT_NEW=DIR] bash bench/searchreport.sh
# The builds (build folders holding bench/genbench): REPORT_OLD, REPORT_REFERENCE
# and REPORT_BEFORE as above; REPORT_NEW, this build (default build/).
# A full run is every school of the shared folder ($VESTRADO_SCHOOLS) at
# powers 4 and 6 (placed counts at 2, 4 and 6): onecore 3 rounds a case,
# one case at a time on core 2 with every other core idle, the old and new
# builds alternating on it (cases side by side share the caches, which
# slows this build's kept tables far more than the old build); busybench 5 rounds a case, idle and
# beside 2 busy processes, on four two-core sets at once (each case on one
# set with its own busy processes, the default and one thread alternating
# there), then on all eight cores one case at a time; the placed counts on
# every core. It needs the whole machine, about an hour and three quarters.
# The cases that end in neither build (REPORT_NEVER_ENDS) run to a lower
# limit, onecore one round, busybench REPORT_NEVER_ENDS_REPEAT rounds.
#   REPORT_SCHOOLS   school names or .DAT paths (default: every school)
#   REPORT_POWERS    powers of onecore and busybench (default "4 6")
#   REPORT_PLACED_POWERS  powers of the placed counts (default "2 4 6")
#   REPORT_REPEAT    rounds of each case in onecore and busybench (default 3 and 5)
#   REPORT_PARTS     which of "onecore busy placed" to run (default all)
#   REPORT_ONECORE_CPUS  onecore's cores, a case on each at a time (default "2")
#   REPORT_BUSY_SETS busybench's core sets that run cases side by side,
#                    a case on each at a time (default "0,1 2,3 4,5 6,7")
#   REPORT_BUSY_ALONE busybench's core sets whose cases run with nothing
#                    beside them (default "0-7")
#   REPORT_BUSY_LOADS busy processes beside each busybench case (default "0 2")
#   REPORT_BUSY_THREADS  busybench's thread counts beside the default (default 1)
#   REPORT_PLACED_CORES placedcounts' cores (default: those this script may run on)
#   REPORT_ONECORE_LIMIT, REPORT_BUSY_LIMIT, REPORT_PLACED_LIMIT  seconds
#                    after which a run stops (default 600, 150 and 120)
#   REPORT_NEVER_ENDS "school:power" words of the cases that end in neither
#                    build (default FGPS and Shipena at power 6), run to
#                    REPORT_NEVER_ENDS_LIMIT seconds (default 60) in onecore
#                    and busybench, REPORT_NEVER_ENDS_REPEAT rounds in
#                    busybench (default 3: the sessions placed at the limit
#                    swing from run to run as the times do)
#   REPORT_REFERENCE_FOR  "school=BUILD_DIR" words: the reference build of
#                    schools whose files a mend changed on purpose
#   REPORT_TIMES     the file of case times kept for the plan and estimate
#                    (default NEW/searchreport-times.tsv; bench/searchreport-seed.tsv
#                    holds the times of cases not yet run here)
#   REPORT_DRY_RUN=1 prints the plan and its estimate and runs nothing
# Exit status 1 when a requirement is not met or a part failed, 2 on a bad
# setting.
set -uo pipefail
BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/benchlib.sh
source "$BENCH_ROOT/bench/benchlib.sh"
bench="$BENCH_ROOT/bench"

new="${REPORT_NEW:-${VESTRADO_BUILD_DIR:-$BENCH_ROOT/build}}"
parts="${REPORT_PARTS:-onecore busy placed}"
needs() { [[ " $parts " == *" $1 "* ]]; }
missing=()
needs onecore && [[ -z "${REPORT_OLD:-}" ]] && missing+=(REPORT_OLD)
needs onecore && [[ -z "${REPORT_REFERENCE:-}" ]] && missing+=(REPORT_REFERENCE)
needs placed && [[ -z "${REPORT_BEFORE:-}" ]] && missing+=(REPORT_BEFORE)
if ((${#missing[@]} > 0)); then
  echo "searchreport: set ${missing[*]} (build folders; see the head of this script)" >&2
  exit 2
fi
for g in "$new" ${REPORT_OLD:-} ${REPORT_REFERENCE:-} ${REPORT_BEFORE:-}; do
  if [[ ! -x "$g/bench/genbench" ]]; then
    echo "searchreport: no genbench in $g" >&2
    exit 2
  fi
done

folder="${VESTRADO_SCHOOLS:-$BENCH_ROOT/../shared/schools}"
all_schools=()
for data in "$folder"/*.DAT; do [[ -f "$data" ]] && all_schools+=("$data"); done
schools=()
if [[ -n "${REPORT_SCHOOLS:-}" ]]; then
  for word in $REPORT_SCHOOLS; do
    if [[ -f "$word" ]]; then schools+=("$word"); elif [[ -f "$folder/$word.DAT" ]]; then schools+=("$folder/$word.DAT")
    else
      echo "searchreport: no school $word" >&2
      exit 2
    fi
  done
else
  schools=("${all_schools[@]}")
fi
if ((${#schools[@]} == 0)); then
  echo "searchreport: no schools in $folder" >&2
  exit 2
fi

# A full run's settings; each REPORT_ setting narrows or changes this run.
full_powers="4 6"
full_placed_powers="2 4 6"
full_onecore_repeat=3
full_busy_repeat=5
full_onecore_cpus="2"
full_sets="0,1 2,3 4,5 6,7"
full_alone="0-7"
full_loads="0 2"
full_never="fet-namibia-fgps:6 fet-namibia-shipena:6"
powers="${REPORT_POWERS:-$full_powers}"
placed_powers="${REPORT_PLACED_POWERS:-$full_placed_powers}"
onecore_repeat="${REPORT_REPEAT:-$full_onecore_repeat}"
busy_repeat="${REPORT_REPEAT:-$full_busy_repeat}"
read -r -a onecore_cpus <<< "${REPORT_ONECORE_CPUS:-$full_onecore_cpus}"
read -r -a busy_sets <<< "${REPORT_BUSY_SETS-$full_sets}"
busy_alone="${REPORT_BUSY_ALONE-$full_alone}"
busy_loads="${REPORT_BUSY_LOADS:-$full_loads}"
onecore_limit="${REPORT_ONECORE_LIMIT:-600}"
busy_limit="${REPORT_BUSY_LIMIT:-150}"
placed_limit="${REPORT_PLACED_LIMIT:-120}"
never="${REPORT_NEVER_ENDS-$full_never}"
never_limit="${REPORT_NEVER_ENDS_LIMIT:-60}"
never_repeat="${REPORT_NEVER_ENDS_REPEAT:-3}"
for n in "$onecore_repeat" "$busy_repeat" "$onecore_limit" "$busy_limit" "$never_limit" "$never_repeat"; do
  if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "searchreport: the repeats and limits must be positive whole numbers ($n)" >&2
    exit 2
  fi
done
if ((${#onecore_cpus[@]} == 0)) || { needs busy && ((${#busy_sets[@]} == 0)) && [[ -z "$busy_alone" ]]; }; then
  echo "searchreport: no cores for onecore or busybench" >&2
  exit 2
fi
mapfile -t placed_cores < <(cores_or_allowed "${REPORT_PLACED_CORES:-}")
seed_times="$bench/searchreport-seed.tsv"
times_file="${REPORT_TIMES:-$new/searchreport-times.tsv}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

name_of() { basename "$1" .DAT; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
# Keeps the time of one case of a part: part, school, power, variant, rounds, seconds.
keep_time() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >> "$times_file"; }
# A folder of its own (the second argument) holding only the given school,
# for the scripts that read a folder.
folder_of() {
  mkdir -p "$2"
  ln -sf "$(realpath "$1")" "$2/"
  echo "$2"
}
# The path of a school by its name.
path_of() {
  local data
  for data in "${schools[@]}"; do [[ "$(name_of "$data")" == "$1" ]] && echo "$data"; done
}
# The plan of a run (searchplan.py's lines) over the schools given, with
# this run's settings or, given "full", a full run's.
plan() {
  local which="$1"
  shift
  local names=()
  for data in "$@"; do names+=("$(name_of "$data")"); done
  if [[ "$which" == full ]]; then
    python3 "$bench/searchplan.py" --times "$seed_times" --times "$times_file" --schools "${names[*]}" \
      --powers "$full_powers" --placed-powers "$full_placed_powers" --onecore-rounds "$full_onecore_repeat" \
      --busy-rounds "$full_busy_repeat" --never "$full_never" --onecore-slots "$(wc -w <<< "$full_onecore_cpus")" \
      --busy-sets "$full_sets" --busy-alone "$full_alone" --loads "$full_loads" \
      --placed-slots "$(getconf _NPROCESSORS_ONLN)"
  else
    python3 "$bench/searchplan.py" --times "$seed_times" --times "$times_file" --schools "${names[*]}" \
      --parts "$parts" --powers "$powers" --placed-powers "$placed_powers" --onecore-rounds "$onecore_repeat" \
      --busy-rounds "$busy_repeat" --onecore-limit "$onecore_limit" --busy-limit "$busy_limit" \
      --placed-limit "$placed_limit" --never "$never" --never-limit "$never_limit" --never-rounds "$never_repeat" \
      --onecore-slots "${#onecore_cpus[@]}" --busy-sets "${busy_sets[*]}" --busy-alone "$busy_alone" \
      --loads "$busy_loads" --placed-slots "${#placed_cores[@]}"
  fi
}
# The estimate lines of a plan as one sentence.
estimate_text() {
  awk 'function span(s) { return s < 60 ? sprintf("%.0f s", s) : s < 3600 ? sprintf("%.0f min", s / 60) : sprintf("%.1f h", s / 3600) }
    $1 == "estimate" {
      total += $3; untimed += $4
      line = line sprintf("%s%s %s", n++ ? ", " : "", $2, span($3))
      if ($4 > 0) line = line sprintf(" (%d cases not yet timed)", $4)
    }
    END {
      printf "%s %s: %s", untimed ? "at least" : "about", span(total), line
    }'
}

plan this "${schools[@]}" > "$work/plan.txt" || exit 2
echo "# The search's report"
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), a machine of $(getconf _NPROCESSORS_ONLN) cores (this script on $(taskset -cp $$ | sed 's/.*: *//')), load before $(cut -d' ' -f1-3 /proc/loadavg)."
echo "Builds: new $(realpath "$new"); old ${REPORT_OLD:--}; reference ${REPORT_REFERENCE:--}; before ${REPORT_BEFORE:--}${REPORT_REFERENCE_FOR:+; reference for $REPORT_REFERENCE_FOR}."
echo "Schools: $(for d in "${schools[@]}"; do name_of "$d"; done | paste -sd ' '); powers $powers; rounds $onecore_repeat (onecore), $busy_repeat (busybench); limits $onecore_limit s (onecore), $busy_limit s (busybench), $placed_limit s (placed counts)${never:+; ending in neither build: $never, at $never_limit s, onecore one round, busybench $never_repeat rounds}."
echo "This run takes $(estimate_text < "$work/plan.txt") (from the times of each case kept in $times_file, else those of $seed_times)."
if [[ "${REPORT_DRY_RUN:-}" == 1 ]]; then
  echo
  echo "The plan, the longest cases of each queue first: onecore SCHOOL POWER LIMIT ROUNDS, busybench side by side"
  echo "(shared) SCHOOL POWER BUSY LIMIT ROUNDS, alone SET SCHOOL POWER BUSY LIMIT ROUNDS, placed SCHOOL POWER; each"
  echo "with its seconds estimated (? not yet timed):"
  echo
  grep -v '^estimate ' "$work/plan.txt" | sed 's/^/    /'
  exit 0
fi

touch "$times_file" || exit 2
status=0
run_start="$(now)"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# onecore.sh, a case on each core of the list at a time.
mkdir -p "$work/onecore"
onecore_case() {
  local cpu="$1" school power limit rounds
  read -r school power limit rounds _ <<< "$2"
  local data out="$work/onecore/$school.p$power" start
  data="$(path_of "$school")"
  start="$(now)"
  VESTRADO_SCHOOLS="$(folder_of "$data" "$out.schools")" ONECORE_POWERS="$power" ONECORE_REPEAT="$rounds" \
    ONECORE_CPU="$cpu" ONECORE_LIMIT="$limit" ONECORE_REFERENCE_FOR="${REPORT_REFERENCE_FOR:-}" \
    bash "$bench/onecore.sh" "$REPORT_OLD" "$REPORT_REFERENCE" "$new" > "$out.txt" 2> "$out.err" || touch "$out.failed"
  keep_time onecore "$school" "$power" - "$rounds" "$(since "$start")"
}
onecore_rows="$work/onecore.txt"
if needs onecore; then
  part_start="$(now)"
  awk '$1 == "onecore" { $1 = ""; print }' "$work/plan.txt" > "$work/onecore.jobs"
  run_queue onecore_case "$work/onecore.jobs" "${onecore_cpus[@]}"
  for data in "${schools[@]}"; do
    for power in $powers; do
      out="$work/onecore/$(name_of "$data").p$power"
      [[ -s "$onecore_rows" ]] || head -n 1 "$out.txt" > "$onecore_rows"
      tail -n +2 "$out.txt" >> "$onecore_rows"
      if [[ -e "$out.failed" ]]; then
        status=1
        cat "$out.err" >&2
      fi
    done
  done
  onecore_time="$(since "$part_start")"
fi

# busybench.sh, a case on a core set: the sets of the shared list side by
# side, then the sets alone. Each case's start, end and load go to a log,
# to tell what ran beside it.
mkdir -p "$work/busy"
busy_case() {
  local set="$1" school power load limit rounds
  read -r school power load limit rounds _ <<< "$2"
  local out="$work/busy/$school.p$power.$set.l$load" start
  start="$(now)"
  BUSY_CORES="$set" BUSY_LOADS="$load" BUSY_POWERS="$power" BUSY_REPEAT="$rounds" \
    BUSY_THREADS="${REPORT_BUSY_THREADS:-1}" BUSY_TIME_LIMIT="$limit" \
    bash "$bench/busybench.sh" "$(path_of "$school")" "$new" > "$out.txt" 2> "$out.err" || touch "$out.failed"
  printf '%s %s %s %s\n' "$start" "$(now)" "$load" "$out" >> "$work/busy.log"
  # The rounds run: the default's threads, one entry a run.
  rounds="$(awk 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "threads") c = i } NR == 2 { print split($c, a, "/") }' "$out.txt")"
  keep_time busy "$school" "$power" "$(expand_cores "$set" | wc -l)/$load" "${rounds:-1}" "$(since "$start")"
}
busy_rows="$work/busy.txt"
if needs busy; then
  part_start="$(now)"
  awk '$1 == "shared" { $1 = ""; print }' "$work/plan.txt" > "$work/busy.jobs"
  ((${#busy_sets[@]} > 0)) && run_queue busy_case "$work/busy.jobs" "${busy_sets[@]}"
  while read -r _ set job; do
    busy_case "$set" "$job"
  done < <(grep '^alone ' "$work/plan.txt")
  # The rows in the order of the plan, each with what ran beside it: the
  # other cases whose runs overlapped its own, and of them those beside
  # busy processes.
  while read -r start end load out; do
    beside="$(awk -v s="$start" -v e="$end" -v me="$out" '$4 != me && $1 < e && s < $2 { ++n; if ($3 > 0) ++b }
      END { printf "%d, %d busy", n, b }' "$work/busy.log")"
    [[ -s "$busy_rows" ]] || echo "$(head -n 1 "$out.txt") beside" > "$busy_rows"
    tail -n +2 "$out.txt" | sed "s/\$/ $beside/" >> "$busy_rows"
    if [[ -e "$out.failed" ]]; then
      status=1
      cat "$out.err" >&2
    fi
  done < <(sort -k4 "$work/busy.log")
  busy_time="$(since "$part_start")"
fi

# placedcounts.sh, every case at once on its cores; each case's time is
# the sum of its two runs' seconds.
placed_table="$work/placed.txt"
if needs placed; then
  part_start="$(now)"
  mkdir -p "$work/placed"
  PLACED_POWERS="$placed_powers" PLACED_TIME_LIMIT="$placed_limit" PLACED_KEEP="$work/placed" \
    PLACED_CORES="$(IFS=,; echo "${placed_cores[*]}")" \
    bash "$bench/placedcounts.sh" "$REPORT_BEFORE" "$new" "${schools[@]}" > "$placed_table" 2> "$work/placed.err" ||
    { status=1; cat "$work/placed.err" >&2; }
  for data in "${schools[@]}"; do
    for power in $placed_powers; do
      seconds=0
      for b in 0 1; do
        line="$(cat "$work/placed/$(name_of "$data").p$power.$b.json" 2> /dev/null)"
        seconds="$(awk -v a="$seconds" -v b="$(field seconds "$line")" 'BEGIN { print a + b }')"
      done
      keep_time placed "$(name_of "$data")" "$power" - 1 "$seconds"
    done
  done
  placed_time="$(since "$part_start")"
fi

# A table of columns split by blanks as markdown; the columns past the
# count given are one column (onecore's last one holds blanks).
markdown() {
  awk -v n="$1" 'NF > 0 {
      if (NR == 1 && n > NF) n = NF
      line = "|"
      for (i = 1; i < n && i <= NF; ++i) line = line " " $i " |"
      rest = ""
      for (i = n; i <= NF; ++i) rest = rest (i > n ? " " : "") $i
      print line " " rest " |"
      if (NR == 1) { sep = "|"; for (i = 1; i <= n; ++i) sep = sep "---|"; print sep }
    }' "$2"
}

# The verdicts.
verdicts="$work/verdicts.txt"
: > "$verdicts"
if needs onecore; then
  # Rows: school run old_s new_s speedup old_placed new_placed old_evals
  # new_evals same_as_reference; a median run stopped shows as >LIMIT (old)
  # or SECONDS(stop) (new).
  awk 'NR > 1 {
      what = $1 " " $2
      old = $3; old_stopped = sub(/^>/, "", old)
      nw = $4; new_stopped = sub(/\(stop\)$/, "", nw)
      old += 0; nw += 0
      if (old_stopped && new_stopped)
        neither = neither sprintf("; %s (placed at the limit: old %s, new %s)", what, $6, $7)
      else if (new_stopped) {
        ++timed
        missed = missed sprintf("; %s (the new build stopped at %s s where the old one ended in %s s)", what, nw, old)
      } else if (old_stopped) {
        ++timed
        if (nw <= old / 2) ++met
        else untold = untold sprintf("; %s (the old build stopped at %s s, the new one took %s s, over half of it)", what, old, nw)
      } else if (old + 0 > 5) {
        ++timed
        if (nw > 0 && old / nw >= 2) ++met
        else missed = missed sprintf("; %s (%s)", what, $5)
      }
      same = $10
      if (same == "yes") ++equal
      else if (same == "NO") differ = differ ", " what
      else notcompared = notcompared ", " what
    }
    END {
      if (timed == 0) print "- Twice the old build'\''s speed at one thread where it takes over 5 s: no such run in this report."
      else printf "- Twice the old build'\''s speed at one thread where it takes over 5 s: %s (%d of %d runs%s%s).\n",
        missed != "" ? "**not met**" : untold != "" ? "not shown" : "**met**", met, timed,
        missed == "" ? "" : "; not met:" substr(missed, 2), untold == "" ? "" : "; not told:" substr(untold, 2)
      if (neither != "")
        printf "- Ending in neither build within the limit (not counted as met or failed; the old build prints no count when stopped): %s.\n", substr(neither, 3)
      printf "- One thread'\''s files equal to the reference build'\''s: %s (%d equal%s%s).\n",
        differ == "" ? "**met**" : "**not met**", equal, differ == "" ? "" : "; different: " substr(differ, 3),
        notcompared == "" ? "" : "; not compared, no run ended or the reference did not: " substr(notcompared, 3)
      exit differ != "" || missed != ""
    }' "$onecore_rows" >> "$verdicts" || status=1
fi
if needs busy; then
  # Header: school p cores busy t1 default [others] ratio ±t1 ±def verdict
  # threads placed identical beside.
  awk 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    {
      what = $1 " p" $2 " on " $3 ", " $4 " busy"
      v = $(col["verdict"]); r = $(col["ratio"])
      ++rows
      # A run too short for the default to try threads is run once; "1:0%"
      # each time says that the default ran the one-thread search.
      stopped_case = $(col["identical"]) == "stopped"
      if (v == "-" && stopped_case) untold = untold "; " what " (placed " $(col["placed"]) ")"
      else if (v == "-" && $(col["threads"]) ~ /^1:0%(\/1:0%)*$/) ++short
      else if (v == "slower") slower = slower "; " what " (" r ")"
      else if (v == "fewer") fewer = fewer "; " what " (placed " $(col["placed"]) ")"
      else if (v == "no-fewer") byplaced = byplaced "; " what " (placed " $(col["placed"]) ")"
      else if (v == "-") untold = untold "; " what " (" r ")"
      f = $(col["identical"])
      if (f == "NO") differ = differ "; " what
      else if (f == "stopped") stopped = stopped "; " what
    }
    END {
      bad = slower != "" || fewer != ""
      printf "- The default never slower than one thread: %s (%d cases, %d of them too short for threads%s%s%s%s).\n",
        bad ? "**not met**" : untold != "" ? "not shown where a case ran under three times" : "**met**", rows, short,
        slower == "" ? "" : "; slower beyond the spread" slower,
        fewer == "" ? "" : "; runs of both settings stopped at the limit, every run of the default placing fewer" fewer,
        byplaced == "" ? "" : "; runs of both settings stopped at the limit, the default placing no fewer beyond the spread (told by the sessions placed, not by time)" byplaced,
        untold == "" ? "" : "; fewer than three runs" untold
      printf "- The default'\''s files equal to one thread'\''s: %s%s%s.\n", differ == "" ? "**met**" : "**not met**",
        differ == "" ? "" : " (different" differ ")",
        stopped == "" ? "" : " (a run stopped, whose files depend on where the clock stopped it; those of the runs that ended compared" stopped ")"
      exit bad || differ != ""
    }' "$busy_rows" >> "$verdicts" || status=1
fi

echo
echo "## Verdicts"
echo
cat "$verdicts"
if needs placed; then
  echo "- The sessions placed before and after: the table below."
fi
if needs onecore; then
  echo
  echo "## One thread against the old build (onecore.sh)"
  echo
  echo "Up to ${#onecore_cpus[@]} cases at once, each on a core of its own among ${onecore_cpus[*]}, the old and new builds alternating on it; every other core idle or running this report's other cases."
  echo
  markdown 10 "$onecore_rows"
fi
if needs busy; then
  echo
  echo "## The default against one thread (busybench.sh)"
  echo
  text=()
  ((${#busy_sets[@]} > 0)) && text+=("the cases of core sets ${busy_sets[*]} side by side, up to ${#busy_sets[@]} at once, each on its set with its own busy processes where its row says so")
  [[ -n "$busy_alone" ]] && text+=("${text[*]:+then }those of $busy_alone one at a time, nothing beside them")
  echo "Conditions: $(IFS=';'; echo "${text[*]}" | sed 's/;/; /g'). The default and one thread alternate within a case. \"beside\": the other cases that ran at some time during the case, and how many of them beside busy processes."
  echo
  markdown "$(head -n 1 "$busy_rows" | wc -w)" "$busy_rows"
fi
if needs placed; then
  echo
  echo "## Sessions placed before and after (placedcounts.sh)"
  echo
  cat "$placed_table"
fi
echo
echo "## Time"
echo
took=()
needs onecore && took+=("onecore $onecore_time s")
needs busy && took+=("busybench $busy_time s")
needs placed && took+=("placed counts $placed_time s")
printf 'This run: %s s (%s); load before %s, after %s.\n' "$(since "$run_start")" \
  "$(IFS=';'; echo "${took[*]}" | sed 's/;/, /g')" "$load_before" "$(cut -d' ' -f1-3 /proc/loadavg)"
echo "A full run (every school, powers $full_powers, placed counts at $full_placed_powers, the default cores and rounds) takes $(plan full "${all_schools[@]}" | estimate_text), from the times kept now."
exit "$status"
