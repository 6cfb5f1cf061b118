# Installs the build into a fresh prefix and fails unless it holds exactly the files a desktop
# installation needs, each the same as the file it is made from.
# Run with -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DPREFIX=<scratch folder> -DBINDIR=bin
#          -DDATADIR=share -DMANDIR=share/man -DAPP_ID=<AppStream id> -DMETAINFO=<built file>
#          -P CheckInstall.cmake

cmake_minimum_required(VERSION 3.25)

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

# Installed path below the prefix, then the file it must equal; the list is written out here,
# not taken from the install rules, so a rule that is lost or points elsewhere is caught.
set(res "${SOURCE_DIR}/res")
set(expected
    "${DATADIR}/applications/${APP_ID}.desktop" "${res}/${APP_ID}.desktop"
    "${DATADIR}/metainfo/${APP_ID}.metainfo.xml" "${METAINFO}"
    "${DATADIR}/icons/hicolor/scalable/apps/quenlark.svg" "${res}/quenlark.svg"
    "${MANDIR}/man1/quenlark.1.gz" "${BUILD_DIR}/man/quenlark.1.gz"
    "${MANDIR}/man1/quenlark-count.1.gz" "${BUILD_DIR}/man/quenlark-count.1.gz"
    "${DATADIR}/bash-completion/completions/quenlark-count"
    "${SOURCE_DIR}/completion/quenlark-count"
    "${DATADIR}/bash-completion/completions/quenlark" "${SOURCE_DIR}/completion/quenlark"
    "${DATADIR}/doc/quenlark/copyright" "${BUILD_DIR}/packaging/copyright"
    "${DATADIR}/doc/quenlark/changelog.gz" "${BUILD_DIR}/packaging/changelog.gz")
foreach(size 16 22 24 32 48 64 128 256)
    set(icon "icons/hicolor/${size}x${size}/apps/quenlark.png")
    list(APPEND expected "${DATADIR}/${icon}" "${res}/${icon}")
endforeach()

set(wanted "${BINDIR}/quenlark" "${BINDIR}/quenlark-count")
list(LENGTH expected count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET expected ${i} installed)
    list(GET expected ${j} source)
    list(APPEND wanted "${installed}")
    if(NOT EXISTS "${PREFIX}/${installed}")
        string(APPEND failures "\n  ${installed}: missing")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${PREFIX}/${installed}" "${source}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        string(APPEND failures "\n  ${installed}: differs from ${source}")
    endif()
endforeach()

# Nothing else: a stray rule would put a test program or a build file on users' machines.
file(GLOB_RECURSE present RELATIVE "${PREFIX}" LIST_DIRECTORIES false "${PREFIX}/*")
foreach(file IN LISTS present)
    if(NOT file IN_LIST wanted)
        string(APPEND failures "\n  ${file}: installed, but no desktop installation needs it")
    endif()
endforeach()

# The pages are compressed as Debian wants: gzip's best, and no name or time in the header
# (flags byte 0, modification time 0), so that the same page always makes the same bytes.
foreach(page quenlark.1.gz quenlark-count.1.gz)
    set(path "${PREFIX}/${MANDIR}/man1/${page}")
    if(EXISTS "${path}")
        file(READ "${path}" header LIMIT 10 HEX)
        if(NOT header MATCHES "^1f8b0800000000000203$")
            string(APPEND failures "\n  ${MANDIR}/man1/${page}: gzip header ${header}, not that of gzip -9n")
        endif()
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The installation in ${PREFIX} is not complete:${failures}")
endif()
