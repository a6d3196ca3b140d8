#!/usr/bin/env bash
# Builds pov-replay and the plug-in (native preset) and runs the built-in
# example: the help text's own, 2330.TW, a step of 200 lots and 10 %, 50 lots,
# 2,300 lots traded at arming. Arguments go on to pov-replay, for example
#   ./scripts/replay.sh ../shared/data/ibm-2013-10-07-trades.csv --product IBM.US --lot-unit 1
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

echo "replay: building pov-replay and the plug-in (build/native)" >&2
log=$(mktemp)
if ! { cmake --preset native && cmake --build --preset native --target pov-replay duVovidOvir_Pelk_POV -j "$(nproc)"; } \
    >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
exec ./build/native/bin/pov-replay "$@"
