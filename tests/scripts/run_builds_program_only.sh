#!/usr/bin/env bash
# scripts/run.sh must build the program and what it links, once: not every
# target (the tests are built by scripts/test.sh), and no second build of
# the search's libraries (the trained build is a benchmark option). cmake is
# replaced by a recorder and the program by a stub, so nothing is compiled
# or started.
#   run_builds_program_only.sh SOURCE_DIR WORK_DIR
set -u
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin" "$work/build"
cat > "$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "\$*" >> "$work/cmake.log"
STUB
# Every package counts as installed, so that setup installs nothing.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
cat > "$work/build/vestrado" <<STUB
#!/usr/bin/env bash
echo "started \$*" > "$work/started.log"
STUB
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query" "$work/build/vestrado"

if ! PATH="$work/bin:$PATH" VESTRADO_BUILD_DIR="$work/build" bash "$source_dir/scripts/run.sh" --flag > "$work/run.out" 2>&1; then
  echo "run.sh failed:"
  cat "$work/run.out"
  exit 1
fi
status=0
builds="$(grep -e '--build' "$work/cmake.log")"
if [ -z "$builds" ]; then
  echo "run.sh built nothing"
  status=1
fi
if [ "$(grep -c -e '--build' "$work/cmake.log")" -ne 1 ] || [ "$(grep -c -e '-S ' "$work/cmake.log")" -ne 1 ]; then
  echo "run.sh configures or builds more than one folder:"
  cat "$work/cmake.log"
  status=1
fi
while read -r line; do
  [ -z "$line" ] && continue
  if ! [[ " $line " == *" --target vestrado "* ]]; then
    echo "run.sh builds more than the program: cmake $line"
    status=1
  fi
done <<< "$builds"
if ! grep -qx "started --flag" "$work/started.log" 2>/dev/null; then
  echo "run.sh did not start the program with its arguments"
  status=1
fi
exit $status
