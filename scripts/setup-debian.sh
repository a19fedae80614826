#!/usr/bin/env bash
# Installs the Debian packages that building and testing the suite need.
# Does nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ lld pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-svg-dev
  libsqlite3-dev sqlite3 libutfcpp-dev
  libzip-dev zipcmp zipmerge ziptool
  nlohmann-json3-dev libcli11-dev
  libssl-dev openssl libcurl4-openssl-dev
  libgtest-dev libgmock-dev
  xvfb xauth poppler-utils desktop-file-utils
  fonts-liberation2 fonts-dejavu-core
  cups cups-client printer-driver-cups-pdf
  acl
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=300 update
$SUDO apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"
