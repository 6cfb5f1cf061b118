# Fails when a test of the build would not run in the whole environment the harness means it
# to have: every test found in a test program (their SKIP_REGULAR_EXPRESSION marks them) must
# carry each of the variables given, and no test may carry a part of them only. ctest's own
# listing of the tests and their properties is read, so what is checked is what ctest runs.
# Usage: cmake -DCTEST=<ctest> -DBUILD_DIR=<dir> -DVARIABLES=<NAME=value|NAME=value...>
#              -P CheckTestEnvironment.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} --show-only=json-v1
                RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests: ${err}")
endif()
string(REPLACE "|" ";" variables "${VARIABLES}")
# The listing holds no ';', so each environment's text is one item of a CMake list.
string(REGEX MATCHALL "\"name\" : \"SKIP_REGULAR_EXPRESSION\"" found "${json}")
string(REGEX MATCHALL "\"name\" : \"ENVIRONMENT\",[ \t\r\n]*\"value\" :[ \t\r\n]*\\[[^]]*\\]"
       environments "${json}")
list(LENGTH found tests)
set(whole 0)
set(failed 0)
set(faults "")
foreach(environment IN LISTS environments)
    set(missing "")
    foreach(variable IN LISTS variables)
        string(FIND "${environment}" "\"${variable}\"" at)
        if(at EQUAL -1)
            list(APPEND missing "${variable}")
        endif()
    endforeach()
    if(missing)
        list(APPEND faults ${missing})
        math(EXPR failed "${failed} + 1")
    else()
        math(EXPR whole "${whole} + 1")
    endif()
endforeach()
if(failed GREATER 0)
    list(REMOVE_DUPLICATES faults)
    list(JOIN faults ", " faults)
    message(FATAL_ERROR "${failed} tests run without ${faults} in their environment")
endif()
if(tests EQUAL 0 OR whole LESS tests)
    message(FATAL_ERROR "of ${tests} tests found in the test programs, only ${whole} carry "
                        "an environment")
endif()
message(STATUS "${whole} tests carry ${variables}")
