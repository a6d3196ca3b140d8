#!/usr/bin/env bash
# Prints how MinGW's g++ (the DLL's compiler) and clang for Microsoft's i686
# target (the host's rules) compile three calls of convention_probe.cpp: a
# text result (GetRuleId), a text by value (SetParam), a text by reference
# (ApplyParam). Run from the source tree after configuring the windows preset:
#   tests/abi/show_conventions.sh [BUILD_DIR]      (default build/windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}
probe=tests/abi/convention_probe.cpp
gxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -1)
clang=$(sed -n 's/^POV_CLANGXX:[A-Z]*=//p' "$build/CMakeCache.txt")
strip_directives() { grep -v -E '^\s*[.#]|^L[A-Z]|^\s*$'; }

echo "=== MinGW g++ ($gxx)"
"$gxx" -std=c++17 -O2 -fno-asynchronous-unwind-tables -fno-exceptions -S -o - -Isrc -Isrc/platform \
  -Isrc/platform/win32 -I"$build/generated" -DWIN32_LEAN_AND_MEAN -DNOMINMAX "$probe" | strip_directives |
  sed -n '/^__Z13CallGetRuleId/,/ret$/p;/^__Z12CallSetParam/,/ret$/p;/^__Z14CallApplyParam/,/ret$/p'
echo "=== clang++ --target=i686-pc-windows-msvc"
"$clang" "@$build/tests/abi/msvc_target.rsp" -O2 -fno-exceptions -S -o - "$probe" | strip_directives |
  sed -n '/^"?CallGetRuleId/,/retl/p;/^"?CallSetParam/,/retl/p;/^"?CallApplyParam/,/retl/p'
