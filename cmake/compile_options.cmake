# Compile options shared by every target of the project.
add_library(pov_options INTERFACE)
target_compile_options(pov_options INTERFACE
  -Wall -Wextra -Werror -Wno-unused-parameter -Wno-invalid-offsetof)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(pov_options INTERFACE -Wno-cast-function-type)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # GCC's spelling of attributes clang has under its own name ([[gnu::no_sanitize]]).
  target_compile_options(pov_options INTERFACE -Wno-unknown-attributes)
endif()

if(POV_MSVC_ABI)
  # Microsoft's rules (cmake/clang-msvc-i686.cmake): the system's headers, the
  # C library of msvcrt.dll as it is.
  target_compile_definitions(pov_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  target_compile_options(pov_options INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-g>)
  target_link_options(pov_options INTERFACE -Wno-unused-command-line-argument)
elseif(WIN32)
  # The C library's printf semantics on both builds (C99 rounding and formats).
  target_compile_definitions(pov_options INTERFACE __USE_MINGW_ANSI_STDIO=1 WIN32_LEAN_AND_MEAN NOMINMAX
                             _WIN32_WINNT=0x0601)
  # Every module carries its own copy of the C++ runtime, libgcc and winpthread:
  # the host looks for a plug-in's dependent DLLs beside the host program, not
  # beside the plug-in, and two plug-ins with different runtime DLLs would
  # clash in one process. The plug-in and the stand-in libraries then import
  # only system DLLs and each other. What still crosses between them
  # (std::string, std::shared_ptr, CString blocks) is allocated and freed
  # through the one msvcrt.dll of the process; no exception crosses a module.
  target_link_options(pov_options INTERFACE -static)
  # Optimised builds keep their debug information too: pov_split_debug_info()
  # moves it out of the shipped DLL into a file of its own.
  target_compile_options(pov_options INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-g>)
  foreach(archive libstdc++.a libgcc.a libgcc_eh.a libpthread.a)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${archive} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no static ${archive}: the Windows modules link their "
                          "runtimes statically (Debian: g++-mingw-w64-i686-posix, mingw-w64-i686-dev)")
    endif()
  endforeach()
endif()

if(POV_SANITIZE)
  target_compile_options(pov_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  target_link_options(pov_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(POV_FUZZ)
  # -O1, as fuzzing builds are usually made: twice the inputs a second of the
  # unoptimised build, with the sanitizers' checks and the frames kept.
  target_compile_options(pov_options INTERFACE -O1 -fsanitize=address,undefined,fuzzer-no-link
                         -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(pov_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
  # clang links the sanitizer and coverage runtimes only into executables: a
  # shared library leaves those symbols to the program that loads it, even
  # where it asks for --no-undefined.
  target_link_options(pov_options INTERFACE -Wl,-z,undefs)
endif()

# Shared libraries are built with their symbols hidden; each exports what it declares.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
