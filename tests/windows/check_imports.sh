#!/usr/bin/env bash
# A module imports exactly the DLLs it is meant to: for the plug-in, the
# system's and the platform's four libraries, as its integration notes list
# them; no runtime DLL of the compiler, which the host would not have.
#   check_imports.sh OBJDUMP MODULE --doc NOTES.md   the names listed under "## What the DLL imports"
#   check_imports.sh OBJDUMP MODULE NAME.dll...      the names given
set -uo pipefail
objdump=${1:?objdump tool}
module=${2:?module}
shift 2

if [ "${1:-}" = "--doc" ]; then
  doc=${2:?integration notes}
  expected=$(awk '/^## /{inside = ($0 == "## What the DLL imports")} inside' "$doc" |
    sed -n 's/^| `\([^`]*\.dll\)` |.*/\1/Ip')
  [ -n "$expected" ] || { echo "check_imports: no DLL listed under '## What the DLL imports' in $doc"; exit 1; }
else
  expected=$(printf '%s\n' "$@")
fi
expected=$(printf '%s\n' "$expected" | tr 'A-Z' 'a-z' | sort)

dump=$("$objdump" -p "$module") || { echo "check_imports: $objdump -p $module failed"; exit 1; }
got=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)

printf '%s\n' "$dump" | grep 'DLL Name:'
if [ "$got" != "$expected" ]; then
  echo "check_imports: $module should import exactly:"; printf '  %s\n' $expected
  echo "it imports:"; printf '  %s\n' $got
  exit 1
fi
echo "check_imports: $(basename "$module") imports exactly the $(printf '%s\n' "$got" | wc -l) DLLs expected"
