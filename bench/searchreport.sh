#!/usr/bin/env bash
# The search's report in one run: on each school at each power it runs
#   - onecore.sh: the build before the deep search (OLD) against this build
#     on one core at --threads 1, this build's files against REFERENCE's;
#   - busybench.sh: this build's default against --threads 1 on each core
#     set, idle and beside busy processes, each setting's files against one
#     thread's;
#   - placedcounts.sh: the sessions placed by BEFORE and by this build;
# and prints one markdown report: a verdict line per requirement (twice
# OLD's speed where OLD takes over 5 s; the default never slower than one
# thread; every file equal to the reference's), the three tables, what the
# run took, and how long a full run takes, estimated from the times of the
# runs of this script (this one and earlier ones that kept the same times
# file).
#   REPORT_OLD=DIR REPORT_REFERENCE=DIR REPORT_BEFORE=DIR [REPORT_NEW=DIR] bash bench/searchreport.sh
# The builds (build folders holding bench/genbench): REPORT_OLD, REPORT_REFERENCE
# and REPORT_BEFORE as above; REPORT_NEW, this build (default build/).
# A full run is every school of the shared folder ($VESTRADO_SCHOOLS) at
# powers 4 and 6 (placed counts at 2, 4 and 6), onecore 3 times over,
# busybench 5 times over on cores 0,1 and 0-7, idle and beside 2 busy
# processes: hours, and the whole machine. Narrow it with
#   REPORT_SCHOOLS   school names or .DAT paths (default: every school)
#   REPORT_POWERS    powers of onecore and busybench (default "4 6")
#   REPORT_PLACED_POWERS  powers of the placed counts (default "2 4 6")
#   REPORT_REPEAT    runs of each setting in onecore and busybench (default 3 and 5)
#   REPORT_PARTS     which of "onecore busy placed" to run (default all)
#   REPORT_BUSY_CORES, REPORT_BUSY_LOADS  busybench's core sets and busy
#                    process counts (default "0,1 0-7" and "0 2")
#   REPORT_BUSY_THREADS  busybench's thread counts beside the default (default 1)
#   REPORT_ONECORE_CPU  onecore's core (default 5)
#   REPORT_PLACED_CORES placedcounts' cores (default: those this script may run on)
#   REPORT_ONECORE_LIMIT, REPORT_BUSY_LIMIT, REPORT_PLACED_LIMIT  seconds
#                    after which a run stops (default 600, 120 and 60)
#   REPORT_REFERENCE_FOR  "school=BUILD_DIR" words: the reference build of
#                    schools whose files a mend changed on purpose
#   REPORT_TIMES     the file of case times kept for the estimate (default
#                    NEW/searchreport-times.tsv)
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

full_powers="4 6"
full_placed_powers="2 4 6"
full_onecore_repeat=3
full_busy_repeat=5
full_cores="0,1 0-7"
full_loads="0 2"
powers="${REPORT_POWERS:-$full_powers}"
placed_powers="${REPORT_PLACED_POWERS:-$full_placed_powers}"
onecore_repeat="${REPORT_REPEAT:-$full_onecore_repeat}"
busy_repeat="${REPORT_REPEAT:-$full_busy_repeat}"
busy_cores="${REPORT_BUSY_CORES:-$full_cores}"
busy_loads="${REPORT_BUSY_LOADS:-$full_loads}"
mapfile -t placed_cores < <(cores_or_allowed "${REPORT_PLACED_CORES:-}")
times_file="${REPORT_TIMES:-$new/searchreport-times.tsv}"
touch "$times_file" || exit 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

name_of() { basename "$1" .DAT; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
# Keeps the time of one case of a part: part, school, power, variant, repeat, seconds.
keep_time() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >> "$times_file"; }
# A folder holding only the given school, for the scripts that read a folder.
folder_of() {
  local f="$work/schools-$(name_of "$1")"
  mkdir -p "$f"
  ln -sf "$(realpath "$1")" "$f/"
  echo "$f"
}

status=0
run_start="$(now)"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"

# onecore.sh, a case at a time: its table's rows and each case's time.
onecore_rows="$work/onecore.txt"
if needs onecore; then
  part_start="$(now)"
  for data in "${schools[@]}"; do
    for power in $powers; do
      case_start="$(now)"
      VESTRADO_SCHOOLS="$(folder_of "$data")" ONECORE_POWERS="$power" ONECORE_REPEAT="$onecore_repeat" \
        ONECORE_CPU="${REPORT_ONECORE_CPU:-5}" ONECORE_LIMIT="${REPORT_ONECORE_LIMIT:-600}" \
        ONECORE_REFERENCE_FOR="${REPORT_REFERENCE_FOR:-}" \
        bash "$bench/onecore.sh" "$REPORT_OLD" "$REPORT_REFERENCE" "$new" > "$work/case.txt" 2> "$work/case.err" ||
        { status=1; cat "$work/case.err" >&2; }
      [[ -s "$onecore_rows" ]] || head -n 1 "$work/case.txt" > "$onecore_rows"
      tail -n +2 "$work/case.txt" >> "$onecore_rows"
      keep_time onecore "$(name_of "$data")" "$power" - "$onecore_repeat" "$(since "$case_start")"
    done
  done
  onecore_time="$(since "$part_start")"
