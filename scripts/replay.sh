#!/usr/bin/env bash
# Builds pov-replay and the plug-in (native preset) and runs pov-replay; with
# no arguments, the built-in example: the help text's own, 2330.TW, a step of
# 200 lots and 10 %, 50 lots, 2,300 lots traded at arming. Arguments go on to
# pov-replay, for example
#   ./scripts/replay.sh --product IBM.US --qty 50000 --step 1000 --percent 10 ../shared/data/ibm-2013-10-07-trades.csv
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "replay: $*" >&2; }

# What configuring and building the native preset needs, and nothing more (the
# whole test command needs more: scripts/install-deps.sh).
need=()
for p in cmake ninja-build g++ libgtest-dev googletest nlohmann-json3-dev libcli11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  say "pov-replay needs these Debian packages, which are missing: ${need[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
    say "installing them with sudo apt-get (it asks for your password)"
  else
    say "installing them with apt-get"
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [ ! -f build/native/CMakeCache.txt ]; then
  say "configuring build/native (once)"
  cmake --preset native >/dev/null
fi
say "building pov-replay and the plug-in in build/native"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build --preset native --target pov-replay duVovidOvir_Pelk_POV -j "$jobs" >&2
say "running build/native/bin/pov-replay $*"
exec ./build/native/bin/pov-replay "$@"
