#!/usr/bin/env bash
# Pictures of pov-host, the plug-in in a host window, at the moments a person
# meets: the order armed, in progress, completed, a confirmation prompt, and
# the window at 144 DPI. pov-host.exe runs a script of actions under Wine
# with its X11 driver on an Xvfb display that this script starts and ends by
# its process id; at each shot the program says it is ready and waits while
# the screen is taken. Run by hand (not part of the test suites). Writes
# docs/host-armed.png, host-in-progress.png, host-completed.png,
# host-prompt.png and host-144dpi.png.
#
#   POV_BUILD_DIR        the Windows build to use (default build/windows; built if needed)
#   POV_HOST_PREFIX      the Wine prefix for these pictures (default <build>/wineprefix-host-pictures;
#                        the tests' prefix uses the null driver and is left alone)
#   POV_HOST_DISPLAY     the Xvfb display number (default 93)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${POV_BUILD_DIR:-$root/build/windows}
prefix=${POV_HOST_PREFIX:-$build/wineprefix-host-pictures}
display=${POV_HOST_DISPLAY:-93}
out=$root/docs

. scripts/wine-desktop.sh
desktop_tools host-screenshots
[ -f "$build/build.ninja" ] || cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target duVovidOvir_Pelk_POV pov-host >/dev/null

desktop_env "$prefix"

desktop_scratch

desktop_xvfb "$display" 2100x1300x24 "$work/xvfb.log" host-screenshots

# Xvfb has no window manager.
desktop_prefix unmanaged

# The system's DPI, as a person sets it; the program and the panel take it from there.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

# Runs pov-host with a script; takes a picture at each shot it announces.
run() {
  local script=$1 shots="$work/shots"
  rm -rf "$shots"
  mkdir -p "$shots"
  (cd "$build/bin" && exec wine pov-host.exe --script "$(winepath -w "$script")" --shots "$(winepath -w "$shots")") \
    >"$work/host.log" 2>&1 &
  host_pid=$!
  while kill -0 "$host_pid" 2>/dev/null; do
    for ready in "$shots"/*.ready; do
      [ -f "$ready" ] || continue
      local name place
      name=$(basename "$ready" .ready)
      read -r -a place <"$ready"
      rm -f "$ready"
      # X11 maps and paints a moment after the program has drawn.
      sleep 0.7
      import -display "$DISPLAY" -window root -crop "${place[2]}x${place[3]}+${place[0]}+${place[1]}" +repage \
        "$out/host-$name.png"
      touch "$shots/$name.done"
      echo "host-screenshots: $out/host-$name.png (${place[2]}x${place[3]})"
    done
    sleep 0.1
  done
  local status=0
  wait "$host_pid" || status=$?
  host_pid=""
  if [ "$status" -ne 0 ]; then
    echo "host-screenshots: pov-host ended with $status"
    cat "$work/host.log"
    exit 1
  fi
}

cat >"$work/at-96.txt" <<'ACTIONS'
# The help text's example: 2330.TW, N 200, X 10 %, 50 lots, sent directly.
qty 50
set step
set percent
type step 200
type percent 10
press arm
shot armed
speed 10
play 6
wait
shot in-progress
play
wait
shot completed
# The same ticks again for a second order that asks before each slice.
open example
mode confirm
press arm
play
wait-box
shot prompt
answer yes
answer no
wait
ACTIONS

cat >"$work/at-144.txt" <<'ACTIONS'
qty 50
press arm
speed max
play 6
wait
shot 144dpi
ACTIONS

mkdir -p "$out"
set_dpi 96
run "$work/at-96.txt"
set_dpi 144
run "$work/at-144.txt"
