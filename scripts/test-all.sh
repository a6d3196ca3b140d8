#!/usr/bin/env bash
# Installs what is missing, builds every preset and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/format.sh --check
./scripts/tidy.sh

jobs=$(nproc)
build_preset() {
  local p=$1
  echo "=== $p: configure"
  cmake --preset "$p" >/dev/null
  echo "=== $p: build every target"
  cmake --build --preset "$p" -j "$jobs"
}

run_preset() {
  build_preset "$1"
  echo "=== $1: test"
  ctest --preset "$1"
}

run_preset native
run_preset asan
run_preset windows
# Presets whose scripts build single targets: every target is built here, so
# that a warning in any of them fails the run.
build_preset bench
build_preset fuzz
POV_FUZZ_SECONDS=30 ./scripts/fuzz.sh
