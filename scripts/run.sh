#!/usr/bin/env bash
# Builds the program (only the program and the libraries it links, not the
# tests: those are built by test.sh) and starts it. The program itself works
# in its per-user program folder ($VESTRADO_HOME, else
# ~/.local/share/vestrado), which it creates and fills with the shipped files
# that are missing, whatever the current directory is.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESTRADO_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" vestrado
exec "$build/vestrado" "$@"
