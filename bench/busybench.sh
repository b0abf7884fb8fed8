#!/usr/bin/env bash
# Whether the search's threads pay, idle and on a busy machine: runs
# genbench (seed 1, simple search) on each school at each power with each
# thread setting in turn (--threads 1, the default, 2, 8), bound to each set
# of cores with `taskset`, beside a number of busy processes (each
# `yes > /dev/null`, bound to the same cores), and prints one table, a row per
# case: the median time of each setting; the default's median over one
# thread's; the spread of one thread's and of the default's runs (their
# slowest less their quickest, over their median); what the medians say
# beside the spread ("slower": every run of the default took longer than
# every run of one thread; "faster": the other way; "same": the runs
# overlap; "-": fewer than three runs each); the most threads the default
# took with the share of its run on more than one ("2:3%", each run); the
# sessions placed by one thread and the default (medians; they differ only
# in runs the time limit stopped); and whether every solution file of the
# case is byte for byte that of its first one-thread run.
#   bash bench/busybench.sh SCHOOL.DAT... [BUILD_DIR]
# $BUSY_POWERS: the powers (default "4 6"); $BUSY_THREADS: the settings
# besides the default (default "1 2 8"; 1 is always run, it is the
# reference); $BUSY_CORES: the core sets as `taskset -c` takes them, "free"
# for none (default "free"); $BUSY_LOADS: the counts of busy processes
# (default "0 2"); $BUSY_REPEAT: runs of each setting, alternating (default
# 5; a case whose first one-thread run takes under $BUSY_QUICK seconds,
# default 2, is run once: the default tries no threads in so short a run);
# $BUSY_TIME_LIMIT: seconds after which a run stops (genbench's
# --time-limit; none by default). A stopped run's files depend on where the
# clock stopped it: a case with a stopped run shows "stopped" for its files,
# the files of its runs that ended compared with one thread's first run that
# ended ("NO" where they differ). Where runs of both settings stopped, their
# times say nothing (each is the limit): the verdict compares the sessions
# placed at the limit instead: "fewer" where every run of the default placed
# fewer than every run of one thread (three runs a side at least),
# "no-fewer" otherwise; with fewer runs, "no-fewer" where the default's
# median is at least one thread's, "-" where it is below. The busy
# processes are this script's alone: they are ended by their own ids when it
# ends. Exit status 1 when a pair of solution files differs or a run fails.
#
# On a machine of 8 cores, 2, 4 and 8 of them, idle and beside two busy
# processes:
#   BUSY_CORES="0,1 0-3 0-7" BUSY_LOADS="0 2" BUSY_REPEAT=5 BUSY_TIME_LIMIT=120 \
#       bash bench/busybench.sh ../shared/schools/*.DAT
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH_ROOT="$root"
# shellcheck source=bench/benchlib.sh
source "$root/bench/benchlib.sh"
schools=()
build="${VESTRADO_BUILD_DIR:-$root/build}"
for arg in "$@"; do
  if [[ -d "$arg" ]]; then build="$arg"; else schools+=("$arg"); fi
done
genbench="$build/bench/genbench"
if [[ ${#schools[@]} -eq 0 || ! -x "$genbench" ]]; then
  echo "usage: bash bench/busybench.sh SCHOOL.DAT... [BUILD_DIR] (no genbench at $genbench?)" >&2
  exit 2
fi
powers="${BUSY_POWERS:-4 6}"
read -r -a others <<< "0 $(tr ' ' '\n' <<< "${BUSY_THREADS:-1 2 8}" | grep -vx '1' | tr '\n' ' ')"
settings=(1 "${others[@]}")
cores="${BUSY_CORES:-free}"
loads="${BUSY_LOADS:-0 2}"
repeat="${BUSY_REPEAT:-5}"
quick="${BUSY_QUICK:-2}"
work="$(mktemp -d)"
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2> /dev/null; done
  for pid in "${busy[@]}"; do wait "$pid" 2> /dev/null; done
  busy=()
}
trap 'stop_busy; rm -rf "$work"' EXIT

# The spread of each list of times (slowest less quickest, over the median,
# in percent) and what the second list's runs say against the first's, or
# the verdict given as the third argument.
spread_verdict() {
  local one other
  one="$(tr ' ' '\n' <<< "$1" | grep . | sort -g | tr '\n' ' ')"
  other="$(tr ' ' '\n' <<< "$2" | grep . | sort -g | tr '\n' ' ')"
  awk -v one="$one" -v other="$other" -v given="${3:-}" '
    function stats(text, s,   n, v) {
      n = split(text, v, " ")
      s["spread"] = "-"
      if (n == 0) return 0
      s["lo"] = v[1] + 0; s["hi"] = v[n] + 0
      m = v[int((n + 1) / 2)] + 0
      if (m > 0) s["spread"] = sprintf("%d%%", 100 * (s["hi"] - s["lo"]) / m + 0.5)
      return n
    }
    BEGIN {
      a = stats(one, x); b = stats(other, y)
      verdict = "-"
      # Fewer than three runs a side tell nothing of the spread.
      if (a >= 3 && b >= 3) verdict = y["lo"] > x["hi"] ? "slower" : y["hi"] < x["lo"] ? "faster" : "same"
      if (given != "") verdict = given
      printf "%6s %6s %-7s", x["spread"], y["spread"], verdict
    }'
}
name() { case "$1" in 0) echo default ;; *) echo "t$1" ;; esac; }

