# Fails unless the plug-in LIBRARY, built by vrm_plugin, is named like a
# plug-in, exports exactly InfoPlugin and RegisterPlugin (the script
# CHECK_EXPORTS, with NM) and looks for the host's libraries beside it and in
# the folder above (READELF).
get_filename_component(file_name ${LIBRARY} NAME)
if(NOT file_name STREQUAL "pluginsupport_fixture_plugin.pvr")
  message(FATAL_ERROR "${LIBRARY}: not named pluginsupport_fixture_plugin.pvr")
endif()

set(EXPECTED "InfoPlugin;RegisterPlugin")
include(${CHECK_EXPORTS})

execute_process(
  COMMAND ${READELF} -d ${LIBRARY}
  OUTPUT_VARIABLE dynamic_section
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${LIBRARY}")
endif()
if(NOT dynamic_section MATCHES "\\(RUNPATH\\)[^\n]*runpath: \\[([^]\n]*)\\]")
  message(FATAL_ERROR "${LIBRARY} has no RUNPATH:\n${dynamic_section}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "$ORIGIN:$ORIGIN/..")
  message(FATAL_ERROR "${LIBRARY}: RUNPATH is ${CMAKE_MATCH_1}, not $ORIGIN:$ORIGIN/..")
endif()
message(STATUS "${LIBRARY}: RUNPATH ${CMAKE_MATCH_1}")
