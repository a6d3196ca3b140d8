#!/usr/bin/env bash
# Creates (once) and boots the Wine prefix for the Windows tests, and keeps a
# persistent wineserver so that each test starts in a fraction of a second.
set -uo pipefail
: "${POV_WINE_PREFIX:?POV_WINE_PREFIX not set}"
export WINEPREFIX="$POV_WINE_PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32 LC_ALL=zh_TW.UTF-8
mkdir -p "$WINEPREFIX"
if ! grep -q '"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  timeout 240 wineboot -i </dev/null >/dev/null 2>&1
  # Real windows, focus, hooks and message boxes without an X server. The
  # driver is chosen when a process starts (explorer too), so the server is
  # restarted once the setting is written.
  timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  timeout 60 wineserver -k </dev/null >/dev/null 2>&1
  timeout 60 wineserver -w </dev/null >/dev/null 2>&1
fi
wineserver -p </dev/null >/dev/null 2>&1
timeout 120 wineboot </dev/null >/dev/null 2>&1
# A program that stays on the desktop for the whole run: without one the
# desktop, with its explorer, closes a second after each test program that
# made a window, and the next one waits for it to come back.
# cmake/wine-cleanup.sh ends it with the server.
"$(dirname "$0")/wine-detached.sh" --background "$(dirname "$0")/wine-run.sh" notepad
exit 0
