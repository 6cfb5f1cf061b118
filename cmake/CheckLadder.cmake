# Checks the floors of the sources against the ladder below: every include of a project header
# points to the floor's own folder or to a floor it stands on (directly or through others), the
# floors that may not use Qt include no Qt header, each floor's library links exactly the floors
# its row names, and every source file of a floor is named in its CMakeLists.txt (a file left out
# would be silently skipped by the build).
# Usage: cmake -DSOURCE_DIR=<root> -DSTAMP=<file> -P CheckLadder.cmake
cmake_minimum_required(VERSION 3.25)

# The ladder, one row per floor, lowest first: its name (its library is quenlark_<name>), its
# folder, whether it may use Qt, and the floors it stands on, which its CMakeLists.txt links and
# whose headers (with those of the floors they stand on in turn) it may include. A new floor is
# one row above the floors it stands on, plus its name in the row of each floor that uses it.
# res holds the command numbers and the string table, included by file name alone.
set(ladder
    # floor    folder        Qt     stands on
    "platform  src/platform  no-qt"
    "engine    src/engine    no-qt  platform"
    "document  src/document  no-qt  engine"
    "cli       src/cli       no-qt  document"
    "res       res           qt"
    "widgets   src/widgets   qt     document res"
    "dialogs   src/dialogs   qt     document res"
    "details   src/details   qt     widgets"
    "stats     src/stats     qt     widgets"
    "treemap   src/treemap   qt     details"
    "view      src/view      qt     details stats treemap dialogs"
    "app       src/app       qt     view")

set(floors "")
foreach(row IN LISTS ladder)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(POP_FRONT fields floor folder qt)
    list(APPEND floors ${floor})
    set(folder_${floor} ${folder})
    set(qt_${floor} ${qt})
    set(links_${floor} ${fields})
    # What it may include: itself and, through each floor it stands on, everything that one may.
    set(may_${floor} ${floor})
    foreach(below IN LISTS fields)
        if(NOT DEFINED may_${below})
            message(FATAL_ERROR "The ladder's row of ${floor} stands on ${below}, which is no "
                                "floor below it")
        endif()
        list(APPEND may_${floor} ${may_${below}})
    endforeach()
    list(REMOVE_DUPLICATES may_${floor})
endforeach()

set(faults "")
foreach(floor IN LISTS floors)
    set(dir ${SOURCE_DIR}/${folder_${floor}})
    file(GLOB files ${dir}/*.h ${dir}/*.cpp)
    file(READ ${dir}/CMakeLists.txt listed)

    # The library's link line names exactly the floors the row stands on.
    string(REGEX MATCH "target_link_libraries\\(quenlark_${floor}[ \t\n]+[^)]*\\)" line "${listed}")
    string(REGEX MATCHALL "quenlark_[a-z]+" linked "${line}")
    list(TRANSFORM linked REPLACE "^quenlark_" "")
    list(REMOVE_ITEM linked ${floor})
    set(expected ${links_${floor}})
    list(SORT linked)
    list(SORT expected)
    if(NOT "${linked}" STREQUAL "${expected}")
        list(JOIN linked " " linked_text)
        list(JOIN expected " " expected_text)
        list(APPEND faults "${folder_${floor}}/CMakeLists.txt links [${linked_text}], but the ladder "
                           "says ${floor} stands on [${expected_text}]")
    endif()

    foreach(path IN LISTS files)
        get_filename_component(name ${path} NAME)
        if(NOT name STREQUAL "main.cpp" AND NOT listed MATCHES "(^|[ \t\n])${name}([ \t\n)]|$)")
            list(APPEND faults "${folder_${floor}}/${name} is not listed in ${folder_${floor}}/CMakeLists.txt")
        endif()
        file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            set(target "")
            if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
                set(target ${CMAKE_MATCH_1})
            elseif(line MATCHES "#[ \t]*include[ \t]*\"[^/\"]+\"")
                set(target res)
            endif()
            if(target IN_LIST floors AND NOT target IN_LIST may_${floor})
                list(APPEND faults "${folder_${floor}}/${name} includes ${target}, which ${floor} does not stand on")
            endif()
            if(qt_${floor} STREQUAL "no-qt" AND line MATCHES "#[ \t]*include[ \t]*<Q")
                list(APPEND faults "${folder_${floor}}/${name} includes a Qt header")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The floors of the sources are broken:\n  ${text}")
endif()
file(TOUCH ${STAMP})
