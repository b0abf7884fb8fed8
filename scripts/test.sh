#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. It builds with the
# flags of scripts/run.sh, on top of what the first start built: warnings
# fail the build in CI (.ci/run), not on a user's machine, where another
# compiler version may warn where this one does not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VESTRADO_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 180
