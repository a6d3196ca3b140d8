#!/usr/bin/env bash
# The plug-in exports exactly GetTradeRule and ReceiveMsg, under their plain
# names: the host finds them by name, and nothing else may leak out.
set -uo pipefail
objdump=${1:?objdump tool}
dll=${2:?plug-in DLL}

dump=$("$objdump" -p "$dll") || { echo "check_exports: $objdump -p $dll failed"; exit 1; }
names=$(printf '%s\n' "$dump" | awk '
  /\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
  inside && NF == 0 { inside = 0 }
  inside { sub(/^[ \t]*\[[ 0-9]*\][ \t]*/, ""); print }' | sort)
expected=$(printf 'GetTradeRule\nReceiveMsg\n')

printf '%s\n' "$dump" | sed -n '/^The Export Tables/,/^$/p;/\[Ordinal\/Name Pointer\] Table/,/^$/p'
if [ "$names" != "$expected" ]; then
  echo "check_exports: expected exactly:"; printf '%s\n' "$expected"
  echo "got:"; printf '%s\n' "$names"
  exit 1
fi
echo "check_exports: exactly GetTradeRule and ReceiveMsg"