fi

# busybench.sh, a case and a core set and load at a time.
busy_rows="$work/busy.txt"
if needs busy; then
  part_start="$(now)"
  for set in $busy_cores; do
    for load in $busy_loads; do
      for data in "${schools[@]}"; do
        for power in $powers; do
          case_start="$(now)"
          BUSY_CORES="$set" BUSY_LOADS="$load" BUSY_POWERS="$power" BUSY_REPEAT="$busy_repeat" \
            BUSY_THREADS="${REPORT_BUSY_THREADS:-1}" BUSY_TIME_LIMIT="${REPORT_BUSY_LIMIT:-120}" \
            bash "$bench/busybench.sh" "$data" "$new" > "$work/case.txt" 2> "$work/case.err" ||
            { status=1; cat "$work/case.err" >&2; }
          [[ -s "$busy_rows" ]] || head -n 1 "$work/case.txt" > "$busy_rows"
          tail -n +2 "$work/case.txt" >> "$busy_rows"
          keep_time busy "$(name_of "$data")" "$power" "$set/$load" "$busy_repeat" "$(since "$case_start")"
        done
      done
    done
  done
  busy_time="$(since "$part_start")"
fi

# placedcounts.sh, every case at once on its cores; each case's time is
# the sum of its two runs' seconds.
placed_table="$work/placed.txt"
if needs placed; then
  part_start="$(now)"
  mkdir -p "$work/placed"
  PLACED_POWERS="$placed_powers" PLACED_TIME_LIMIT="${REPORT_PLACED_LIMIT:-60}" PLACED_KEEP="$work/placed" \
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
  # Rows: school run old_s new_s speedup ... same_as_reference.
  awk 'NR > 1 {
      old = $3; sub(/^>/, "", old); speed = $5; lower = speed ~ /^>/; sub(/^>/, "", speed); sub(/x$/, "", speed)
      if (old + 0 > 5) {
        ++slow
        if (speed + 0 >= 2) ++met
        else if (lower || $4 ~ /stop/) unknown = unknown " " $1 " " $2 " (" $5 ", a run stopped)"
        else missed = missed " " $1 " " $2 " (" $5 ")"
      }
      same = $10
      if (same == "yes") ++equal
      else if (same == "NO") differ = differ " " $1 " " $2
      else notcompared = notcompared " " $1 " " $2
    }
    END {
      if (slow == 0) print "- Twice the old build'\''s speed at one thread where it takes over 5 s: no such run in this report."
      else printf "- Twice the old build'\''s speed at one thread where it takes over 5 s: %s (%d of %d runs%s%s).\n",
        missed == "" && unknown == "" ? "**met**" : missed == "" ? "not shown" : "**not met**", met, slow,
        missed == "" ? "" : "; under 2x:" missed, unknown == "" ? "" : "; not told:" unknown
      printf "- One thread'\''s files equal to the reference build'\''s: %s (%d equal%s%s).\n",
        differ == "" ? "**met**" : "**not met**", equal, differ == "" ? "" : "; different:" differ,
        notcompared == "" ? "" : "; not compared:" notcompared
      exit differ != "" || missed != ""
    }' "$onecore_rows" >> "$verdicts" || status=1
fi
if needs busy; then
  # Header: school p cores busy t1 default [others] ratio ±t1 ±def verdict threads placed identical.
  awk 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    {
      what = $1 " p" $2 " on " $3 ", " $4 " busy"
      v = $(col["verdict"]); r = $(col["ratio"])
      ++rows
      # A run too short for the default to try threads is run once; "1:0%"
      # each time says that the default ran the one-thread search.
      if (v == "-" && $(col["threads"]) ~ /^1:0%(\/1:0%)*$/) ++short
      else if (v == "slower") slower = slower "; " what " (" r ")"
      else if (v == "-") untold = untold "; " what " (" r ")"
      f = $(col["identical"])
      if (f == "NO") differ = differ "; " what
      else if (f == "stopped") stopped = stopped "; " what
    }
    END {
      printf "- The default never slower than one thread: %s (%d cases, %d of them too short for threads%s%s).\n",
        slower != "" ? "**not met**" : untold != "" ? "not shown where a case ran under three times" : "**met**", rows,
        short, slower == "" ? "" : "; slower beyond the spread" slower, untold == "" ? "" : "; fewer than three runs" untold
      printf "- The default'\''s files equal to one thread'\''s: %s%s%s.\n", differ == "" ? "**met**" : "**not met**",
        differ == "" ? "" : " (different" differ ")", stopped == "" ? "" : " (not compared, stopped" stopped ")"
      exit slower != "" || differ != ""
    }' "$busy_rows" >> "$verdicts" || status=1
