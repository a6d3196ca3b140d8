#!/usr/bin/env bash
# The names under which the shipped plug-in (built for Microsoft's rules)
# imports the platform's libraries, against the names the declarations get
# under each compiler's rules: every imported name is Microsoft's; the plain C
# calls of VexProxy are the same under both, every C++ call of Tarsel, Halvet
# and Brennic is another name under MinGW's. Names that carry libstdc++'s
# std::string (its __cxx11 namespace) are not the names Microsoft's own C++
# library gives the same declarations: those calls need libraries and a
# plug-in built with one C++ library.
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
library_types=0
while read -r lib name; do
  grep -qxF "$name" "$work/msvc.txt" || { echo "not a name of the declarations under Microsoft's rules: $lib $name"; status=1; }
  if [ "$lib" = VexProxy.dll ]; then
    grep -qxF "$name" "$work/gnu.txt" || { echo "a C call named otherwise under MinGW's rules: $name"; status=1; }
    printf '%-12s %s  (the same under both)\n' "$lib" "$name"
  else
    grep -qxF "$name" "$work/gnu.txt" && { echo "a C++ call named alike under both rules: $name"; status=1; }
    note=""
    case "$name" in *__cxx11*) note="  (libstdc++'s std::string)"; library_types=$((library_types + 1)) ;; esac
    printf '%-12s %s%s\n' "$lib" "$name" "$note"
  fi
done <"$work/dll.txt"
[ $status -eq 0 ] && echo "check_library_names: $(wc -l <"$work/dll.txt") imported names, all Microsoft's; the C++ ones differ under MinGW's rules; $library_types carry libstdc++'s std::string"
exit $status
