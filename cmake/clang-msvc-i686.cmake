# Build for Microsoft's 32-bit target with clang: Microsoft's C++ rules
# (calling conventions, class layout, name decoration, exception tables), the
# objects linked by lld-link into PE images with CodeView debug information in
# a PDB. There is no Microsoft C++ library here: the standard library's
# headers are MinGW's libstdc++ (header-only parts only), the C library is the
# system's msvcrt.dll through an import library made from a list of ours, and
# the few pieces Microsoft's C++ runtime would supply come from one file of
# ours (src/platform/msvc/msvc_runtime.cpp).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)
set(POV_MSVC_ABI ON CACHE BOOL "the build for Microsoft's rules" FORCE)

find_program(POV_CLANG NAMES clang clang-14 REQUIRED)
find_program(POV_CLANGXX NAMES clang++ clang++-14 REQUIRED)
find_program(POV_LLD_LINK NAMES lld-link lld-link-14 REQUIRED)
find_program(POV_LLVM_RC NAMES llvm-rc llvm-rc-14 REQUIRED)
find_program(POV_LLVM_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
set(CMAKE_C_COMPILER ${POV_CLANG})
set(CMAKE_CXX_COMPILER ${POV_CLANGXX})
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_RC_COMPILER ${POV_LLVM_RC})
set(CMAKE_LINKER ${POV_LLD_LINK})
set(CMAKE_AR ${POV_LLVM_AR})
# Nothing links before the runtime file is in: the compiler checks build a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# MinGW's headers for the C library, the system and libstdc++ (its win32
# thread model: no pthread), with clang's own headers in place of GCC's.
set(POV_MINGW_ROOT /usr/i686-w64-mingw32 CACHE PATH "MinGW-w64 i686 headers and import libraries")
set(POV_MINGW_CXX_HEADERS /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++ CACHE PATH "libstdc++ headers (win32 threads)")
execute_process(COMMAND ${POV_CLANGXX} -print-resource-dir OUTPUT_VARIABLE POV_CLANG_RESOURCE_DIR
                OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(dir ${POV_MINGW_CXX_HEADERS} ${POV_MINGW_CXX_HEADERS}/i686-w64-mingw32 ${POV_MINGW_ROOT}/include)
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "${dir} not found (Debian: g++-mingw-w64-i686-win32, mingw-w64-i686-dev)")
  endif()
endforeach()
# MinGW's headers read __GNUC__ (given as GCC 12's), the x86 marker and a
# __declspec they can test for; the code is C++17 without extensions.
# -msse2: floating point in SSE2 registers, as Microsoft's compiler makes
# 32-bit code by default (/arch:SSE2) and as every processor the supported
# Windows versions run on has it. Without it the code is x87's, and every
# conversion of a double to an integer (each quote field, each number of a
# log line) reloads the FPU's control word twice, which stalls the processor.
set(pov_msvc_flags "-msse2 -fgnuc-version=12 -D_X86_ -D__declspec=__declspec -nostdinc \
-isystem ${POV_MINGW_CXX_HEADERS} -isystem ${POV_MINGW_CXX_HEADERS}/i686-w64-mingw32 \
-isystem ${POV_MINGW_CXX_HEADERS}/backward -isystem ${POV_CLANG_RESOURCE_DIR}/include \
-isystem ${POV_MINGW_ROOT}/include -fno-autolink -gcodeview")
set(CMAKE_C_FLAGS_INIT "${pov_msvc_flags}")
set(CMAKE_CXX_FLAGS_INIT "${pov_msvc_flags} -fexceptions -fcxx-exceptions -fno-threadsafe-statics")
# /safeseh:no: the import libraries made here carry no SafeSEH marks.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/debug -Wl,/safeseh:no")
# The PDB is named in the DLL by its file name alone, found beside it.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib -Wl,/nodefaultlib -Wl,/debug -Wl,/safeseh:no -Wl,/pdbaltpath:%_PDB%")

set(CMAKE_FIND_ROOT_PATH ${POV_MINGW_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh")
# Each target names the import libraries it needs (cmake/msvc_imports.cmake).
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
