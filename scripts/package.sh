#!/usr/bin/env bash
# Builds the Debian package (prefix /usr) from build/ (configured by scripts/build.sh), checks it
# with lintian, and, with --install, installs and removes it with dpkg to see both work.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build
(cd build && cpack -G DEB)
deb=$(ls build/torva-kx720_*.deb)
echo "package: $deb"
lintian --fail-on error --no-tag-display-limit "$deb"
if [ "${1:-}" = "--install" ]; then
  dpkg -i "$deb"
  test -x /usr/lib/torva-kx720/configurator
  /usr/bin/torva-kx720 --version
  dpkg -r torva-kx720
  test ! -e /usr/lib/torva-kx720/configurator
  echo "installed and removed"
fi
