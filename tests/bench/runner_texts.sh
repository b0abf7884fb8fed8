#!/usr/bin/env bash
# genbench prints the program's questions as the program shows them: in the
# words of the language file (the shipped one when the program folder has
# none), not in the built-in texts.
#   runner_texts.sh GENBENCH DATA_DIR WORK_DIR
set -u
genbench="$1"
data="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/home"
if ! VESTRADO_HOME="$work/home" "$genbench" --seed 1 "$data/small-school.DAT" "$work/out.R01" \
    > "$work/out.json" 2> "$work/out.err"; then
  echo "genbench failed:"
  cat "$work/out.err"
  exit 1
fi
status=0
for expected in "¿Hacer comprobaciones?" "La solución actual (small-school.R##) ha sido modificada. ¿Salvar?"; do
  if ! grep -qF "genbench: $expected" "$work/out.err"; then
    echo "genbench did not ask: $expected"
    status=1
  fi
done
for built_in in "HACER COMPROBACIONES" "han sido modificada"; do
  if grep -qF "$built_in" "$work/out.err"; then
    echo "genbench printed the built-in text: $built_in"
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "--- genbench printed:"
  cat "$work/out.err"
fi
exit "$status"
