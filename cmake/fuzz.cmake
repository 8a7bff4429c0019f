# mv_add_fuzz_test(name SOURCES ... SECONDS n MAX_LEN n CORPUS dir [DICT file]):
# a reader of outside input under libFuzzer (host build with clang only) and
# its run, bounded in time. New inputs go to the build tree, never to the
# seeds in CORPUS. The caller adds what the sources need to compile and link.
function(mv_add_fuzz_test name)
  cmake_parse_arguments(F "" "SECONDS;MAX_LEN;CORPUS;DICT" "SOURCES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/work)
  file(MAKE_DIRECTORY ${work}/corpus)
  set(dict "")
  if(F_DICT)
    set(dict -dict=${F_DICT})
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -timeout=10
            -max_len=${F_MAX_LEN} ${dict} -artifact_prefix=${work}/ ${work}/corpus ${F_CORPUS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 LABELS fuzz)
endfunction()

# mv_add_fuzz_directory(dir): the folder of a component's fuzzers, where
# libFuzzer is at hand: the host build with clang.
function(mv_add_fuzz_directory dir)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_subdirectory(${dir})
  endif()
endfunction()