fi

# The estimate of a full run from the kept times: each case's latest time,
# scaled to a full run's repeats; the placed counts shared over their cores.
estimate() {
  local names=()
  for data in "${all_schools[@]}"; do names+=("$(name_of "$data")"); done
  awk -F'\t' -v schools="${names[*]}" -v powers="$full_powers" -v placed_powers="$full_placed_powers" \
    -v cores="$full_cores" -v loads="$full_loads" -v r1="$full_onecore_repeat" -v r5="$full_busy_repeat" \
    -v placed_cores="${#placed_cores[@]}" '
    { key = $1 SUBSEP $2 SUBSEP $3 SUBSEP $4; t[key] = $6 / $5; any[$1 SUBSEP $2 SUBSEP $3] = $6 / $5 }
    function span(seconds) { return seconds < 3600 ? sprintf("%.0f min", seconds / 60) : sprintf("%.1f h", seconds / 3600) }
    function add(part, per, value) { if (value == "") { ++unknown[part]; return } sum[part] += value * per }
    END {
      ns = split(schools, s, " "); np = split(powers, p, " "); nq = split(placed_powers, q, " ")
      nc = split(cores, c, " "); nl = split(loads, l, " ")
      for (i = 1; i <= ns; ++i) {
        for (j = 1; j <= np; ++j) {
          k = "onecore" SUBSEP s[i] SUBSEP p[j] SUBSEP "-"
          add("onecore", r1, k in t ? t[k] : "")
          for (a = 1; a <= nc; ++a) for (b = 1; b <= nl; ++b) {
            k = "busy" SUBSEP s[i] SUBSEP p[j] SUBSEP c[a] "/" l[b]
            g = "busy" SUBSEP s[i] SUBSEP p[j]
            add("busy", r5, k in t ? t[k] : g in any ? any[g] : "")
          }
        }
        for (j = 1; j <= nq; ++j) {
          k = "placed" SUBSEP s[i] SUBSEP q[j] SUBSEP "-"
          add("placed", 1 / placed_cores, k in t ? t[k] : "")
        }
      }
      total = 0
      line = ""
      for (part in sum) total += sum[part]
      split("onecore busy placed", order, " ")
      for (o = 1; o <= 3; ++o) {
        part = order[o]
        line = line sprintf("%s%s %s", o > 1 ? ", " : "", part, span(sum[part]))
        if (unknown[part] > 0) line = line sprintf(" and %d cases not yet timed", unknown[part])
        untimed += unknown[part]
      }
      head = sprintf("A full run (every school, powers %s, placed counts at %s)", powers, placed_powers)
      if (untimed == 0) printf "%s takes about %s: %s (the latest kept time of each case, scaled to a full run'\''s repeats).\n", head, span(total), line
      else printf "%s takes at least %s: %s (the latest kept time of each case timed so far, scaled to a full run'\''s repeats; narrow runs of the cases not yet timed complete the estimate).\n", head, span(total), line
    }' "$times_file"
}

echo "# The search's report"
echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), a machine of $(getconf _NPROCESSORS_ONLN) cores (this script on $(taskset -cp $$ | sed 's/.*: *//')), load before $load_before."
echo "Builds: new $(realpath "$new"); old ${REPORT_OLD:--}; reference ${REPORT_REFERENCE:--}; before ${REPORT_BEFORE:--}."
echo "Schools: $(for d in "${schools[@]}"; do name_of "$d"; done | paste -sd ' '); powers $powers; repeats $onecore_repeat (onecore), $busy_repeat (busybench)."
echo
echo "## Verdicts"
echo
cat "$verdicts"
if needs placed; then
  echo "- The sessions placed before and after: the table below."
fi
if needs onecore; then
  echo
  echo "## One thread against the old build, on core ${REPORT_ONECORE_CPU:-5} (onecore.sh)"
  echo
  markdown 10 "$onecore_rows"
fi
if needs busy; then
  echo
  echo "## The default against one thread (busybench.sh)"
  echo
  markdown 99 "$busy_rows"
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
printf 'This run: %s s (%s); load after %s.\n' "$(since "$run_start")" "$(IFS=';'; echo "${took[*]}" | sed 's/;/, /g')" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
estimate
exit "$status"
