# Shared build settings and helpers for every Looline target.

set(LOOLINE_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# GCC 12 reports "literal" + std::string as overlapping memcpy at -O3
# (a known false positive of -Wrestrict in libstdc++'s inlined operator+).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND LOOLINE_WARNINGS -Wno-restrict)
endif()

# float-cast-overflow is not part of "undefined": a float converted to an int
# it cannot hold is as undefined as any other overflow, so it is asked for.
set(LOOLINE_UBSAN_CHECKS undefined,float-cast-overflow)
if(LOOLINE_SANITIZE)
  add_compile_options(-fsanitize=address,${LOOLINE_UBSAN_CHECKS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=${LOOLINE_UBSAN_CHECKS})
  add_link_options(-fsanitize=address,${LOOLINE_UBSAN_CHECKS})
endif()

# The fuzzers: everything instrumented for libFuzzer (clang only), under
# AddressSanitizer and UndefinedBehaviorSanitizer. clang's "function" check
# needs every indirect call's target type to match exactly, which callbacks
# through std::function and C libraries do not promise; it is left out.
# LOOLINE_FUZZ_ASAN=OFF drops AddressSanitizer for throughput: two to three
# times the executions per second, still stopping at undefined behaviour, an
# abort or a fault; scripts/fuzz runs such a build beside the full one.
if(LOOLINE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LOOLINE_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  if(LOOLINE_FUZZ_ASAN)
    set(_fuzz_sanitizers address,${LOOLINE_UBSAN_CHECKS})
  else()
    set(_fuzz_sanitizers ${LOOLINE_UBSAN_CHECKS})
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,${_fuzz_sanitizers} -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=${LOOLINE_UBSAN_CHECKS})
  add_link_options(-fsanitize=${_fuzz_sanitizers})
  # A developer tool: a new warning of another compiler must not stop a fuzzing run.
  list(REMOVE_ITEM LOOLINE_WARNINGS -Werror)
endif()

# looline_module(NAME SOURCES ... DEPENDS ...)
# One static library per source folder; the folder is its include root
# (headers are included as "engine/runtime/World.h" from src/).
function(looline_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  # Modules are added bottom layer first (LOOLINE_MODULES), so a module
  # that is not there yet lies above this one.
  foreach(dep ${ARG_DEPENDS})
    if(dep MATCHES "^looline_" AND NOT TARGET ${dep} AND NOT LOOLINE_ONLY_MODULES)
      message(FATAL_ERROR "${name} (${CMAKE_CURRENT_SOURCE_DIR}) depends on ${dep}, "
                          "which is not defined yet: a module may only use the modules before it in LOOLINE_MODULES")
    endif()
  endforeach()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${LOOLINE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# looline_test(NAME SOURCES ... DEPENDS ...)
# A GoogleTest executable registered with CTest, case by case.
function(looline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${LOOLINE_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE LOOLINE_CONTENT_DIR="${LOOLINE_CONTENT_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# looline_bench(NAME SOURCES ... DEPENDS ...)
function(looline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${LOOLINE_WARNINGS})
  target_compile_definitions(${name} PRIVATE LOOLINE_CONTENT_DIR="${LOOLINE_CONTENT_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every listed subfolder that already has a CMakeLists.txt, so modules
# can arrive one at a time. A folder without one may be covered by a parent
# that has one (tests/KorbaltFoundation tests every KorbaltFoundation/*
# module): the parent is added once, in the place of its first module, and
# adds what lies under it itself.
# LOOLINE_ONLY_MODULES (a ;-list, empty = all) limits a developer build to
# the modules being worked on.
set(LOOLINE_ONLY_MODULES "" CACHE STRING "Build only these module folders (empty: all)")
function(looline_add_present_subdirs)
  set(added "")
  foreach(dir ${ARGN})
    if(LOOLINE_ONLY_MODULES AND NOT dir IN_LIST LOOLINE_ONLY_MODULES)
      continue()
    endif()
    set(at ${dir})
    while(at AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${at}/CMakeLists.txt)
      get_filename_component(at "${at}" DIRECTORY)
    endwhile()
    set(covered FALSE)
    foreach(done ${added})
      string(FIND "${at}/" "${done}/" pos)
      if(pos EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(at AND NOT covered)
      list(APPEND added ${at})
      add_subdirectory(${at})
    endif()
  endforeach()
endfunction()
