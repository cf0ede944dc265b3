#!/bin/sh
# Runs one test with a desktop of its own, so that no test reaches a real mouse or the desktop
# of whoever runs it: XDG folders and HOME in a temporary folder, GSettings in memory, no
# session bus, no X or Wayland display, one language (the program takes the desktop's at its
# first start), and the HID seam pointed at a simulator socket that
# does not exist. A test that starts a simulator points the seam at it; a process that would
# open real hidraw devices through hidapi aborts (KX720_FORBID_HIDRAW).
set -eu
home=$(mktemp -d "${TMPDIR:-/tmp}/kx720-test.XXXXXX")
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/config" "$home/data" "$home/cache"
mkdir -m 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/runtime"
export GSETTINGS_BACKEND=memory
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE
export DBUS_SESSION_BUS_ADDRESS=disabled:
export KX720_SIMULATOR="$home/no-mouse.sock"
export KX720_FORBID_HIDRAW=1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE QT_QPA_PLATFORMTHEME
"$@"
