# The part of the Windows build made for Microsoft's rules (configured by the
# windows preset's build as a build of its own, cmake/clang-msvc-i686.cmake):
# the plug-in DLL that ships, the four stand-in libraries it links, the
# bridge through which the MinGW-built simulator meets them, and the host
# built for Microsoft's rules with the framework's text rules. Its programs
# and libraries go to POV_MSVC_OUTPUT_DIR, the windows build's bin/.
set(POV_MSVC_OUTPUT_DIR ${CMAKE_BINARY_DIR}/bin CACHE PATH "where the modules built for Microsoft's rules go")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${POV_MSVC_OUTPUT_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${POV_MSVC_OUTPUT_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_PDB_OUTPUT_DIRECTORY ${POV_MSVC_OUTPUT_DIR})

include(cmake/compile_options.cmake)
include(cmake/msvc_imports.cmake)

add_subdirectory(src)
add_subdirectory(sim/libs)
foreach(module duVovidOvir_Pelk_POV VexProxy Tarsel Halvet Brennic)
  pov_msvc_module(${module})
endforeach()
add_subdirectory(sim/bridge)
add_subdirectory(tests/abi/msvc tests/abi/msvc)
