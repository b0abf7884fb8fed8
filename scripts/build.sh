#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VESTRADO_BUILD_DIR).
# With target names as arguments only those targets (and what they depend
# on) are built; without, every target, the tests included.
# VESTRADO_JOBS limits the parallel compile jobs (default: all cores);
# ccache is used when it is installed. VESTRADO_WERROR=ON makes warnings
# fail the build (the test script sets it, as CI does).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESTRADO_BUILD_DIR:-$root/build}"
jobs="${VESTRADO_JOBS:-$(nproc)}"
"$root/scripts/setup.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVESTRADO_WERROR="${VESTRADO_WERROR:-OFF}" "${launcher[@]}" >/dev/null
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
