#!/usr/bin/env bash
# Static analysis of src/ and sim/ with clang-tidy 14 and the project's
# .clang-tidy; any finding fails (the checks are errors).
#
#   scripts/tidy.sh              every source of src/ and sim/
#   scripts/tidy.sh FILE ...     only those (paths from the top of the tree)
#   POV_TIDY_JOBS=N              clang-tidy processes at once (default: the
#                                cores, at most 8)
#
# The native build's compile database gives every file both builds share and
# the headless backend. The files only the Windows build compiles (the win32
# backends) are read with the Windows build's database, with the cross
# compiler's own include folders, as clang would not find them by itself.
# Both databases come from configuring the presets; nothing is built here.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

tidy=$(command -v clang-tidy-14 || true)
if [ -z "$tidy" ]; then
  echo "tidy: clang-tidy-14 is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
cores=$(nproc)
jobs=${POV_TIDY_JOBS:-$((cores < 8 ? cores : 8))}

# Configured every time, so that the databases list the files as they are now.
cmake --preset native >/dev/null
windows_db=""
if command -v i686-w64-mingw32-g++-posix >/dev/null; then
  cmake --preset windows >/dev/null
  windows_db=build/tidy-windows
fi

# The files to read, each with the database it is read with:
#   native <tab> file     or     windows <tab> file
lists=$(python3 - "$top" "$windows_db" "$@" <<'EOF'
import json, os, re, shlex, subprocess, sys

top, windows_db, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
ours = re.compile(re.escape(top) + r'/(src|sim)/')
wanted = {os.path.realpath(os.path.join(top, f)) for f in wanted}

def sources(db):
    with open(os.path.join(db, 'compile_commands.json')) as f:
        return json.load(f)

native = [e for e in sources('build/native') if ours.match(e['file'])]
names = {e['file'] for e in native}
for f in sorted(names):
    if not wanted or f in wanted:
        print('native\t' + f)

if windows_db:
    entries = sources('build/windows')
    only = [e for e in entries if ours.match(e['file']) and e['file'] not in names]
    # clang is told the target and the cross compiler's include folders, and
    # not the one option of GCC's that it does not know.
    compilers = {}
    for e in only:
        args = shlex.split(e['command'])
        cc = args[0]
        if cc not in compilers:
            machine = subprocess.run([cc, '-dumpmachine'], capture_output=True, text=True, check=True).stdout.strip()
            probe = subprocess.run([cc, '-E', '-x', 'c++', '-v', '-'], input='', capture_output=True, text=True).stderr
            found = re.search(r'#include <\.\.\.> search starts here:\n(.*?)End of search list', probe, re.S)
            if not found:
                sys.exit('tidy: %s does not tell its include folders' % cc)
            # GCC's own folder of compiler headers (intrinsics, stddef.h ...)
            # is GCC's; clang reads its own in their place.
            dirs = [d for d in found.group(1).split() if not re.search(r'/lib/gcc/[^/]+/[^/]+/include(-fixed)?$', d)]
            resource = subprocess.run(['clang', '-print-resource-dir'], capture_output=True, text=True, check=True).stdout.strip()
            dirs.append(os.path.join(resource, 'include'))
            compilers[cc] = ['--target=' + machine, '-nostdinc', '-nostdinc++'] + \
                            [a for d in dirs for a in ('-isystem', d)]
        args = [args[0]] + compilers[cc] + [a for a in args[1:] if a != '-fno-keep-inline-dllexport']
        e['command'] = shlex.join(args)
    os.makedirs(windows_db, exist_ok=True)
    with open(os.path.join(windows_db, 'compile_commands.json'), 'w') as f:
        json.dump(only, f, indent=1)
    for e in sorted(only, key=lambda e: e['file']):
        if not wanted or e['file'] in wanted:
            print('windows\t' + e['file'])
EOF
)
if [ -z "$lists" ]; then
  echo "tidy: no file of src/ or sim/ to read" >&2
  exit 1
fi

# One file: its findings are printed only when it has any, in one piece.
tidy_one() {
  local db=$1 file=$2 out
  if out=$("$POV_TIDY" -p "$db" --quiet "$file" 2>&1); then return 0; fi
  printf '%s\n' "$out" | grep -vE '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' >&2
  return 1
}
export -f tidy_one
export POV_TIDY=$tidy

count=$(printf '%s\n' "$lists" | wc -l)
start=$SECONDS
rc=0
printf '%s\n' "$lists" | while IFS=$'\t' read -r kind file; do
  case $kind in
    native) printf 'build/native\0%s\0' "$file" ;;
    windows) printf '%s\0%s\0' "$windows_db" "$file" ;;
  esac
done | xargs -0 -n 2 -P "$jobs" bash -c 'tidy_one "$0" "$1"' || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "tidy: FAILED (the findings above; .clang-tidy says which checks are off and why)" >&2
  exit 1
fi
windows_count=$(printf '%s\n' "$lists" | grep -c '^windows' || true)
echo "tidy: $count files clean ($windows_count of them Windows-only), $((SECONDS - start)) s with $jobs jobs"
