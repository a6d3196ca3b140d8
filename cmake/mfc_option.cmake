# POV_WITH_MFC: the plug-in built for the real host, with Microsoft's compiler
# and MFC as a shared library in place of src/platform's framework
# (docs/windows-abi.md, "What a build for the real host still needs"). These
# machines have neither, so this option is never configured here; it is kept
# to the wiring alone.
option(POV_WITH_MFC "Build the plug-in with Microsoft's compiler and MFC as a shared library (Windows only)" OFF)
if(NOT POV_WITH_MFC)
  return()
endif()
if(NOT MSVC OR NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(FATAL_ERROR "POV_WITH_MFC needs Microsoft's compiler for Win32 (cmake -G \"Visual Studio 17 2022\" -A Win32)")
endif()
set(CMAKE_MFC_FLAG 2)
add_compile_definitions(_AFXDLL POV_WITH_MFC WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# What MFC does not replace stays ours (src/platform/CMakeLists.txt picks it).
set(POV_MFC_PLATFORM_SOURCES clock.cpp guid.cpp text_format.cpp win32/clock_win32.cpp win32/guid_win32.cpp)
foreach(helper text_room.h lent_text.h)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/platform/mfc/${helper})
    message(FATAL_ERROR "src/platform/mfc/${helper} is not written yet: the texts placed in an order's block and the "
                        "lent product text over MFC's public interface (docs/windows-abi.md, step 3)")
  endif()
endforeach()
