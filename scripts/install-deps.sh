#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models qt6-svg-dev qt6-5compat-dev libgl-dev
  libhidapi-dev libudev-dev libx11-dev libxi-dev libglib2.0-dev gsettings-desktop-schemas
  fonts-wqy-microhei xvfb xauth xdotool x11-utils dbus python3 clang-format
  desktop-file-utils appstream lintian
  # the window natively on Wayland (Qt's plugin; the shortcut inhibitor's protocol, which
  # reaches the window's connection through Qt's platform interface), and the compositors the
  # Wayland journeys start it under, with what drives and pictures them
  qt6-wayland qt6-base-private-dev libwayland-dev wayland-protocols libxkbcommon-dev
  weston sway grim
  # the desktop portal, and KDE's backend of it, whose global shortcuts the program binds
  xdg-desktop-portal xdg-desktop-portal-kde
  # clang and its libFuzzer runtime, for the fuzz step (scripts/fuzz.sh)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
