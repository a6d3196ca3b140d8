#!/usr/bin/env bash
# Line and branch coverage of src/ by the native test suite (unit tests, the
# end-to-end tests through pov-replay, the fuzz seed replays): builds the
# coverage preset (GCC --coverage), runs the suite, writes an HTML report with
# every file's lines, and prints one line per folder of src/.
#
#   scripts/coverage.sh
#
# The report: build/coverage/report/index.html. Branches thrown only by an
# exception's unwinding are left out: GCC counts one at nearly every call.
# No figure is a goal; the report shows what no test runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v gcovr >/dev/null; then
  echo "coverage: installing gcovr"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends gcovr >/dev/null
fi

cores=$(nproc)
jobs=$((cores < 8 ? cores : 8))
build=build/coverage
report=$build/report

echo "=== coverage: configure and build"
cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "$jobs"
# Counts from the listing of the test cases at build time, and from any run
# before, are not the suite's.
find "$build" -name '*.gcda' -delete

echo "=== coverage: test"
ctest --preset coverage -j "$jobs" >"$build/ctest.log" 2>&1 || {
  tail -40 "$build/ctest.log"
  echo "coverage: the suite failed (log: $build/ctest.log)" >&2
  exit 1
}
tail -3 "$build/ctest.log"

echo "=== coverage: report"
rm -rf "$report"
mkdir -p "$report"
gcovr --root . --object-directory "$build" --filter 'src/' --exclude-throw-branches \
  --exclude-directories "$build/CMakeFiles" --html-details "$report/index.html" --html-title "POV: coverage of src/ by the native suite" \
  --json "$report/coverage.json" -j "$jobs" >/dev/null

python3 - "$report/coverage.json" <<'EOF'
import collections, json, sys

with open(sys.argv[1]) as f:
    data = json.load(f)
folders = collections.OrderedDict()
total = [0, 0, 0, 0]
for entry in sorted(data['files'], key=lambda e: e['file']):
    parts = entry['file'].split('/')
    folder = '/'.join(parts[:2]) if len(parts) > 2 else parts[0]
    counts = folders.setdefault(folder, [0, 0, 0, 0])
    for line in entry['lines']:
        if line.get('gcovr/noncode'):
            continue
        run = line['count'] > 0
        branches = line.get('branches', [])
        taken = sum(1 for b in branches if b['count'] > 0)
        for c in (counts, total):
            c[0] += run
            c[1] += 1
            c[2] += taken
            c[3] += len(branches)

def pct(a, b):
    return '%5.1f%%' % (100.0 * a / b) if b else '    --'

for folder, (lr, lt, br, bt) in list(folders.items()) + [('src (all)', total)]:
    print('coverage: %-16s lines %s (%5d of %5d)   branches %s (%5d of %5d)' %
          (folder, pct(lr, lt), lr, lt, pct(br, bt), br, bt))
EOF
echo "coverage: report in $report/index.html"
