#!/usr/bin/env bash
# Builds what the demo runs, then starts a simulated mouse and configurator against it.
# With a display the program opens there; without one it runs under an Xvfb of its own: the demo
# presses the mouse's DPI button, saves demo-screenshot.png and prints what the mouse now holds.
set -euo pipefail
cd "$(dirname "$0")"

usage="usage: $0 [--entry 0|1|2]   (the simulated mouse's catalogue entry; default 2)"
bad_usage() {
  echo "$0: $1" >&2
  echo "$usage" >&2
  exit 2
}

entry=2
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) echo "$usage"; exit 0 ;;
    --entry) [ $# -ge 2 ] || bad_usage "--entry needs a value"; entry=$2; shift 2 ;;
    --entry=*) entry=${1#--entry=}; shift ;;
    *) bad_usage "unknown argument \"$1\"" ;;
  esac
done
case "$entry" in
  0 | 1 | 2) ;;
  *) bad_usage "no catalogue entry \"$entry\"" ;;
esac

# How long each step may take, in seconds, before the demo gives up.
ready_timeout=20
connect_timeout=30
press_timeout=10
quit_timeout=20

headless=
[ -z "${DISPLAY:-}" ] && headless=1
scripts/install-deps.sh
if [ -n "$headless" ] && ! command -v import >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: imagemagick (for the screenshot)"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends imagemagick >/dev/null
fi

# The project's options (scripts/build.sh), and only what the demo runs: configurator (its scene
# and rendered skin are compiled in, its settings copied beside it), the updater that it starts
# from its folder with the firmware images, and the simulator.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target configurator update update_images mousesim

work=$(mktemp -d)
socket="$work/sim.sock"
mousesim=build/simulator/mousesim
pids=()
cleanup() {
  "$mousesim" ctl --socket "$socket" quit >/dev/null 2>&1 || true
  # The program before its display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "run-demo.sh: $*" >&2
  exit 1
}

# Reads lines from file descriptor $1 into the file $2 (and to the terminal with show=1) until
# one matches the extended regular expression $3, for at most $4 seconds. Fails when the time
# runs out or the writer ends first.
show=
wait_for_line() {
  local fd=$1 log=$2 pattern=$3 deadline=$((SECONDS + $4)) line
  while [ "$SECONDS" -lt "$deadline" ]; do
    IFS= read -r -t "$((deadline - SECONDS))" -u "$fd" line || return 1
    printf '%s\n' "$line" >>"$log"
    [ -n "$show" ] && printf '%s\n' "$line"
    [[ $line =~ $pattern ]] && return 0
  done
  return 1
}

# The simulator says "listening on <socket>" once it takes connections.
exec {sim_out}< <(exec "$mousesim" serve --socket "$socket" --entry "$entry" 2>&1)
pids+=($!)
wait_for_line "$sim_out" "$work/sim.out" '^listening on ' "$ready_timeout" ||
  fail "the simulated mouse did not start listening within ${ready_timeout} s: $(cat "$work/sim.out")"
export KX720_SIMULATOR="$socket"

if [ -n "$headless" ]; then
  # Xvfb picks a free display and writes its number once it takes clients.
  exec {xvfb_out}< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset 2>"$work/xvfb.err")
  pids+=($!)
  number=
  IFS= read -r -t "$ready_timeout" -u "$xvfb_out" number || true
  [[ $number =~ ^[0-9]+$ ]] || fail "Xvfb did not start within ${ready_timeout} s: $(cat "$work/xvfb.err")"
  export DISPLAY=":$number"
else
  show=1
fi

# The program's debug output; its wire log, readable for both families, stays in build/.
wire_log=build/demo-wire.log
rm -f "$wire_log"
out="$work/configurator.out"
exec {app_out}< <(exec build/configurator --wire-log "$wire_log" 2>&1)
app=$!
pids+=("$app")
# "Device Connect" once the mouse answered the handshake and both its interfaces work, then the
# connection notice, once the scene's start (which reads the profile) is queued.
if ! wait_for_line "$app_out" "$out" '^Device Connect$' "$connect_timeout" ||
  ! wait_for_line "$app_out" "$out" '^notice: ' "$connect_timeout"; then
  [ -n "$show" ] || grep -v '^qt\.' "$out" >&2 || true
  kill -0 "$app" 2>/dev/null || fail "configurator ended before it reached the simulated mouse" \
    "(entry $entry); its output is above"
  fail "configurator did not report \"Device Connect\" within ${connect_timeout} s: it did not" \
    "reach the simulated mouse (entry $entry) on $socket; its output is above"
fi

if [ -z "$headless" ]; then
  echo "--- configurator is connected to the simulated mouse (entry $entry). Press its DPI button with"
  echo "  $mousesim ctl --socket $socket press-dpi 1"
  echo "and see what the mouse holds with"
  echo "  $mousesim ctl --socket $socket describe"
  echo "Quit configurator (tray menu, or Ctrl+C here) to end the demo."
  cat <&"$app_out" || true
  wait "$app" || true
  exit 0
fi

# The scene shows once its start-up lock ends: where the power-on logo leaves the window black,
# its background is drawn (the journeys look at the same points).
windows=$(timeout "$ready_timeout" xdotool search --sync --onlyvisible --pid "$app") ||
  fail "configurator showed no window within ${ready_timeout} s"
window=${windows%%$'\n'*}
scene_shown() {
  local colours
  colours=$(import -window "$window" -depth 8 png:- |
    convert - -format '%[hex:u.p{12,12}] %[hex:u.p{5,320}] %[hex:u.p{300,600}]' info:) || return 1
  [[ ! " $colours " =~ \ 000000\  ]]
}
deadline=$((SECONDS + connect_timeout))
until scene_shown; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the scene did not leave its start-up lock within ${connect_timeout} s"
  sleep 0.2
done

# The press takes effect once configurator announces the stage with its DPI.
"$mousesim" ctl --socket "$socket" press-dpi 1 >/dev/null
wait_for_line "$app_out" "$out" '^notice: .* [0-9]+$' "$press_timeout" || {
  grep -v '^qt\.' "$out" >&2 || true
  fail "configurator did not announce the new DPI stage within ${press_timeout} s"
}
import -window root demo-screenshot.png
echo "screenshot: demo-screenshot.png"

# Ending, configurator still sends what it had queued (the settings it sends on connecting among
# them): once its output ends, the mouse holds everything it was sent.
kill -TERM "$app"
deadline=$((SECONDS + quit_timeout))
status=0
while [ "$status" -eq 0 ]; do
  IFS= read -r -t "$((deadline > SECONDS ? deadline - SECONDS : 1))" -u "$app_out" line || status=$?
  [ "$status" -eq 0 ] && printf '%s\n' "$line" >>"$out"
done
[ "$status" -le 128 ] || fail "configurator did not end within ${quit_timeout} s of SIGTERM"
echo "--- configurator said:"
grep -v '^qt\.' "$out" || true
echo "--- the simulated mouse (entry $entry) now holds:"
"$mousesim" ctl --socket "$socket" describe
echo "--- every transfer with the mouse, 553-family requests unscrambled: $wire_log"
