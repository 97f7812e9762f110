# The modules stack up in one direction: a module may include itself and the modules below it,
# never one above. The libraries' link lines catch most wrong arrows, but not a header-only
# include, so this reads the include lines themselves. Run as
#     cmake -DROOT=<source dir> -P tests/layers/IncludeDirection.cmake
# and it fails, naming every offending line, when a module includes a folder above it.
# tests/ and bench/ sit above everything and may include anything.

if(NOT ROOT)
  message(FATAL_ERROR "IncludeDirection.cmake: pass -DROOT=<source dir>")
endif()

# Lowest first. The headless platform borrows the SDL platform's software renderer, so it sits
# just above it; the desktop stand-ins need only the engine.
set(_layers engine platform/sdl platform/desktop platform/headless core ui services buildings
            yard game)
set(_rank_engine 0)
set(_rank_platform/sdl 1)
set(_rank_platform/desktop 1)
set(_rank_platform/headless 2)
set(_rank_core 3)
set(_rank_ui 4)
set(_rank_services 5)
set(_rank_buildings 6)
set(_rank_yard 7)
set(_rank_game 8)
# Nothing in a module may reach into the tests or the benchmarks.
set(_rank_tests 100)
set(_rank_bench 100)

# The layer an include path (or a file path below ROOT) belongs to, or "" for anything else
# (a system or third-party header, a file beside the includer).
function(_layer_of path out)
  set(layer "")
  if(path MATCHES "^platform/([^/]+)/")
    set(layer "platform/${CMAKE_MATCH_1}")
    if(NOT DEFINED _rank_${layer})
      set(layer "platform/sdl") # a platform folder of its own: the platform's floor
    endif()
  elseif(path MATCHES "^([^/]+)/")
    if(DEFINED _rank_${CMAKE_MATCH_1})
      set(layer "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

set(_include_re "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]+)[\">]")
set(_faults "")
set(_checked 0)
foreach(layer ${_layers})
  if(NOT IS_DIRECTORY "${ROOT}/${layer}")
    continue()
  endif()
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.hpp" "${ROOT}/${layer}/*.cpp")
  foreach(f ${files})
    math(EXPR _checked "${_checked} + 1")
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    file(STRINGS "${f}" lines REGEX "${_include_re}")
    foreach(line ${lines})
      string(REGEX MATCH "${_include_re}" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(target MATCHES "^\\.\\./")
        # Climbing out of the folder hides which module is reached; say it from the root.
        list(APPEND _faults "${rel}: ${line}  (write the path from the source root)")
        continue()
      endif()
      _layer_of("${target}" to)
      if(to STREQUAL "")
        continue()
      endif()
      if(${_rank_${to}} GREATER ${_rank_${layer}})
        list(APPEND _faults "${rel}: ${line}  (${layer} is below ${to})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_checked EQUAL 0)
  message(FATAL_ERROR "IncludeDirection.cmake: no sources found under ${ROOT}")
endif()
if(_faults)
  list(LENGTH _faults n)
  string(REPLACE ";" "\n  " listing "${_faults}")
  message(FATAL_ERROR
          "${n} include(s) reach a module above the includer. Order, lowest first: "
          "engine, platform (sdl, then headless), core, ui, services, buildings, yard, game.\n"
          "  ${listing}")
endif()
message(STATUS "include direction: ${_checked} files, every include goes down or sideways")
