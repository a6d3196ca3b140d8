#!/usr/bin/env bash
# CTest's emulator for the Windows test programs: runs one under Wine with the
# project's prefix and the tests' memory limit. Listing a program's test cases
# goes through it too, before any test has run: on a prefix that does not
# exist yet, Wine makes it first (cmake/wine-setup.sh then finishes it).
#   wine-test.sh PREFIX LIMIT_MB PROGRAM [ARG ...]
set -euo pipefail
export POV_WINE_PREFIX=$1
limit_mb=$2
shift 2
# The data segment: every page the Windows program commits is private
# writable memory of its Linux process. Wine's own reservations of the 32-bit
# address space are not writable and do not count.
ulimit -d $((limit_mb * 1024))
run=$(dirname "$0")/wine-run.sh

# The first program of a Wine session starts the session's server and system
# processes (services, devices, explorer), and they inherit its descriptors:
# its output, and the pipe by which CTest learns that everything it started
# has ended. They stay until the session ends, seconds after the program, and
# CTest would wait for them each time it lists a program's cases. So when no
# session runs, one is booted here holding none of those descriptors, and
# stays 5 s after its last program. While one runs (cmake/wine-setup.sh keeps
# one for a whole test run) the server start fails at once and changes nothing.
detached=$(dirname "$0")/wine-detached.sh
if [ ! -d "$POV_WINE_PREFIX" ] || "$detached" env WINEPREFIX="$POV_WINE_PREFIX" wineserver -p5; then
  "$detached" "$run" wineboot || true
fi
exec "$run" "$@"
