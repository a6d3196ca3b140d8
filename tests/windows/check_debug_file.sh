#!/usr/bin/env bash
# The shipped DLL carries no debug information itself; its CodeView record
# names its PDB by file name alone (no build machine's path), and the PDB
# beside it is the one that record was written for (same GUID and age). With
# that PDB a debugger places the exported entry points in their source
# files, as Visual Studio and WinDbg read it.
#   check_debug_file.sh LLVM-READOBJ LLVM-PDBUTIL LLVM-SYMBOLIZER DLL
set -uo pipefail
readobj=${1:?llvm-readobj}
pdbutil=${2:?llvm-pdbutil}
symbolizer=${3:?llvm-symbolizer}
dll=${4:?DLL}
pdb="${dll%.dll}.pdb"
fail() { echo "check_debug_file: $*"; exit 1; }

sections=$("$readobj" --sections "$dll" | sed -n 's/^ *Name: \([^ ]*\).*/\1/p') || fail "$readobj --sections $dll failed"
if printf '%s\n' "$sections" | grep -q '^\.debug'; then
  fail "$dll carries debug sections: $(printf '%s\n' "$sections" | grep '^\.debug' | tr '\n' ' ')"
fi
record=$("$readobj" --coff-debug-directory "$dll") || fail "$readobj --coff-debug-directory $dll failed"
printf '%s\n' "$record" | grep -q 'Type: CodeView' || fail "$dll has no CodeView record"
name=$(printf '%s\n' "$record" | sed -n 's/^ *PDBFileName: //p')
[ "$name" = "$(basename "$pdb")" ] || fail "$dll names its PDB '$name', not $(basename "$pdb")"
[ -f "$pdb" ] || fail "no PDB $pdb beside $dll"

# The record's GUID bytes are the PDB's GUID in its first three fields' byte order.
bytes=$(printf '%s\n' "$record" | sed -n 's/^ *PDBGUID: (\(.*\))/\1/p')
age=$(printf '%s\n' "$record" | sed -n 's/^ *PDBAge: //p')
summary=$("$pdbutil" dump --summary "$pdb") || fail "$pdbutil cannot read $pdb"
guid=$(printf '%s\n' "$summary" | sed -n 's/^ *GUID: {\(.*\)}/\1/p')
pdb_age=$(printf '%s\n' "$summary" | sed -n 's/^ *Age: //p')
expected=$(printf '%s\n' $bytes | awk '{ b[NR] = $1 } END {
  printf "%s%s%s%s-%s%s-%s%s-%s%s-%s%s%s%s%s%s\n", b[4], b[3], b[2], b[1], b[6], b[5], b[8], b[7],
         b[9], b[10], b[11], b[12], b[13], b[14], b[15], b[16] }')
[ "$guid" = "$expected" ] || fail "$pdb has GUID $guid, $dll expects $expected"
[ "$pdb_age" = "$age" ] || fail "$pdb has age $pdb_age, $dll expects $age"
echo "check_debug_file: $(basename "$dll") names $(basename "$pdb"), GUID {$guid} age $age"

# The exported entry points in their source files, found through the PDB.
base=$("$readobj" --file-headers "$dll" | awk '$1 == "ImageBase:" { print $2 }')
exports=$("$readobj" --coff-exports "$dll")
for name in GetTradeRule ReceiveMsg; do
  rva=$(printf '%s\n' "$exports" | awk -v n="$name" '$1 == "Name:" { found = ($2 == n) } found && $1 == "RVA:" { print $2; exit }')
  [ -n "$rva" ] || fail "$name is not exported"
  place=$(cd "$(dirname "$dll")" && "$symbolizer" --obj="$(basename "$dll")" "$(printf '0x%x' $((base + rva)))")
  printf '%s\n' "$place" | head -2 | tr '\n' ' '
  echo
  printf '%s\n' "$place" | head -1 | grep -qx "$name" || fail "$name's address is not $name in $pdb"
  printf '%s\n' "$place" | sed -n 2p | grep -q 'src/plugin/.*\.cpp:[1-9]' || fail "$name is placed in no source file of src/plugin"
done
echo "check_debug_file: both exports placed in their source files through $(basename "$pdb")"
