#!/usr/bin/env bash
# Builds pov-replay and the plug-in (native preset) and runs the built-in
# example: the help text's own, 2330.TW, a step of 200 lots and 10 %, 50 lots.
# Arguments are passed on to pov-replay (for example a tick file and --json).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

cmake --preset native >/dev/null
cmake --build --preset native --target pov-replay duVovidOvir_Pelk_POV -j "$(nproc)" >/dev/null
exec ./build/native/bin/pov-replay "$@"
