#!/usr/bin/env bash
# The shipped DLL is stripped, and its debug information is in DLL.debug
# beside it, found through the DLL's .gnu_debuglink: with that file a debugger
# places the exported entry points in their source files; without it, nowhere.
set -uo pipefail
objdump=${1:?objdump tool}
addr2line=${2:?addr2line tool}
dll=${3:?DLL}
debug="$dll.debug"
fail() { echo "check_debug_file: $*"; exit 1; }

sections=$("$objdump" -h "$dll") || fail "$objdump -h $dll failed"
if printf '%s\n' "$sections" | grep -q ' \.debug_'; then
  fail "$dll still carries debug sections: $(printf '%s\n' "$sections" | grep -o '\.debug_[a-z_]*' | tr '\n' ' ')"
fi
printf '%s\n' "$sections" | grep -q ' \.gnu_debuglink ' || fail "$dll has no .gnu_debuglink section"
"$objdump" -s -j .gnu_debuglink "$dll" | grep -q "$(basename "$debug" | cut -c1-16)" ||
  fail ".gnu_debuglink of $dll does not name $(basename "$debug")"
[ -f "$debug" ] || fail "no debug file $debug"
for s in .debug_info .debug_line; do
  "$objdump" -h "$debug" | grep -q " $s " || fail "$debug has no $s"
done

# The exported entry points' addresses: image base plus their table entries.
exports=$("$objdump" -p "$dll")
base=$(printf '%s\n' "$exports" | awk '$1 == "ImageBase" { print $2 }')
rva_of() {
  local index
  index=$(printf '%s\n' "$exports" | sed -n "/\[Ordinal\/Name Pointer\] Table/,/^\$/s/^[[:space:]]*\[ *\([0-9]*\)\] $1\$/\1/p")
  [ -n "$index" ] || return 1
  printf '%s\n' "$exports" | sed -n "/^Export Address Table -- Ordinal Base/,/^\$/s/^[[:space:]]*\[ *$index\] +base\[ *[0-9]*\] \([0-9a-f]*\) Export RVA/\1/p"
}
[ -n "$base" ] || fail "no ImageBase in $objdump -p $dll"
alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
cp "$dll" "$alone/"
for pair in GetTradeRule:get_trade_rule.cpp ReceiveMsg:receive_msg.cpp; do
  name=${pair%%:*} file=${pair#*:}
  rva=$(rva_of "$name") || fail "$name is not exported"
  address=$(printf '0x%x' $((0x$base + 0x$rva)))
  with=$("$addr2line" -f -e "$dll" "$address" | tr '\n' ' ')
  without=$("$addr2line" -f -e "$alone/$(basename "$dll")" "$address" | tr '\n' ' ')
  echo "$name at $address: with the debug file: $with; DLL alone: $without"
  case "$with" in *"$name"*"/$file:"*) ;; *) fail "$name not placed in $file through $debug" ;; esac
  case "$without" in *"??:"*) ;; *) fail "$name is placed without the debug file: the DLL still has line information" ;; esac
done
echo "check_debug_file: $(basename "$dll") stripped ($(stat -c %s "$dll") bytes), debug information in $(basename "$debug") ($(stat -c %s "$debug") bytes)"
