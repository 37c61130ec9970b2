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

# zq_test(<name> [SANITIZE] [SLOW <gtest filter>] [SOURCES <files>...] [DEPS <targets>...])
# One test program per test folder: every .cpp of the folder (or the SOURCES given), with the
# shared test main. SANITIZE also runs it in the sanitizer build (scripts/test builds the
# target `sanitize_tests` with ZQ_SANITIZE=ON and runs `ctest -L sanitize`).
# SLOW names the program's slow tests as a gtest filter ("Suite.*:Other.Name"); they get the
# label `unit_slow` or `sanitize_slow` instead of `unit` or `sanitize`. ctest matches labels as
# regular expressions, so `ctest -L sanitize` still runs them and `ctest -LE slow` skips them.
# A program that links the Client (zq_link, directly or through zq_app or zq_ui) also gets the
# Client fixture and the service mocks (zq_test_client).
add_custom_target(sanitize_tests)
function(zq_test name)
  cmake_parse_arguments(ARG "SANITIZE" "SLOW" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${sources})
  set(support zq_test_support)
  foreach(client_lib zq_link zq_app zq_ui)
    if(client_lib IN_LIST ARG_DEPS)
      set(support zq_test_client)
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${support} GTest::gtest GTest::gmock)
  zq_reuse_test_pch(${name})
  # One label only: gtest_discover_tests flattens a list given in PROPERTIES.
  set(label unit)
  if(ARG_SANITIZE)
    set(label sanitize)
    add_dependencies(sanitize_tests ${name})
  endif()
  if(ARG_SLOW)
    zq_discover(${name} ${label}_slow "${ARG_SLOW}")
    zq_discover(${name} ${label} "-${ARG_SLOW}")
  else()
    zq_discover(${name} ${label} "*")
  endif()
endfunction()

function(zq_discover name label filter)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${filter}"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${label}")
endfunction()

# The test support library's precompiled header (gtest, gmock, Qt), built once for all tests.
function(zq_reuse_test_pch target)
  target_precompile_headers(${target} REUSE_FROM zq_test_support)
  zq_pch_ccache(${target})
endfunction()

# ccache caches a file compiled with a precompiled header only when told that the header's
# macros and time stamps may be taken as they are; the test programs and their support
# libraries use one.
function(zq_pch_ccache target)
  if(CCACHE_PROGRAM)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CCACHE_PROGRAM}")
  endif()
endfunction()
