#!/bin/sh
# Builds the language-key tool and completes the shipped language file and its
# twin from the sources. Extra arguments are caption files to merge (see
# tools/langkeys.cpp). Run from anywhere; writes only resources/Castellano.*.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TMPDIR:-/tmp}/vestrado-langkeys-$$
trap 'rm -f "$out"' EXIT
c++ -std=c++20 -O1 -I"$root" -o "$out" "$root/tools/langkeys.cpp" \
  "$root/core/base/IniFile.cpp" "$root/core/base/CodePage.cpp" "$root/core/base/CodePageTables.cpp" \
  "$root/core/base/AtomicFile.cpp" "$root/core/base/Paths.cpp" "$root/core/base/SafeFormat.cpp"
"$out" "$root" "$root/resources/Castellano.IDI" "$root/tools/ReservedKeys.ini" "$@"
