# rustmere_header_check(NAME FOLDERS folder... LINK target...): one tiny translation unit per
# header under the folders, each including that header alone, compiled as an object library.
# A header that only builds because its includers happened to include something else first
# fails here, in its own name, instead of in whichever file next includes it first.
function(rustmere_header_check name)
  cmake_parse_arguments(H "" "" "FOLDERS;LINK" ${ARGN})
  set(units "")
  foreach(folder ${H_FOLDERS})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
    foreach(header ${headers})
      file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${header}")
      string(REGEX REPLACE "[/.]" "_" stem "${rel}")
      set(unit "${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}.cpp")
      # Written only when it changes, so a configure does not rebuild them all.
      file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${rel}\"\n" @ONLY)
      list(APPEND units "${unit}")
    endforeach()
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${name} OBJECT ${units})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE rustmere_options ${H_LINK})
endfunction()
