#!/usr/bin/env bash
: "${POV_WINE_PREFIX:?POV_WINE_PREFIX not set}"
WINEPREFIX="$POV_WINE_PREFIX" wineserver -k </dev/null >/dev/null 2>&1 || true
exit 0
