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

if(WIN32)
  # The C library's printf semantics on both builds (C99 rounding and formats).
  target_compile_definitions(pov_options INTERFACE __USE_MINGW_ANSI_STDIO=1 WIN32_LEAN_AND_MEAN NOMINMAX
                             _WIN32_WINNT=0x0601)
  # One shared C++ runtime for all DLLs and executables: std::string and
  # std::shared_ptr cross between the plug-in and the stand-in libraries.
  set(POV_MINGW_RUNTIME_DIR /usr/lib/gcc/i686-w64-mingw32/12-posix)
  set(POV_MINGW_PTHREAD_DLL /usr/i686-w64-mingw32/lib/libwinpthread-1.dll)
  file(COPY ${POV_MINGW_PTHREAD_DLL} DESTINATION ${CMAKE_BINARY_DIR}/bin)
  foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll)
    if(EXISTS ${POV_MINGW_RUNTIME_DIR}/${dll})
      file(COPY ${POV_MINGW_RUNTIME_DIR}/${dll} DESTINATION ${CMAKE_BINARY_DIR}/bin)
    endif()
  endforeach()
endif()

if(POV_SANITIZE)
  target_compile_options(pov_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  target_link_options(pov_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(POV_FUZZ)
  target_compile_options(pov_options INTERFACE -fsanitize=address,undefined,fuzzer-no-link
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
