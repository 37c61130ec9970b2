# The compiler flags of the fuzz build, for every target of the project (the top-level
# CMakeLists.txt includes this before the libraries when ZQ_FUZZ is on). The libraries get
# libFuzzer's coverage without its main; each fuzz target links libFuzzer itself
# (zq_fuzz_target in fuzz/CMakeLists.txt). The tools the build runs (artgen) carry the same
# flags and run under the sanitizers too.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZQ_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=address,undefined)
# The program's own checks stay on (assert, the re-entry guard): a broken one is a finding.
string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
