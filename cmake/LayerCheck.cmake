# cmake -DLOOLINE_SOURCE_DIR=<checkout> -P cmake/LayerCheck.cmake
#
# Holds every #include to the layer order of LOOLINE_MODULES:
# - a file in src/ includes only headers of its own module and of the
#   modules listed before it, and only headers that lie under src/;
# - the engine (src/engine, tests/engine, bench/engine) includes no game code;
# - a header in a module's internal/ folder is included only by that module
#   and by its tests and benchmarks (tests/<module>/, or the tests of the
#   group it belongs to: tests/KorbaltFoundation/).
# Every offending include is listed as file:line, then the check fails.

cmake_minimum_required(VERSION 3.25)
if(NOT LOOLINE_SOURCE_DIR)
  message(FATAL_ERROR "LayerCheck: pass -DLOOLINE_SOURCE_DIR=<the checkout>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/LoolineModules.cmake)
set(root ${LOOLINE_SOURCE_DIR})

set(_rank 0)
foreach(m ${LOOLINE_MODULES})
  set(RANK_${m} ${_rank})
  math(EXPR _rank "${_rank} + 1")
endforeach()

# The module a path under src/ belongs to: the longest listed folder that
# holds it, "" if none. Looked up once per folder.
function(module_of path out)
  get_filename_component(dir "${path}" DIRECTORY)
  get_property(known GLOBAL PROPERTY MODULE_OF_${dir} SET)
  if(known)
    get_property(m GLOBAL PROPERTY MODULE_OF_${dir})
    set(${out} "${m}" PARENT_SCOPE)
    return()
  endif()
  set(best "")
  foreach(m ${LOOLINE_MODULES})
    string(FIND "${dir}/" "${m}/" at)
    string(LENGTH "${m}" len)
    string(LENGTH "${best}" best_len)
    if(at EQUAL 0 AND len GREATER best_len)
      set(best "${m}")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY MODULE_OF_${dir} "${best}")
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(problems "")

# Appends "file:line: #include <what>: why" to problems.
macro(report file include_line why)
  file(READ "${root}/${file}" _content)
  string(FIND "${_content}" "${include_line}" _at)
  string(SUBSTRING "${_content}" 0 ${_at} _before)
  string(REGEX MATCHALL "\n" _newlines "${_before}")
  list(LENGTH _newlines _line)
  math(EXPR _line "${_line} + 1")
  string(STRIP "${include_line}" _shown)
  list(APPEND problems "${file}:${_line}: ${_shown}: ${why}")
endmacro()

set(include_regex "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")

# Which module a file's tests or benchmarks stand for ("" for app/ and fuzz/).
function(owner_of file out)
  string(REGEX REPLACE "^[^/]+/" "" inner "${file}")
  module_of("${inner}" m)
  set(${out} "${m}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp ${root}/app/*.h ${root}/app/*.cpp
     ${root}/tests/*.h ${root}/tests/*.cpp ${root}/bench/*.h ${root}/bench/*.cpp ${root}/fuzz/*.h ${root}/fuzz/*.cpp)
set(checked 0)
foreach(file ${files})
  math(EXPR checked "${checked} + 1")
  string(REGEX MATCH "^[^/]+" top "${file}")
  set(own "")
  set(scope "")
  if(top STREQUAL "src")
    string(REGEX REPLACE "^src/" "" inner "${file}")
    module_of("${inner}" own)
    if(own STREQUAL "")
      list(APPEND problems "${file}: lies in no module of LOOLINE_MODULES (cmake/LoolineModules.cmake)")
      continue()
    endif()
  elseif(top STREQUAL "tests" OR top STREQUAL "bench")
    owner_of("${file}" own)
    string(REGEX REPLACE "^[^/]+/(.*)/[^/]+$" "\\1" scope "${file}")
  endif()
  string(REGEX MATCH "^engine/" in_engine "${own}")

  file(STRINGS "${root}/${file}" lines REGEX "${include_regex}")
  foreach(line ${lines})
    string(REGEX MATCH "${include_regex}" _ "${line}")
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(NOT EXISTS "${root}/src/${header}" OR IS_DIRECTORY "${root}/src/${header}")
      # System and third-party headers; in src/ a quoted name must be ours.
      if(top STREQUAL "src" AND quote STREQUAL "\"")
        report("${file}" "${line}" "not a header under src/ (a module may not use app/, tests/ or bench/)")
      endif()
      continue()
    endif()
    module_of("${header}" theirs)
    if(theirs STREQUAL "")
      report("${file}" "${line}" "the header lies in no module of LOOLINE_MODULES")
      continue()
    endif()
    if(in_engine AND NOT theirs MATCHES "^engine/")
      report("${file}" "${line}" "the engine (${own}) includes game code (${theirs})")
    elseif(top STREQUAL "src" AND RANK_${theirs} GREATER RANK_${own})
      report("${file}" "${line}" "${own} includes ${theirs}, a layer above it")
    endif()
    if(header MATCHES "/internal/" AND NOT theirs STREQUAL own)
      # Tests of a group of modules (tests/KorbaltFoundation) see into each.
      string(FIND "${theirs}/" "${scope}/" at)
      if(NOT (scope AND at EQUAL 0))
        report("${file}" "${line}" "the header is internal to ${theirs}")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH problems count)
if(count GREATER 0)
  foreach(p ${problems})
    message("${p}")
  endforeach()
  message(FATAL_ERROR "${count} include(s) break the layer order of cmake/LoolineModules.cmake")
endif()
message(STATUS "Layer order kept by the includes of ${checked} files")