status=0
printf '%-34s %-2s %-6s %-4s' school p cores busy
for s in "${settings[@]}"; do printf ' %8s' "$(name "$s")"; done
printf ' %6s %6s %6s %-7s %-14s %-11s %s\n' ratio "±t1" "±def" verdict threads placed identical
for set in $cores; do
  bind=()
  [[ "$set" != free ]] && bind=(taskset -c "$set")
  for load in $loads; do
    stop_busy
    for ((b = 0; b < load; ++b)); do
      "${bind[@]}" yes > /dev/null &
      busy+=("$!")
    done
    sleep 1
    for data in "${schools[@]}"; do
      for power in $powers; do
        declare -A times=() placed=()
        shares=()
        declare -A stops=()
        ended=()
        for ((r = 0; r < repeat; ++r)); do
          # One thread first, whose first run is the reference, then the
          # others; every other round the other way round, so that neither
          # setting always runs after the same one.
          order=(1 "${others[@]}")
          if ((r % 2 == 1)); then
            order=()
            for ((k = ${#settings[@]} - 1; k >= 0; --k)); do order+=("${settings[k]}"); done
          fi
          for s in "${order[@]}"; do
            options=(--seed 1 --power "$power")
            [[ -n "${BUSY_TIME_LIMIT:-}" ]] && options+=(--time-limit "$BUSY_TIME_LIMIT")
            [[ "$s" != 0 ]] && options+=(--threads "$s")
            out="$work/run"
            if ! line="$("${bind[@]}" "$genbench" "${options[@]}" "$data" "$out.R01" 2> "$out.err" | tail -n 1)" ||
              [[ -z "$(field seconds "$line")" ]]; then
              echo "busybench: genbench failed ($data p$power, cores $set, $load busy, $(name "$s"))" >&2
              tail -n 3 "$out.err" >&2
              status=1
              continue
            fi
            times[$s]+="$(field seconds "$line") "
            placed[$s]+="$(field placed "$line") "
            if [[ "$s" == 0 ]]; then
              # The most threads the default took, and its share of the run on more than one.
              shares+=("$(field threads "$line"):$(awk -v ms="$(field threaded_ms "$line")" \
                -v s="$(field seconds "$line")" 'BEGIN { if (s > 0) printf "%d%%", ms / (10 * s); else print "-" }')")
            fi
            if [[ "$line" == *'"stopped":true'* ]]; then
              stops[$s]=$((${stops[$s]:-0} + 1))
            else
              # Kept to be compared with one thread's first run that ended.
              keep="$work/ended${#ended[@]}"
              cp "$out.R01" "$keep.R01"
              cp "$out.T01" "$keep.T01"
              ended+=("$s:$keep")
            fi
          done
          # A run too short for the default to try threads is run once: its
          # "1:0%" shows that the default ran the one-thread search.
          first="${times[1]:-}"
          first="${first%% *}"
          if [[ -n "$first" ]] && awk -v t="$first" -v q="$quick" 'BEGIN { exit !(t < q) }'; then break; fi
        done
        identical=yes
        ((${#stops[@]} > 0)) && identical=stopped
        reference=""
        for e in "${ended[@]}"; do
          [[ -z "$reference" && "${e%%:*}" == 1 ]] && reference="${e#*:}"
        done
        for e in "${ended[@]}"; do
          [[ -n "$reference" ]] || break
          for ext in R01 T01; do
            if ! cmp -s "$reference.$ext" "${e#*:}.$ext"; then
              identical=NO
              status=1
            fi
          done
        done
        printf '%-34s %-2s %-6s %-4s' "$(basename "$data" .DAT)" "$power" "$set" "$load"
        declare -A medians=()
        for s in "${settings[@]}"; do
          # shellcheck disable=SC2086
          medians[$s]="$(median ${times[$s]:-})"
          printf ' %8s' "${medians[$s]:--}"
        done
        ratio="$(awk -v a="${medians[0]:-}" -v b="${medians[1]:-}" \
          'BEGIN { if (b > 0 && a > 0) printf "%.2f", a / b; else print "-" }')"
        # shellcheck disable=SC2086
        placed_one="$(median ${placed[1]:-})"
        # shellcheck disable=SC2086
        placed_default="$(median ${placed[0]:-})"
        by_placed=""
        if [[ -n "${stops[1]:-}" && -n "${stops[0]:-}" ]]; then
          # As with the times, the count at the limit swings with how fast
          # the machine let each run go: "fewer" is every run of the default
          # below every run of one thread, over three runs a side at least.
          by_placed="$(awk -v one="${placed[1]}" -v other="${placed[0]}" -v m1="$placed_one" -v m0="$placed_default" '
            function range(text, r,   n, v, i) {
              n = split(text, v, " "); r["lo"] = r["hi"] = v[1] + 0
              for (i = 2; i <= n; ++i) { if (v[i] + 0 < r["lo"]) r["lo"] = v[i] + 0; if (v[i] + 0 > r["hi"]) r["hi"] = v[i] + 0 }
              return n
            }
            BEGIN {
              a = range(one, x); b = range(other, y)
              if (a >= 3 && b >= 3) print (y["hi"] < x["lo"] ? "fewer" : "no-fewer")
              else print (m0 + 0 >= m1 + 0 ? "no-fewer" : "-")
            }')"
        fi
        verdict="$(spread_verdict "${times[1]:-}" "${times[0]:-}" "$by_placed")"
        counts="$placed_one/$placed_default"
        printf ' %6s %s %-14s %-11s %s\n' "$ratio" "$verdict" "$(IFS=/; echo "${shares[*]:-}")" "$counts" \
          "$identical"
        unset times medians placed stops
      done
    done
  done
done
exit "$status"
