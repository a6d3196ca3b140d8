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

option(POV_MSVC_BENCH "Build the benchmark suite for this target (tests/bench)" ON)

include(cmake/compile_options.cmake)
include(cmake/msvc_imports.cmake)
include(cmake/sim_os.cmake)

add_subdirectory(src)
add_subdirectory(sim/libs)
foreach(module duVovidOvir_Pelk_POV VexProxy Tarsel Halvet Brennic)
  pov_msvc_module(${module})
endforeach()
add_subdirectory(sim/bridge)
add_subdirectory(tests/abi/msvc tests/abi/msvc)
# The benchmark suite on the code that ships: the same benchmark files over
# the same static libraries as the DLL, the simulated host and the market
# data set beside them, and a harness of our own (tests/bench/msvc).
if(POV_MSVC_BENCH)
  add_subdirectory(sim/host)
  add_subdirectory(sim/feed)
  add_subdirectory(tests/support)
  add_subdirectory(tests/bench)
endif()
