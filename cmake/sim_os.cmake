# The simulator's per-system parts live in sim/os/<system>/, one concept a
# file under the same name in every system's folder; the shared part of each
# concept and its header stay with the area that uses it. This is the one
# place that chooses the system: the areas name their per-system files with
# pov_sim_os_sources() and never ask which system they are built for.
set(POV_SIM_SYSTEMS win32 posix)
if(WIN32)
  set(POV_SIM_SYSTEM win32)
else()
  set(POV_SIM_SYSTEM posix)
endif()

# pov_sim_os_sources(TARGET FILES...): adds sim/os/<this system>/FILE to the
# target for each FILE. A file that one system's folder lacks stops the
# configuration, so the systems cannot drift apart unnoticed on the build
# that does not compile the other one.
function(pov_sim_os_sources target)
  foreach(file ${ARGN})
    foreach(system ${POV_SIM_SYSTEMS})
      if(NOT EXISTS ${CMAKE_SOURCE_DIR}/sim/os/${system}/${file})
        message(FATAL_ERROR "sim/os/${system}/${file} is missing: each per-system part of the simulator has "
                            "a file of the same name in every system's folder under sim/os/")
      endif()
    endforeach()
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/sim/os/${POV_SIM_SYSTEM}/${file})
  endforeach()
endfunction()
