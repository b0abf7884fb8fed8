#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when they are all present. The reports ask for Arial:
# fonts-liberation2 gives it metric-compatible letters. openpyxl, unrtf,
# pdftotext (poppler-utils) and wmf2svg (libwmf-bin, which draws with the
# URW fonts) read the reports' exports back in the tests.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev
  fonts-dejavu-core
  libxlsxwriter-dev
  fonts-liberation2
  python3-openpyxl unrtf libwmf-bin fonts-urw-base35 poppler-utils
  # Qt's own texts in Spanish (and the other languages Qt has), and icon
  # themes for desktops that have none; SVG themes need Qt's SVG plugin.
  qt6-translations-l10n
  tango-icon-theme adwaita-icon-theme libqt6svg6
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    # Debian has no sudo unless it was set up: su asks for root's password.
    echo "Installing the missing packages needs root: run once" >&2
    echo "    su -c 'bash scripts/setup.sh'" >&2
    echo "(or 'sudo bash scripts/setup.sh' where sudo is set up, or ask the administrator" >&2
    echo "to install them), then run this command again." >&2
    echo "Missing: ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
