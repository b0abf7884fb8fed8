#!/usr/bin/env bash
# scripts/setup.sh run by a user who is not root, with packages missing, must
# say that it needs root, and how root runs it on a system without sudo,
# before it announces any installation; it installs nothing. The README tells
# the same. id, dpkg-query and apt-get are replaced by stubs.
#   setup_as_user.sh SOURCE_DIR WORK_DIR
set -u
source_dir="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/bin"
cat > "$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo 1000
STUB
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
cat > "$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "apt-get \$*" >> "$work/apt.log"
STUB
chmod +x "$work/bin/id" "$work/bin/dpkg-query" "$work/bin/apt-get"

failed=0
if PATH="$work/bin:$PATH" bash "$source_dir/scripts/setup.sh" > "$work/setup.out" 2>&1; then
  echo "setup.sh succeeded without root"
  failed=1
fi
first=$(head -n 1 "$work/setup.out")
case "$first" in
  *root*) ;;
  *) echo "the first line does not say that root is needed: $first"; failed=1 ;;
esac
if grep -q "^Installing:" "$work/setup.out"; then
  echo "setup.sh announces an installation it cannot make"
  failed=1
fi
if ! grep -qF "su -c 'bash scripts/setup.sh'" "$work/setup.out"; then
  echo "setup.sh does not say how root runs it without sudo"
  failed=1
fi
if [ -e "$work/apt.log" ]; then
  echo "setup.sh called apt-get without root"
  failed=1
fi
if ! grep -qF "su -c 'bash scripts/setup.sh'" "$source_dir/README.md"; then
  echo "the README does not say how root runs the set-up without sudo"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "--- setup.sh said:"
  cat "$work/setup.out"
  exit 1
fi
echo "setup.sh asks for root first"
