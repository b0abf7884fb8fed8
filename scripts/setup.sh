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
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Installing packages needs root: run 'sudo bash scripts/setup.sh' once" >&2
    echo "(or ask the administrator to install them), then run this command again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
