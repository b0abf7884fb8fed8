#!/usr/bin/env bash
# genbench stopped by its time limit or by SIGTERM stops the run as Parar
# does, writes the solution reached so far (the .R01 and its free-text
# companion, as a whole run writes them) and says "stopped" in its JSON line.
# The run is the advanced search at power 6 on a large synthetic school,
# which takes minutes: neither run ends on its own within the time given.
# Its time limit per ring, in turn, gives up a ring whose search runs past it
# and goes on with the next, as the window's "Tiempo máx. por sesión" does:
# on a small school, where many rings search longer than the limit, the run
# ends on its own, says how many rings it gave up and writes its files.
# Last, the runs in steps (--then-unplaced).
#   stop_writes.sh GENBENCH SYNTHSCHOOL WORK_DIR
set -u
genbench="$1"
synthschool="$2"
work="$3"
mkdir -p "$work"
rm -f "$work"/*.R01 "$work"/*.T01
status=0
if ! "$synthschool" --groups 60 --load 1 --write "$work/large.DAT" > /dev/null ||
   ! "$synthschool" --groups 8 --load 1 --write "$work/small.DAT" > /dev/null; then
  echo "the synthetic schools could not be written"
  exit 1
fi

# Both files of a run were written.
written() {
  local name="$1"
  for ext in R01 T01; do
    if [[ ! -s "$work/$name.$ext" ]]; then
      echo "$name: no .$ext was written"
      status=1
    fi
  done
}

# Checks one stopped run: its exit status, its JSON line and its files.
check() {
  local name="$1" exit_status="$2"
  local line
  line="$(tail -n 1 "$work/$name.json")"
  echo "$name: $line"
  if [[ "$exit_status" != 0 ]]; then
    echo "$name: genbench ended with status $exit_status"
    cat "$work/$name.err"
    status=1
  fi
  if [[ "$line" != *'"stopped":true'* ]]; then
    echo "$name: the JSON line does not say that the run stopped"
    status=1
  fi
  if [[ "$line" != *'"unplaced":'[1-9]* ]]; then
    echo "$name: a stopped run cannot have placed every session"
    status=1
  fi
  written "$name"
}

"$genbench" --advanced --power 6 --time-limit 0.5 "$work/large.DAT" "$work/limit.R01" > "$work/limit.json" 2> "$work/limit.err"
check limit $?

"$genbench" --advanced --power 6 "$work/large.DAT" "$work/signal.R01" > "$work/signal.json" 2> "$work/signal.err" &
pid=$!
# The signal is sent once the run has begun (its first question is written
# after the handlers are set), however slowly a loaded machine starts it.
for _ in $(seq 300); do
  [[ -s "$work/signal.err" ]] && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
wait "$pid"
check signal $?

"$genbench" --advanced --power 6 --ring-time-limit 0.005 "$work/small.DAT" "$work/ring.R01" > "$work/ring.json" \
  2> "$work/ring.err"
ring_status=$?
line="$(tail -n 1 "$work/ring.json")"
echo "ring: $line"
if [[ "$ring_status" != 0 ]]; then
  echo "ring: genbench ended with status $ring_status"
  cat "$work/ring.err"
  status=1
fi
if [[ "$line" != *'"stopped":false'* ]]; then
  echo "ring: a limit per ring must not stop the run"
  status=1
fi
if [[ "$line" != *'"rings_given_up":'[1-9]* ]]; then
  echo "ring: no ring was given up"
  status=1
fi
# Past the rings given up, the others were tried and placed.
if [[ "$line" != *'"placed":'[1-9][0-9]* ]]; then
  echo "ring: the run did not go on past the rings it gave up"
  status=1
fi
written ring

# A run in steps ("Poner todas", then the sessions left unplaced) keeps
# what the first step placed and places more; a first step stopped by the
# time limit is not followed by another, and the run says it stopped.
"$genbench" --power 1 --then-unplaced 2 --then-unplaced 6 --ring-time-limit 0.005 "$work/small.DAT" "$work/two.R01" \
  > "$work/two.json" 2> "$work/two.err"
two_status=$?
line="$(tail -n 1 "$work/two.json")"
echo "two: $line"
first="$(sed -n 's/.*"first_placed":\([0-9]*\).*/\1/p' <<< "$line")"
placed="$(sed -n 's/.*"placed":\([0-9]*\).*/\1/p' <<< "$line")"
if [[ "$two_status" != 0 || -z "$first" || -z "$placed" ]] || ((placed <= first)) ||
   [[ "$(grep -c 'Sesiones no colocadas at power [26]' "$work/two.err")" != 2 ]]; then
  echo "two: the second step did not place sessions beyond the first step's"
  cat "$work/two.err"
  status=1
fi
written two
"$genbench" --advanced --power 6 --then-unplaced 6 --time-limit 0.5 "$work/large.DAT" "$work/twostop.R01" \
  > "$work/twostop.json" 2> "$work/twostop.err"
check twostop $?
if grep -q 'Sesiones no colocadas' "$work/twostop.err"; then
  echo "twostop: a second step followed a stopped first step"
  status=1
fi

# Both stopped runs write one record per session: the files are as long as each other.
if [[ -s "$work/limit.R01" && -s "$work/signal.R01" ]] &&
   [[ "$(stat -c %s "$work/limit.R01")" != "$(stat -c %s "$work/signal.R01")" ]]; then
  echo "the two solution files differ in length"
  status=1
fi
exit "$status"
