# What the modules built for Microsoft's rules link besides their own code:
# the runtime file, the import library of msvcrt.dll made from our list of
# the C functions they call, and the system's import libraries (MinGW's,
# under the names lld-link looks for).
find_program(POV_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)

set(POV_MSVC_IMPLIB_DIR ${CMAKE_BINARY_DIR}/implib)
file(MAKE_DIRECTORY ${POV_MSVC_IMPLIB_DIR})
foreach(system kernel32 user32 gdi32 ole32 rpcrt4 version)
  if(NOT EXISTS ${POV_MINGW_ROOT}/lib/lib${system}.a)
    message(FATAL_ERROR "${POV_MINGW_ROOT}/lib/lib${system}.a not found (Debian: mingw-w64-i686-dev)")
  endif()
  file(CREATE_LINK ${POV_MINGW_ROOT}/lib/lib${system}.a ${POV_MSVC_IMPLIB_DIR}/${system}.lib COPY_ON_ERROR SYMBOLIC)
endforeach()
# -k: the DLLs export their stdcall functions without the @ and byte count.
set(made_implibs)
foreach(dll msvcrt ntdll)
  set(def ${CMAKE_SOURCE_DIR}/src/platform/msvc/${dll}.def)
  add_custom_command(OUTPUT ${POV_MSVC_IMPLIB_DIR}/${dll}.lib
                     COMMAND ${POV_LLVM_DLLTOOL} -m i386 -k -d ${def} -l ${POV_MSVC_IMPLIB_DIR}/${dll}.lib
                     DEPENDS ${def}
                     COMMENT "Import library of ${dll}.dll"
                     VERBATIM)
  list(APPEND made_implibs ${POV_MSVC_IMPLIB_DIR}/${dll}.lib)
endforeach()
add_custom_target(pov_msvcrt_implib DEPENDS ${made_implibs})

foreach(kind dll program)
  add_library(pov_msvc_runtime_${kind} STATIC ${CMAKE_SOURCE_DIR}/src/platform/msvc/msvc_runtime.cpp
                                              ${CMAKE_SOURCE_DIR}/src/platform/msvc/memory_routines.cpp)
  target_link_libraries(pov_msvc_runtime_${kind} PRIVATE pov_options)
  target_link_options(pov_msvc_runtime_${kind} INTERFACE -Wl,/libpath:${POV_MSVC_IMPLIB_DIR})
  target_link_libraries(pov_msvc_runtime_${kind} INTERFACE ${made_implibs} kernel32)
  add_dependencies(pov_msvc_runtime_${kind} pov_msvcrt_implib)
endforeach()
target_compile_definitions(pov_msvc_runtime_program PRIVATE POV_MSVC_PROGRAM)
# The memory routines are written here: no loop of theirs may become a call.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/msvc/memory_routines.cpp PROPERTIES COMPILE_OPTIONS
                            -fno-builtin)

# pov_msvc_module(TARGET): a DLL or program of this build: its entry and runtime.
function(pov_msvc_module target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE pov_msvc_runtime_program)
  else()
    target_link_libraries(${target} PRIVATE pov_msvc_runtime_dll)
  endif()
endfunction()
