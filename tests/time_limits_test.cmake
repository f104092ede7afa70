# SPDX-License-Identifier: MIT
# Every test of the build tree has a time limit, so that a hang fails fast and
# names its test instead of holding the whole run. Usage:
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build tree> -P time_limits_test.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1
                WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

string(JSON tests GET "${json}" tests)
string(JSON count LENGTH "${tests}")
if(count EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${BUILD_DIR}")
endif()
math(EXPR last "${count} - 1")
set(unlimited "")
foreach(i RANGE ${last})
  string(JSON test GET "${tests}" ${i})
  string(JSON name GET "${test}" name)
  set(limit 0)
  string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
  if(NOT none)
    string(JSON nprops LENGTH "${properties}")
    if(nprops GREATER 0)
      math(EXPR lastprop "${nprops} - 1")
      foreach(k RANGE ${lastprop})
        string(JSON property GET "${properties}" ${k} name)
        if(property STREQUAL "TIMEOUT")
          string(JSON limit GET "${properties}" ${k} value)
        endif()
      endforeach()
    endif()
  endif()
  if(NOT limit GREATER 0)
    list(APPEND unlimited "${name}")
  endif()
endforeach()

if(unlimited)
  list(LENGTH unlimited n)
  list(JOIN unlimited "\n  " names)
  message(FATAL_ERROR "${n} of ${count} tests have no TIMEOUT:\n  ${names}")
endif()
message(STATUS "all ${count} tests have a TIMEOUT")
