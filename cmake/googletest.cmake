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

# Every test is bounded: CTest ends a test that runs past its TIMEOUT and
# reports it. The default is many times what a test of a few seconds takes
# under -j on a loaded machine; a longer test names its own. `make test`
# refuses a test without one (cmake/CheckTestTimeouts.cmake).
set(MV_TEST_TIMEOUT 300)

# mv_test_timeout(name [seconds]): the test's bound, the default unless told.
function(mv_test_timeout name)
  set(seconds ${MV_TEST_TIMEOUT})
  if(ARGC GREATER 1)
    set(seconds ${ARGV1})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds})
endfunction()

if(WIN32)
  # The Wine prefixes of the tests, apart from build/wine where a person's
  # device and `make demo` run: a test run ends only its own machines.
  set(MV_TEST_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
  # "device", the prefix where Windows tests that need no running device
  # run: started before the first and ended, with all it runs, after the
  # last, even when a test failed or ran out of time.
  set(wine_run env MV_WINE_DIR=${MV_TEST_WINE_DIR} ${CMAKE_SOURCE_DIR}/tools/wine-run.sh)
  add_test(NAME wine_device_up COMMAND ${wine_run} --start)
  add_test(NAME wine_device_down COMMAND ${wine_run} --stop)
  set_tests_properties(wine_device_up PROPERTIES FIXTURES_SETUP wine_device TIMEOUT 300)
  set_tests_properties(wine_device_down PROPERTIES FIXTURES_CLEANUP wine_device TIMEOUT 60)
endif()

# mv_wine_test(name [seconds]): a Windows test in the "device" prefix,
# bounded.
function(mv_wine_test name)
  mv_test_timeout(${ARGV})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_device)
endfunction()

# mv_add_test(name SOURCES ... [LIBS ...] [TIMEOUT seconds]): one test
# program, run by CTest on the host natively and in the Windows build under
# Wine.
function(mv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(WIN32)
    mv_wine_test(${name} ${T_TIMEOUT})
  else()
    mv_test_timeout(${name} ${T_TIMEOUT})
  endif()
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
