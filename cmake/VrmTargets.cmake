# Small helpers shared by every target of the suite.

# Program folders: the build tree has the same layout as an installed suite,
# so programs find their neighbours (cli/, db/, templates/, update) as they
# would after installation.
set(VRM_APPS_DIR ${CMAKE_BINARY_DIR}/apps)
set(VRM_TESSARO_DIR ${VRM_APPS_DIR}/tessaro64)
set(VRM_PRINT_DIR ${VRM_APPS_DIR}/vrm_print)
set(VRM_HOST_DIR ${VRM_APPS_DIR}/host)
set(VRM_TOOLS_DIR ${VRM_HOST_DIR}/bin)

# Warnings and common settings for one of our own targets.
function(vrm_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VRM_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A program placed in the given program folder (relative to VRM_APPS_DIR).
function(vrm_program target folder)
  vrm_target_defaults(${target})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VRM_APPS_DIR}/${folder}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()

# A test executable registered with ctest. GUI tests run offscreen and every
# test gets its own temporary XDG folders, so no test touches the user's files.
# With GUI, the test's main creates a QApplication before running the tests.
function(vrm_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI" "" "")
  vrm_target_defaults(${target})
  if(arg_GUI)
    target_link_libraries(${target} PRIVATE vrm_gui_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  set(test_home ${CMAKE_CURRENT_BINARY_DIR}/${target}.home)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_DATA_HOME=${test_home}/data;XDG_CONFIG_HOME=${test_home}/config;XDG_CACHE_HOME=${test_home}/cache;XDG_RUNTIME_DIR=${test_home}/runtime;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  file(MAKE_DIRECTORY ${test_home}/data ${test_home}/config ${test_home}/cache ${test_home}/runtime)
  file(CHMOD ${test_home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# A shared library (or plug-in module) of the suite, placed in the given
# program folder beside the programs that load it. Only what is marked for
# export leaves the library.
function(vrm_shared_library target folder)
  vrm_target_defaults(${target})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VRM_APPS_DIR}/${folder}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()
