#!/usr/bin/env bash
# Builds everything, starts a simulated mouse and configurator against it.
# Usage: ./run-demo.sh [--entry N]   (N: catalogue entry 0, 1 or 2; default 2)
# With a display the program opens there; without one it runs under Xvfb for a few seconds,
# saves demo-screenshot.png and prints what the simulated mouse received.
set -euo pipefail
cd "$(dirname "$0")"

entry=2
while [ $# -gt 0 ]; do
  case "$1" in
    --entry) entry="$2"; shift 2 ;;
    *) echo "usage: $0 [--entry 0|1|2]" >&2; exit 2 ;;
  esac
done

scripts/install-deps.sh
scripts/build.sh

work=$(mktemp -d)
socket="$work/sim.sock"
mousesim=build/simulator/mousesim
pids=()
cleanup() {
  "$mousesim" ctl --socket "$socket" quit >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

"$mousesim" serve --socket "$socket" --entry "$entry" --log "$work/mouse.log" >"$work/sim.out" &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/sim.out" 2>/dev/null && break; sleep 0.1; done
export KX720_SIMULATOR="$socket"

if [ -n "${DISPLAY:-}" ]; then
  echo "simulated mouse (entry $entry) on $socket; press its DPI button with:"
  echo "  $mousesim ctl --socket $socket press-dpi 1"
  build/configurator
else
  command -v import >/dev/null || {
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends imagemagick >/dev/null
  }
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  DISPLAY="$display" build/configurator >"$work/configurator.out" 2>&1 &
  pids+=($!)
  sleep 4
  "$mousesim" ctl --socket "$socket" press-dpi 1 >/dev/null
  sleep 1
  DISPLAY="$display" import -window root demo-screenshot.png
  echo "screenshot: demo-screenshot.png"
  echo "--- configurator said:"
  grep -v '^qt\.' "$work/configurator.out" || true
  echo "--- the simulated mouse received:"
  "$mousesim" ctl --socket "$socket" log | grep -v -E '"op":"(open|close)"' || true
fi
