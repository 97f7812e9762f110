# rustmere_module(NAME folder DEPS ...): one static library from every .cpp under a folder.
# Sources are globbed so that adding a file needs no CMake edit.
function(rustmere_module name folder)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE rustmere_options ${M_PRIVATE_DEPS})
endfunction()

# rustmere_test_dirs(): one GoogleTest executable per folder under tests/ that holds .cpp files,
# named test_<path with underscores>, linked against the libraries given.
function(rustmere_test name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE rustmere_options ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    RUSTMERE_ASSETS_DIR="${RUSTMERE_ASSETS_DIR}"
    RUSTMERE_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests"
    RUSTMERE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A case's CTest name is the one its suite's name generator gives (tests/support/CaseName.h);
  # left to itself, CTest would append the case's printed bytes, which change every build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
  set_property(GLOBAL APPEND PROPERTY RUSTMERE_TEST_TARGETS ${name})
endfunction()
