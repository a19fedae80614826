# Runs check_isolated.cmake on a test tree of registrations, some of which
# leave a test one of the user's folders, and fails unless it refuses
# exactly those, for the folder each one leaves.
# Arguments: -DCTEST=<ctest> -DCHECK=<check_isolated.cmake> -DWORK=<a folder of the test's own>.
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${tree})
file(MAKE_DIRECTORY ${tree})
set(but_config "HOME=${tree}/h;XDG_DATA_HOME=${tree}/d;XDG_CACHE_HOME=${tree}/k;XDG_RUNTIME_DIR=${tree}/r")
set(but_home "XDG_DATA_HOME=${tree}/d;XDG_CONFIG_HOME=${tree}/c;XDG_CACHE_HOME=${tree}/k;XDG_RUNTIME_DIR=${tree}/r")
set(own "${but_home};HOME=${tree}/h")

set(registrations "")
set(names "")
# A test registered with the given ENVIRONMENT and ENVIRONMENT_MODIFICATION,
# which the check must refuse for the folder `refused_for` ("-": pass).
function(add_case name refused_for environment modification)
  string(APPEND registrations "add_test(${name} \"true\")\n"
    "set_tests_properties(${name} PROPERTIES TIMEOUT \"5\" ENVIRONMENT \"${environment}\""
    " ENVIRONMENT_MODIFICATION \"${modification}\")\n")
  set(registrations "${registrations}" PARENT_SCOPE)
  list(APPEND names ${name})
  set(names "${names}" PARENT_SCOPE)
  set(refused_for_${name} ${refused_for} PARENT_SCOPE)
endfunction()

add_case(own_folders - "${own}" "")
add_case(own_config_by_modification - "${but_config}" "XDG_CONFIG_HOME=set:${tree}/c2")
add_case(home_reset_to_its_own - "${own}" "HOME=set:/root;HOME=reset:")
add_case(home_set_to_the_user_s HOME "${own}" "HOME=set:/root")
add_case(home_unset HOME "${own}" "HOME=unset:")
add_case(home_appended_out_of_the_tree HOME "${own}" "HOME=string_append:/../..")
add_case(home_appended_to_the_user_s HOME "${but_home}" "HOME=path_list_append:${tree}/h")
add_case(cache_prepended_out_of_the_tree XDG_CACHE_HOME "${own}" "XDG_CACHE_HOME=string_prepend:/tmp")
add_case(home_climbing_out HOME "${own};HOME=${tree}/x/../.." "")
add_case(home_the_tree_itself HOME "${own};HOME=${tree}/h/.." "")
file(WRITE ${tree}/CTestTestfile.cmake "${registrations}")

execute_process(COMMAND ${CMAKE_COMMAND} -DCTEST=${CTEST} -DBUILD=${tree} -P ${CHECK}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(status EQUAL 0)
  message(SEND_ERROR "the check passed a tree with tests it must refuse:\n${output}")
endif()
foreach(name IN LISTS names)
  string(REGEX MATCHALL "${name} runs with the user's [A-Z_]+" refusals "${output}")
  set(expected "")
  if(NOT refused_for_${name} STREQUAL "-")
    set(expected "${name} runs with the user's ${refused_for_${name}}")
  endif()
  if(NOT "${refusals}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: refused as \"${refusals}\", expected \"${expected}\"")
  endif()
endforeach()
