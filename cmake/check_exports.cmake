# Fails unless the shared object LIBRARY exports exactly the functions in
# EXPECTED (a ;-list): nothing missing, nothing more. NM names the nm
# program. vrm_plugin runs it after linking a plug-in; the export tests of
# the plug-in support libraries run it too.
execute_process(
  COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([^ ]+)$")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT exported)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT exported STREQUAL expected)
  set(extra ${exported})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  if(exported)
    list(REMOVE_ITEM missing ${exported})
  endif()
  message(FATAL_ERROR "${LIBRARY}\n  exported but not expected: ${extra}\n  expected but missing: ${missing}")
endif()
message(STATUS "${LIBRARY}: exports exactly ${expected}")
