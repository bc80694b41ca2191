#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
packages=(g++ cmake ninja-build libgtest-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-noto-cjk fontconfig xvfb xauth
          util-linux)  # prlimit: the memory test runs the program under an address-space limit;
                       # fc-cache (fontconfig): a limited run writes fonts in a cache of its own
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
