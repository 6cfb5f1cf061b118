# Fails when a text of the sources has no finished translation in a .ts file: lupdate brings a
# copy of each file up to date with the sources, and any text it had to add (or that is still
# marked unfinished) is named. The files in the repository are not touched.
# Usage: cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P CheckTranslations.cmake
cmake_minimum_required(VERSION 3.25)

include(${SOURCE_DIR}/cmake/Languages.cmake)
quenlark_translation_files(ts_files ${SOURCE_DIR})
# A file the table does not name is never built or loaded.
file(GLOB present ${SOURCE_DIR}/translations/*.ts)
foreach(ts IN LISTS present)
    if(NOT ts IN_LIST ts_files)
        message(FATAL_ERROR "${ts} is no row's translation in src/engine/UiLanguage.cpp")
    endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})
# The window's folders: every folder of src/ but the Qt-free ones.
file(GLOB floors LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
list(FILTER floors EXCLUDE REGEX "/(platform|engine|document|cli)$")
list(FILTER floors EXCLUDE REGEX "\\.[a-z]+$")
set(faults "")
foreach(ts IN LISTS ts_files)
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(
        COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions h,cpp
                ${floors} ${SOURCE_DIR}/res/StringTable.h
                -ts ${copy}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}: ${out}${err}")
    endif()
    file(READ ${copy} text)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" open "${text}")
    foreach(m IN LISTS open)
        string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" source "${m}")
        list(APPEND faults "${name}: \"${source}\" has no finished translation")
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " lines)
    message(FATAL_ERROR "Texts without translation (run the lupdate target and translate them):\n  ${lines}")
endif()
message(STATUS "every text has its translation")
