#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc qt6-serialport-dev libgl-dev
  qt6-translations-l10n
  libsqlite3-dev sqlite3 libzip-dev zip unzip libsodium-dev libxlsxwriter-dev libgmime-3.0-dev
  unixodbc-dev tdsodbc libsqliteodbc
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils fonts-dejavu-core poppler-utils xdotool libxml2-utils clang-format-14 python3
  xvfb xauth openbox x11-utils libxcb1-dev
)
# One query for all of them, by the real package names (a virtual name never reads as
# installed and would send every start to apt-get).
declare -A ok=()
while read -r name want flag state; do
  [ "$want $flag $state" = "install ok installed" ] && ok[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PKGS[@]}" 2>/dev/null || true)
missing=()
for p in "${PKGS[@]}"; do
  [ -n "${ok[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
