#!/usr/bin/env bash
# Builds the program and starts it in the per-user program folder
# (~/.local/share/vestrado, or $VESTRADO_HOME), where the shipped files are
# copied when they are missing. The program keeps its working tables there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESTRADO_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
home="${VESTRADO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/vestrado}"
mkdir -p "$home"
# Shipped files are copied only where the user has none of their own.
cp -r -n "$root/resources/." "$home/" 2>/dev/null || true
cd "$home"
exec "$build/vestrado" "$@"
