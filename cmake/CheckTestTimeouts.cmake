# cmake -D BUILD=dir -P CheckTestTimeouts.cmake: fails, naming them, when a
# test of the build has no TIMEOUT of its own; CTest would let it run for
# days.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD} --show-only=json-v1
  OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD}")
endif()
string(JSON count LENGTH "${json}" tests)
set(unbounded "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(JSON properties ERROR_VARIABLE none GET "${json}" tests ${i} properties)
    if(NOT properties MATCHES "\"name\" *: *\"TIMEOUT\"")
      list(APPEND unbounded ${name})
    endif()
  endforeach()
endif()
if(unbounded)
  message(FATAL_ERROR "tests without a TIMEOUT in ${BUILD}: ${unbounded}")
endif()
