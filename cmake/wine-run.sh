#!/usr/bin/env bash
# Runs one i686 Windows program under Wine with the project's prefix (CTest's emulator).
# The prefix lives under the build tree; cmake/wine-setup.sh creates it.
: "${POV_WINE_PREFIX:?POV_WINE_PREFIX not set}"
export WINEPREFIX="$POV_WINE_PREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
# Wine takes its ANSI code page from the locale: 950 for the plug-in's texts.
export LC_ALL=zh_TW.UTF-8
exec wine "$@"
