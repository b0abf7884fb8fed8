#!/usr/bin/env bash
# Configures and builds the project into build/ (or $VESTRADO_BUILD_DIR).
# With target names as arguments only those targets (and what they depend
# on) are built; without, every target, the tests included.
# VESTRADO_JOBS limits the parallel compile jobs (default: all cores);
# ccache is used when it is installed. VESTRADO_WERROR=ON makes warnings
# fail the build (CI sets it), =OFF lets them through; unset, the build
# folder keeps what it had (OFF in a new one), so that scripts/run.sh and
# scripts/test.sh build with the same flags and share every object.
# VESTRADO_TRAINED=1 builds the search's libraries from the branch and call
# counts of a training run (a benchmark option; see bench/README.md): the
# search finds the same timetables, some percent sooner, at the cost of
# building its libraries twice. Without it every file is compiled once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESTRADO_BUILD_DIR:-$root/build}"
jobs="${VESTRADO_JOBS:-$(nproc)}"
"$root/scripts/setup.sh"
launcher=()
werror=()
if [ -n "${VESTRADO_WERROR:-}" ]; then
  werror=(-DVESTRADO_WERROR="$VESTRADO_WERROR")
fi
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Files compiled with a precompiled header are cached only where ccache
  # overlooks the time macros and the header's fresh time stamps.
  sloppiness="$(ccache --get-config sloppiness 2>/dev/null || true)"
  export CCACHE_SLOPPINESS="${sloppiness:+$sloppiness,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
fi

profile="$build/profile"
# Configures a build folder ($1) for the counts: generate, use or none ($2).
configure() {
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESTRADO_PROFILE="$2" -DVESTRADO_PROFILE_DATA="$3" "${werror[@]}" "${launcher[@]}" >/dev/null
}

if [ "${VESTRADO_TRAINED:-0}" = 1 ]; then
  # A build of their own, in $build/profile, counts what the headless runner
  # does on the small school of the tests; a training run that fails leaves
  # the counts it reached.
  configure "$profile/build" generate "$profile/counts"
  cmake --build "$profile/build" --parallel "$jobs" --target genbench
  trainer="$profile/build/bench/genbench"
  # Trained again only when the runner changed since it was last trained.
  if [ -x "$trainer" ] && ! [ "$profile/trained" -nt "$trainer" ]; then
    rm -rf "$profile/counts" "$profile/runs" "$profile/trained"
    mkdir -p "$profile/runs"
    school="$root/tests/data/small-school.DAT"
    for run in "1 --power 6" "2 --power 6" "3 --power 6" "1 --power 4" "1 --advanced --power 2"; do
      read -r seed options <<< "$run"
      # shellcheck disable=SC2086
      if ! "$trainer" --seed "$seed" $options "$school" "$profile/runs/trained.R01" >/dev/null 2>&1; then
        echo "build.sh: a training run of the search failed ($run); it is built from the counts so far" >&2
      fi
    done
    touch "$profile/trained"
  fi
  configure "$build" use "$profile/counts"
else
  configure "$build" "" ""
fi
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
