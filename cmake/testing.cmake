# Test helpers: GoogleTest for the target, and the Wine fixture for the Windows build.
if(NOT BUILD_TESTING)
  return()
endif()

if(WIN32)
  # GoogleTest built for i686 from its sources: given as POV_GTEST_SOURCE_DIR,
  # or where the googletest package put them.
  set(POV_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest's source tree (the folder holding googletest/)")
  if(NOT POV_GTEST_SOURCE_DIR)
    execute_process(COMMAND dpkg-query -L googletest OUTPUT_VARIABLE listed ERROR_QUIET)
    string(REPLACE "\n" ";" listed "${listed}")
    foreach(file IN LISTS listed)
      # The top of the tree: a CMakeLists.txt beside the googletest/ folder.
      if(file MATCHES "/googletest/CMakeLists\\.txt$")
        get_filename_component(top "${file}" DIRECTORY)
        get_filename_component(top "${top}" DIRECTORY)
        if(EXISTS "${top}/CMakeLists.txt")
          set(POV_GTEST_SOURCE_DIR "${top}" CACHE PATH "" FORCE)
          break()
        endif()
      endif()
    endforeach()
  endif()
  if(NOT EXISTS "${POV_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest's sources not found (POV_GTEST_SOURCE_DIR='${POV_GTEST_SOURCE_DIR}'): "
                        "install the googletest package or pass -DPOV_GTEST_SOURCE_DIR=<folder holding googletest/>")
  endif()
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${POV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(POV_GTEST_MAIN gtest_main)
  set(POV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  add_test(NAME wine_setup COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-setup.sh)
  add_test(NAME wine_cleanup COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-cleanup.sh)
  set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "POV_WINE_PREFIX=${POV_WINE_PREFIX}" TIMEOUT 300)
  set_tests_properties(wine_cleanup PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "POV_WINE_PREFIX=${POV_WINE_PREFIX}")
else()
  find_package(GTest REQUIRED)
  set(POV_GTEST_MAIN GTest::gtest_main)
endif()

include(GoogleTest)

# The memory each test executable may take (tests/support/memory_limit.h):
# far above what any test needs (the sanitized task tests peak near 510 MiB),
# low enough that a runaway is stopped within seconds.
set(POV_TEST_MEMORY_MB 1024 CACHE STRING "memory limit of each test executable, in MiB")
# An object library: its objects are in every program that links it, so the
# limit is set before main whatever the program's main is.
add_library(pov_test_memory OBJECT ${CMAKE_SOURCE_DIR}/tests/support/memory_limit.cpp)
target_include_directories(pov_test_memory PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_include_directories(pov_test_memory PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(pov_test_memory PRIVATE POV_TEST_MEMORY_MB=${POV_TEST_MEMORY_MB})
target_link_libraries(pov_test_memory PRIVATE pov_options)

# pov_test_program(TARGET): a test program of this build, run limited. Under
# Wine its emulator gives it the prefix and the data limit (cmake/wine-test.sh),
# also when CTest lists its cases.
function(pov_test_program target)
  target_link_libraries(${target} PRIVATE pov_test_memory)
  if(WIN32)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
                          "${CMAKE_SOURCE_DIR}/cmake/wine-test.sh;${POV_WINE_PREFIX};${POV_TEST_MEMORY_MB}")
  endif()
endfunction()

# pov_add_test(NAME SOURCES ... [LIBS ...]): one GoogleTest executable; each of
# its cases is a CTest entry of its own, named NAME.Suite.Case (ctest -R picks
# a case, or every case of NAME).
function(pov_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${POV_GTEST_MAIN} pov_options)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  pov_test_program(${name})
  if(WIN32)
    # Listed when CTest starts, not when built: the listing runs the program
    # under Wine, and a parallel build must not boot the prefix many times
    # over. The first listing on a prefix not made yet boots it (3 to 6 s on
    # two cores); the time-out leaves room for a loaded machine. The cases run one at a time (real windows,
    # focus and message boxes share one desktop), inside the prefix's fixture.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 180
                         PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED wine RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
