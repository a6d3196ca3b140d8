#!/usr/bin/env bash
# The host's records and interfaces as Microsoft's compiler lays them out:
# each file compiled alone by clang for i686-pc-windows-msvc, warnings as
# errors, so that every layout assertion in it is checked under those rules.
#   check_msvc_layout.sh CLANG++ TARGET.rsp FILE...
set -uo pipefail
clang=${1:?clang++}
rsp=${2:?response file}
shift 2
status=0
for f in "$@"; do
  # A header is the only thing its unit includes; a source is the unit.
  case "$f" in
    *.h) unit=(-include "$f" -x c++ /dev/null) ;;
    *) unit=("$f") ;;
  esac
  if "$clang" "@$rsp" -fsyntax-only "${unit[@]}"; then
    echo "ok   $f"
  else
    echo "FAIL $f"
    status=1
  fi
done
exit $status
