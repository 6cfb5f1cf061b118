# Installs the build into a fresh prefix and fails unless every file a desktop installation needs
# is there, each installed file of res/ equal to its source.
# Run with -DBUILD_DIR=... -DPREFIX=<scratch folder> -DRES_DIR=<res folder> -DBINDIR=bin
#          -DDATADIR=share -P CheckInstall.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Installing into ${PREFIX} failed: ${result}")
endif()

set(failures "")
foreach(program quenlark quenlark-count)
    if(NOT EXISTS "${PREFIX}/${BINDIR}/${program}" OR IS_DIRECTORY "${PREFIX}/${BINDIR}/${program}")
        string(APPEND failures "\n  ${BINDIR}/${program}: missing")
    endif()
endforeach()

# Installed path below the prefix, then its source below res/; the list is written out here, not
# taken from the install rules, so a rule that is lost or points elsewhere is caught.
set(expected
    "${DATADIR}/applications/quenlark.desktop" "quenlark.desktop"
    "${DATADIR}/icons/hicolor/scalable/apps/quenlark.svg" "quenlark.svg")
foreach(size 16 22 24 32 48 64 128 256)
    set(icon "icons/hicolor/${size}x${size}/apps/quenlark.png")
    list(APPEND expected "${DATADIR}/${icon}" "${icon}")
endforeach()

list(LENGTH expected count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET expected ${i} installed)
    list(GET expected ${j} source)
    if(NOT EXISTS "${PREFIX}/${installed}")
        string(APPEND failures "\n  ${installed}: missing")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${PREFIX}/${installed}"
                            "${RES_DIR}/${source}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        string(APPEND failures "\n  ${installed}: differs from res/${source}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The installation in ${PREFIX} is not complete:${failures}")
endif()
