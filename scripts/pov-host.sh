#!/usr/bin/env bash
# Builds the Windows preset's pov-host.exe and the plug-in's DLL, and starts
# the host window under Wine on this desktop (DISPLAY), with a prefix of its
# own that draws with X11 (the tests' prefix uses Wine's null driver and shows
# nothing). Arguments go on to pov-host.exe, for example --help.
#
#   POV_HOST_PREFIX   the Wine prefix (default build/windows/wineprefix-host)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ]; then
  echo "pov-host: no X display (DISPLAY is not set); run it on a desktop, or under xvfb-run" >&2
  exit 1
fi
echo "pov-host: building pov-host.exe and the plug-in (build/windows)" >&2
cmake --preset windows >/dev/null
cmake --build --preset windows --target duVovidOvir_Pelk_POV pov-host -j "$(nproc)"

. scripts/wine-desktop.sh
desktop_env "${POV_HOST_PREFIX:-$PWD/build/windows/wineprefix-host}"
if [ ! -f "$WINEPREFIX/user.reg" ]; then
  echo "pov-host: making the Wine prefix $WINEPREFIX (once, about a minute)" >&2
fi
desktop_prefix
cd build/windows/bin
exec wine pov-host.exe "$@"
