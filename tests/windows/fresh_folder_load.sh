#!/usr/bin/env bash
# The plug-in as it is delivered: copied with the platform's four libraries,
# and nothing else, into folders that have never held a build, then loaded
# there under Wine by a host program:
#   1. everything in the host program's folder, the plug-in loaded by name;
#   2. the plug-in in a folder of its own below the host's, loaded by path:
#      Windows looks for a DLL's dependencies beside the host program, so
#      nothing may be expected beside the plug-in.
#   fresh_folder_load.sh HOST.exe PLUGIN.dll LIBRARY.dll... [--bridge BRIDGE.dll]
# The host program is built by g++ and calls the plug-in through the bridge,
# which goes beside the plug-in; it is the test's, not the plug-in's.
set -uo pipefail
: "${POV_WINE_PREFIX:?POV_WINE_PREFIX not set}"
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/../../cmake/wine-run.sh"
host=${1:?host program}
plugin=${2:?plug-in DLL}
shift 2
bridge=()
if [ $# -ge 2 ] && [ "${@: -2:1}" = "--bridge" ]; then
  bridge=("${@: -1}")
  set -- "${@:1:$(($# - 2))}"
fi
[ $# -eq 4 ] || { echo "fresh_folder_load: the four platform libraries expected, got $#"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pov-fresh.XXXXXX")
trap 'rm -rf "$work"' EXIT
# No search path of the build's leads anywhere.
unset WINEPATH

status=0
run_case() {
  local title=$1 folder=$2 name=$3
  echo "== $title"
  ls -1 "$folder" | sed 's/^/   /'
  (cd "$folder" && "$wine_run" "$folder/$(basename "$host")" "$name") || status=1
}

mkdir -p "$work/one"
cp "$host" "$plugin" "$@" "${bridge[@]}" "$work/one/"
run_case "host, plug-in and the four libraries in one fresh folder" "$work/one" "$(basename "$plugin")"

mkdir -p "$work/two/plugins"
cp "$host" "$@" "$work/two/"
cp "$plugin" "${bridge[@]}" "$work/two/plugins/"
run_case "the plug-in alone in a folder below the host's" "$work/two" "plugins\\$(basename "$plugin")"

[ $status -eq 0 ] && echo "fresh_folder_load: both layouts load" || echo "fresh_folder_load: FAILED"
exit $status
