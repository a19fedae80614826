# The libFuzzer build (VRM_LIBFUZZER=ON, clang only; see tests/fuzz). The
# code of the build carries libFuzzer's coverage instrumentation, so a fuzz
# target is guided by the branches of the code it calls and not only by
# those of its own file; only the fuzz targets link libFuzzer itself. Shared
# objects are linked with --no-undefined and cannot take the coverage
# callbacks, which only an executable provides: their own sources stay
# plain, and such a tree is for building the fuzz targets.
option(VRM_LIBFUZZER "Build the fuzz targets with libFuzzer (clang only)" OFF)

if(VRM_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VRM_LIBFUZZER needs clang: -DCMAKE_C_COMPILER=clang "
                        "-DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(shared_object "$<IN_LIST:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY;MODULE_LIBRARY>")
  add_compile_options("$<$<NOT:${shared_object}>:-fsanitize=fuzzer-no-link>")
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
