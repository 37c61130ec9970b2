# zq_subsystem(<name> [DEPS <targets>...])
# One static library per source folder: every .cpp of the folder (and its sub-folders).
function(zq_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder of interfaces only, so far.
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zq_test(<name> [SANITIZE] [SOURCES <files>...] [DEPS <targets>...])
# One test program per test folder: every .cpp of the folder (or the SOURCES given), with the
# shared test main. SANITIZE also runs it in the sanitizer build (scripts/test builds the
# target `sanitize_tests` with ZQ_SANITIZE=ON and runs `ctest -L sanitize`).
add_custom_target(sanitize_tests)
function(zq_test name)
  cmake_parse_arguments(ARG "SANITIZE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zq_test_support GTest::gtest GTest::gmock)
  # One label only: gtest_discover_tests flattens a list given in PROPERTIES.
  set(labels unit)
  if(ARG_SANITIZE)
    set(labels sanitize)
    add_dependencies(sanitize_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${labels}")
endfunction()
