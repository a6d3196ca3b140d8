# The Windows build in two parts. The modules that ship, and those loaded at
# their boundary, are built for Microsoft's rules by a build of their own
# (cmake/msvc_part.cmake, in msvc/ of this build folder), into bin/: the
# plug-in DLL with its PDB, the four stand-in libraries, and the bridge
# through which this build's programs call them. This build (MinGW's g++)
# makes the simulator, the test programs and GoogleTest. Its own modules,
# and the tests that link the plug-in's code or libraries built by g++, go
# to bin/gnu/; the programs that load the shipped DLL go to bin/ beside it
# (pov_beside_plugin).
set(POV_SHIPPED_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/gnu)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/gnu)

set(POV_SHIPPED_PLUGIN ${POV_SHIPPED_DIR}/duVovidOvir_Pelk_POV.dll)
set(POV_SHIPPED_MODULES ${POV_SHIPPED_PLUGIN} ${POV_SHIPPED_DIR}/duVovidOvir_Pelk_POV.pdb)
foreach(module VexProxy Tarsel Halvet Brennic PovAbiBridge)
  list(APPEND POV_SHIPPED_MODULES ${POV_SHIPPED_DIR}/${module}.dll)
  set(POV_SHIPPED_${module} ${POV_SHIPPED_DIR}/${module}.dll)
endforeach()

include(ExternalProject)
ExternalProject_Add(pov_msvc
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/msvc
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/clang-msvc-i686.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DPOV_MSVC_OUTPUT_DIR=${POV_SHIPPED_DIR}
             -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${POV_SHIPPED_MODULES}
  USES_TERMINAL_BUILD TRUE)

# pov_beside_plugin(TARGET): a program of this build that loads the shipped
# plug-in: it is put beside it, and built after it.
function(pov_beside_plugin target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${POV_SHIPPED_DIR})
  add_dependencies(${target} pov_msvc)
endfunction()
