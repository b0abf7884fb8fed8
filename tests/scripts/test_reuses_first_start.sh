#!/usr/bin/env bash
# scripts/test.sh must build on top of what scripts/run.sh built: the same
# build folder configured with the same options (a changed option, such as
# warnings as errors, changes every compile command and so recompiles every
# object), adding the tests. CI (.ci/run) runs the same test command with
# warnings failing the build; the user's two commands let warnings through.
# cmake and ctest are replaced by recorders and the program by a stub, so
# nothing is compiled or started.
#   test_reuses_first_start.sh SOURCE_DIR WORK_DIR
set -u
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin" "$work/build"
for tool in cmake ctest; do
  cat > "$work/bin/$tool" <<STUB
#!/usr/bin/env bash
echo "\$*" >> "$work/\$(basename "\$0").log"
STUB
done
# Every package counts as installed, so that setup installs nothing.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
cat > "$work/build/vestrado" <<'STUB'
#!/usr/bin/env bash
exit 0
STUB
chmod +x "$work/bin/"* "$work/build/vestrado"

status=0
# Runs one command ($2...) with the recorders and keeps what cmake was
# asked, into $work/$1.log; VESTRADO_WERROR is left to the commands.
record() {
  local name="$1"
  shift
  rm -f "$work/cmake.log"
  if ! env -u VESTRADO_WERROR PATH="$work/bin:$PATH" VESTRADO_BUILD_DIR="$work/build" "$@" > "$work/$name.out" 2>&1; then
    echo "$name failed:"
    cat "$work/$name.out"
    status=1
  fi
  mv "$work/cmake.log" "$work/$name.log" 2>/dev/null || touch "$work/$name.log"
}
record run bash "$source_dir/scripts/run.sh"
record test bash "$source_dir/scripts/test.sh"
record ci bash "$source_dir/.ci/run"

configure_of() { grep -e '-S ' "$work/$1.log"; }
if [ -z "$(configure_of run)" ] || [ "$(configure_of run)" != "$(configure_of test)" ]; then
  echo "test.sh configures the build folder otherwise than run.sh:"
  echo "  run.sh:  $(configure_of run)"
  echo "  test.sh: $(configure_of test)"
  status=1
fi
if [[ " $(configure_of run) " == *"-DVESTRADO_WERROR=ON"* ]]; then
  echo "run.sh makes warnings fail a user's first start: $(configure_of run)"
  status=1
fi
if ! [[ " $(configure_of ci) " == *" -DVESTRADO_WERROR=ON "* ]]; then
  echo "CI does not make warnings fail the build: $(configure_of ci)"
  status=1
fi
test_builds="$(grep -e '--build' "$work/test.log")"
if [ "$(printf '%s\n' "$test_builds" | grep -c .)" -ne 1 ] || [[ "$test_builds" == *"--target"* ]]; then
  echo "test.sh does not build every target once in the build folder: $test_builds"
  status=1
fi
if ! grep -q -- "--test-dir $work/build" "$work/ctest.log" 2>/dev/null; then
  echo "test.sh does not run the tests of that build folder"
  status=1
fi
exit $status
