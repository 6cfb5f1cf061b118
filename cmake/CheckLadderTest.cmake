# Shows that CheckLadder.cmake refuses each kind of fault: it passes on a copy of the sources, then
# fails, naming the fault, once one is put into that copy.
# Usage: cmake -DSOURCE_DIR=<root> -DWORK_DIR=<scratch folder> -P CheckLadderTest.cmake
cmake_minimum_required(VERSION 3.25)

set(check ${CMAKE_CURRENT_LIST_DIR}/CheckLadder.cmake)

# Copies the floors afresh into WORK_DIR and runs the check there; sets result and output.
function(run_check fault)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(COPY ${SOURCE_DIR}/src ${SOURCE_DIR}/res DESTINATION ${WORK_DIR})
    if(fault)
        cmake_language(CALL ${fault})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -DSTAMP=${WORK_DIR}/stamp
                            -P ${check}
                    RESULT_VARIABLE code ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
    set(result ${code} PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(append file text)
    file(APPEND ${WORK_DIR}/${file} "${text}\n")
endfunction()

function(include_above)
    append(src/details/ExtMaiModel.h "#include \"dialogs/SetteiDlg.h\"")
endfunction()
function(include_res_below_the_window)
    append(src/document/CsvCells.h "#include \"StringTable.h\"")
endfunction()
function(qt_below_the_window)
    append(src/engine/Keys.h "#include <QString>")
endfunction()
function(unlisted_file)
    file(TOUCH ${WORK_DIR}/src/stats/Stray.h)
endfunction()
function(link_left_out)
    file(READ ${WORK_DIR}/src/cli/CMakeLists.txt text)
    string(REPLACE "PUBLIC quenlark_document" "PUBLIC" text "${text}")
    file(WRITE ${WORK_DIR}/src/cli/CMakeLists.txt "${text}")
endfunction()
function(link_beyond_the_row)
    file(READ ${WORK_DIR}/src/details/CMakeLists.txt text)
    string(REPLACE "quenlark_widgets" "quenlark_widgets quenlark_dialogs" text "${text}")
    file(WRITE ${WORK_DIR}/src/details/CMakeLists.txt "${text}")
endfunction()

run_check("")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refuses the sources as they are: ${output}")
endif()

set(cases
    "include_above|src/details/ExtMaiModel.h includes dialogs, which details does not stand on"
    "include_res_below_the_window|src/document/CsvCells.h includes res, which document does not"
    "qt_below_the_window|src/engine/Keys.h includes a Qt header"
    "unlisted_file|src/stats/Stray.h is not listed in src/stats/CMakeLists.txt"
    "link_left_out|src/cli/CMakeLists.txt links [], but the ladder says cli stands on [document]"
    "link_beyond_the_row|src/details/CMakeLists.txt links [dialogs widgets], but the ladder")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 fault)
    list(GET parts 1 expected)
    run_check(${fault})
    if(result EQUAL 0)
        message(FATAL_ERROR "${fault}: the check passed")
    endif()
    string(FIND "${output}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${fault}: the check did not say \"${expected}\" but: ${output}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
