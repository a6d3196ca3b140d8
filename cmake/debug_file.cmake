# pov_split_debug_info(target): an optimised Windows build ships its DLL
# stripped, with the debug information in <dll>.debug beside it, found by
# debuggers through the DLL's .gnu_debuglink (file name and checksum).
function(pov_split_debug_info target)
  # Microsoft's rules: the linker writes the debug information to <name>.pdb.
  if(NOT WIN32 OR POV_MSVC_ABI OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    return()
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "no objcopy for the target (CMAKE_OBJCOPY): needed to split ${target}'s debug information")
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
    COMMENT "Splitting the debug information of ${target}"
    VERBATIM)
endfunction()
