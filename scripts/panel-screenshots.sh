#!/usr/bin/env bash
# Pictures of the rule's settings panel as the trader sees it, at 96 and 144
# DPI: the plug-in's DLL under Wine with its X11 driver, inside a host-like
# window, on an Xvfb display that this script starts and ends by its process
# id. Run by hand (not part of the test suites). Writes docs/panel-96dpi.png
# and docs/panel-144dpi.png.
#
#   POV_BUILD_DIR       the Windows build to use (default build/windows; built if needed)
#   POV_PICTURE_PREFIX  the Wine prefix for pictures (default <build>/wineprefix-pictures;
#                       the tests' prefix uses the null driver and is left alone)
#   POV_PICTURE_DISPLAY the Xvfb display number (default 97)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${POV_BUILD_DIR:-$root/build/windows}
prefix=${POV_PICTURE_PREFIX:-$build/wineprefix-pictures}
display=${POV_PICTURE_DISPLAY:-97}
out=$root/docs

. scripts/wine-desktop.sh
desktop_tools panel-screenshots
[ -f "$build/build.ninja" ] || cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target duVovidOvir_Pelk_POV panel_picture_host >/dev/null

desktop_env "$prefix"

desktop_scratch

desktop_xvfb "$display" 1280x1024x24 "$work/xvfb.log" panel-screenshots

# Xvfb has no window manager.
desktop_prefix unmanaged

shoot() {
  local dpi=$1 file=$2
  # The window the picture host makes: the panel's extent and a margin.
  local margin=$((12 * dpi / 96))
  local width=$((410 * dpi / 96 + 2 * margin)) height=$((330 * dpi / 96 + 2 * margin))
  local ready="$work/ready-$dpi"
  rm -f "$ready"
  (cd "$build/bin" && exec wine panel_picture_host.exe "$dpi" 30 "$(winepath -w "$ready")") >/dev/null 2>&1 &
  host_pid=$!
  for _ in $(seq 600); do
    [ -f "$ready" ] && break
    kill -0 "$host_pid" 2>/dev/null || { echo "panel-screenshots: the picture host ended early"; exit 1; }
    sleep 0.1
  done
  [ -f "$ready" ] || { echo "panel-screenshots: the panel was not painted"; exit 1; }
  sleep 1
  import -display "$DISPLAY" -window root -crop "${width}x${height}+0+0" +repage "$file"
  kill "$host_pid" 2>/dev/null || true
  wait "$host_pid" 2>/dev/null || true
  host_pid=""
  echo "panel-screenshots: $file (${width}x${height}, $dpi DPI)"
}

mkdir -p "$out"
shoot 96 "$out/panel-96dpi.png"
shoot 144 "$out/panel-144dpi.png"
