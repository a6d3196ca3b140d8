#!/usr/bin/env bash
# Creates (once) and boots the Wine prefix for the Windows tests, and keeps a
# persistent wineserver so that each test starts in a fraction of a second.
set -uo pipefail
: "${POV_WINE_PREFIX:?POV_WINE_PREFIX not set}"
export WINEPREFIX="$POV_WINE_PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32 LC_ALL=zh_TW.UTF-8
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
timeout 240 wineboot -i </dev/null >/dev/null 2>&1
# Real windows, focus, hooks and message boxes without an X server.
timeout 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
exit 0
