#!/usr/bin/env bash
# genbench stopped by its time limit or by SIGTERM stops the run as Parar
# does, writes the solution reached so far (the .R01 and its free-text
# companion, as a whole run writes them) and says "stopped" in its JSON line.
# The run is the advanced search at power 6 on a large synthetic school,
# which takes minutes: neither run ends on its own within the time given.
#   stop_writes.sh GENBENCH SYNTHSCHOOL WORK_DIR
set -u
genbench="$1"
synthschool="$2"
work="$3"
mkdir -p "$work"
rm -f "$work"/*.R01 "$work"/*.T01
status=0
if ! "$synthschool" --groups 60 --load 1 --write "$work/large.DAT" > /dev/null; then
  echo "the synthetic school could not be written"
  exit 1
fi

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
  for ext in R01 T01; do
    if [[ ! -s "$work/$name.$ext" ]]; then
      echo "$name: no .$ext was written"
      status=1
    fi
  done
}

"$genbench" --advanced --power 6 --time-limit 0.5 "$work/large.DAT" "$work/limit.R01" > "$work/limit.json" 2> "$work/limit.err"
check limit $?

"$genbench" --advanced --power 6 "$work/large.DAT" "$work/signal.R01" > "$work/signal.json" 2> "$work/signal.err" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
check signal $?

# Both stopped runs write one record per session: the files are as long as each other.
if [[ -s "$work/limit.R01" && -s "$work/signal.R01" ]] &&
   [[ "$(stat -c %s "$work/limit.R01")" != "$(stat -c %s "$work/signal.R01")" ]]; then
  echo "the two solution files differ in length"
  status=1
fi
exit "$status"
