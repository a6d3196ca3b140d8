#!/usr/bin/env bash
# The names under which the plug-in imports the platform's libraries, and the
# names the same declarations get under Microsoft's rules: the plain C calls
# of VexProxy are the same on both, every C++ call of Tarsel, Halvet and
# Brennic is another name. A library built by Microsoft's compiler therefore
# cannot serve this DLL, nor the platform's libraries a DLL built like this one.
#   check_library_names.sh CLANG++ MSVC.rsp GNU.rsp NM OBJDUMP PLUGIN.dll PROBE.cpp
set -uo pipefail
clang=${1:?} msvc_rsp=${2:?} gnu_rsp=${3:?} nm=${4:?} objdump=${5:?} dll=${6:?} probe=${7:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_library_names: $*"; exit 1; }

# Imported names of an object: without the import prefix and C's underscore.
imports_of() {
  "$nm" -u "$1" | awk '{print $NF}' | sed -n 's/^__imp_//p' | sed 's/^_\([^?]\)/\1/' | sort -u
}
"$clang" "@$msvc_rsp" -c "$probe" -o "$work/msvc.obj" || fail "probe does not compile for Microsoft's target"
"$clang" "@$gnu_rsp" -c "$probe" -o "$work/gnu.obj" || fail "probe does not compile for MinGW's target"
imports_of "$work/msvc.obj" >"$work/msvc.txt"
imports_of "$work/gnu.obj" >"$work/gnu.txt"

# What the DLL imports from the four libraries.
"$objdump" -p "$dll" | awk '
  /DLL Name:/ { lib = $3; next }
  /^$/ { lib = "" }
  lib ~ /^(VexProxy|Tarsel|Halvet|Brennic)\.dll$/ && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print lib, $3 }' |
  sort -u >"$work/dll.txt"
[ -s "$work/dll.txt" ] || fail "no import of the four libraries found in $dll"

status=0
while read -r lib name; do
  grep -qxF "$name" "$work/gnu.txt" || { echo "not a name of the declarations (MinGW): $lib $name"; status=1; }
  if [ "$lib" = VexProxy.dll ]; then
    grep -qxF "$name" "$work/msvc.txt" || { echo "a C call named otherwise under Microsoft's rules: $name"; status=1; }
    printf '%-12s %s  (the same under both)\n' "$lib" "$name"
  else
    grep -qxF "$name" "$work/msvc.txt" && { echo "a C++ call named alike under both rules: $name"; status=1; }
    printf '%-12s %s\n' "$lib" "$name"
  fi
done <"$work/dll.txt"
echo "Microsoft's rules name the C++ calls:"
grep '^?' "$work/msvc.txt" | sed 's/^/  /'
[ $status -eq 0 ] && echo "check_library_names: $(wc -l <"$work/dll.txt") imported names; the C++ ones differ under Microsoft's rules"
exit $status
