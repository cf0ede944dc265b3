#!/usr/bin/env bash
# Builds the Debian package (prefix /usr) from build/ (configured by scripts/build.sh), checks it
# with lintian, and, with --install, installs and removes it with dpkg to see both work.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build
(cd build && cpack -G DEB)
deb=$(ls build/torva-kx720_*.deb)
echo "package: $deb"
lintian --fail-on error --no-tag-display-limit "$deb" | tee "$deb.lintian"
# Each command in bin/ has its manual page.
if grep -q "no-manual-page" "$deb.lintian"; then
  echo "a command has no manual page"
  exit 1
fi
if [ "${1:-}" = "--install" ]; then
  dpkg -i "$deb"
  test -x /usr/lib/torva-kx720/configurator
  /usr/bin/torva-kx720 --version
  /usr/bin/torva-kx720-ctl --help >/dev/null
  test -f /usr/share/bash-completion/completions/torva-kx720-ctl
  test -f /usr/share/man/man1/torva-kx720-ctl.1.gz
  dpkg -r torva-kx720
  test ! -e /usr/lib/torva-kx720/configurator
  echo "installed and removed"
fi
