# GoogleTest from Debian's googletest sources, built with the project's own
# flags (sanitizers on the host, mingw for Windows).
set(GTEST_SRC /usr/src/googletest/googletest)
if(NOT EXISTS ${GTEST_SRC}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest sources missing in ${GTEST_SRC}: run tools/setup.sh")
endif()
add_library(gtest STATIC ${GTEST_SRC}/src/gtest-all.cc)
target_include_directories(gtest SYSTEM PUBLIC ${GTEST_SRC}/include PRIVATE ${GTEST_SRC})
add_library(gtest_main STATIC ${GTEST_SRC}/src/gtest_main.cc)
target_link_libraries(gtest_main PUBLIC gtest)
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(gtest PUBLIC Threads::Threads)
endif()

# mv_add_test(name SOURCES ... [LIBS ...]): one test program, run by CTest on
# the host natively and in the Windows build under Wine.
function(mv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
