# Header views: a folder of the build tree that holds links to just the
# headers a target may include, at their paths below the source root. A
# library's include path is its own view and those of the layers below it, so
# a header of a higher layer is not found: the include fails to build.

set(ORBAK_VIEWS_DIR ${CMAKE_BINARY_DIR}/views)

# Makes the view NAME of the headers FILES (paths relative to ROOT). The view is
# made anew at every configure, so a removed header leaves no link behind;
# links keep their target's time, so remaking them rebuilds nothing.
function(orbak_header_view name root)
  set(view ${ORBAK_VIEWS_DIR}/${name})
  file(REMOVE_RECURSE ${view})
  foreach(rel ${ARGN})
    get_filename_component(dir ${view}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${root}/${rel} ${view}/${rel} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${view})
endfunction()

# Assertion reports name a header's file where it lies, not its link in the
# view. ccache (the base folder) makes the include paths relative to the build
# folder, and so the names the compiler sees; the map uses that form too, so
# that a clone in another folder still hits the cache.
foreach(view ktl cells geometry system scene c4d library objects module entry)
  file(RELATIVE_PATH root ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/sources/k_Shared_Class)
  add_compile_options(-fmacro-prefix-map=views/${view}/=${root}/)
  file(RELATIVE_PATH root ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/sources)
  add_compile_options(-fmacro-prefix-map=views/${view}_adapter/=${root}/)
endforeach()
foreach(view testing platform_system platform_script host_sdk host_sim host_io)
  file(RELATIVE_PATH root ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  add_compile_options(-fmacro-prefix-map=views/${view}/=${root}/)
endforeach()

# Test files of all areas, checked for unique unit names.
set_property(GLOBAL PROPERTY ORBAK_TEST_UNITS "")

# How test code compiles, the same for the shared helpers and every area's
# tests, so that they can share one precompiled header: at -O1 in the
# optimised presets (tests are most of the build and their speed does not
# matter; the module's code stays at -O2), with line tables only (enough for
# stack traces; objects a fraction of the size), and in the sanitizer preset
# without redzones around the tests' own globals (mostly literals), so that a
# test process registers and scans far less at start and exit.
function(orbak_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0 -g1
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if(ORBAK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE --param=asan-globals=0)
  elseif(ORBAK_SANITIZE)
    target_compile_options(${target} PRIVATE -mllvm -asan-globals=0)
  endif()
endfunction()

set(ORBAK_TEST_SHARDS 4 CACHE STRING "Processes per area's tests under the sanitizers")

# One test executable for an area: every *_test.cpp in TESTS, linked with LIBS.
function(orbak_area_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TESTS;LIBS")
  if(NOT arg_TESTS)
    return()
  endif()
  get_property(units GLOBAL PROPERTY ORBAK_TEST_UNITS)
  foreach(test_source ${arg_TESTS})
    get_filename_component(unit ${test_source} NAME_WE)
    if(unit IN_LIST units)
      message(FATAL_ERROR "Two test files are named ${unit}.cpp; unit names must be unique")
    endif()
    list(APPEND units ${unit})
    file(STRINGS ${test_source} own_namespace REGEX "^namespace ${unit} {$")
    if(NOT own_namespace)
      message(FATAL_ERROR "${test_source}: its code must be in the namespace ${unit}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ORBAK_TEST_UNITS "${units}")

  add_executable(${name} ${arg_TESTS})
  # Test files compile in batches of eight, one translation unit each: a
  # batch parses the module's headers once and shares their instances, which
  # halves the tests' compile time. So that files of a batch cannot clash,
  # each test file keeps its code in a namespace named after the file (a
  # file that does not fails to configure).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE 8)
  target_link_libraries(${name} PRIVATE ${arg_LIBS} orbak_testing)
  orbak_test_compile_options(${name})
  # Parsing GoogleTest and the standard headers it pulls in is about half of
  # a test file's compile time: the helpers' library parses them once for all.
  target_precompile_headers(${name} REUSE_FROM orbak_testing)
  # ctest starts the executable once per test: without position independence
  # its data needs no relocation at start-up, which otherwise grows with the
  # area.
  target_link_options(${name} PRIVATE -no-pie)
  if(ORBAK_SANITIZE)
    # Under the sanitizers a process costs more to start and to end (shadow
    # memory, the leak scan at exit) than most tests take to run, so the area's
    # tests run in a few processes, each one of GoogleTest's shards.
    math(EXPR last_shard "${ORBAK_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${name}/${shard} COMMAND ${name})
      set_tests_properties(${name}/${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ORBAK_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
  endif()
endfunction()
