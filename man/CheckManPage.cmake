# Renders one manual page as man shows it on an 80-column terminal, with groff's warnings on,
# and fails on any warning, on a page without the release's version, and, given the program,
# on a long option its --help lists that has no item of its own in the page (at least
# MIN_OPTIONS of them, 5 unless given, so that a help text that lost its options is caught).
# Run with -DMAN=<man> -DPAGE=<page.1.gz> -DVERSION=<x.y.z> [-DPROGRAM=<executable>]
#          [-DMIN_OPTIONS=<n>] -P CheckManPage.cmake

# In a UTF-8 locale and in the C locale, whose ASCII terminal cannot show the Japanese texts.
foreach(locale C C.UTF-8)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE --unset=LANG
                            LC_ALL=${locale} MANWIDTH=80 "${MAN}" --warnings -l "${PAGE}"
                    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "man could not render ${PAGE} in ${locale} (${result}):\n${warnings}")
    endif()
    if(NOT warnings STREQUAL "")
        message(FATAL_ERROR "Rendering ${PAGE} in ${locale} warned:\n${warnings}")
    endif()
endforeach()
# The footer names the version the page was made for.
if(NOT text MATCHES "Quenlark ${VERSION}")
    message(FATAL_ERROR "${PAGE} does not name version ${VERSION}:\n${text}")
endif()

if(PROGRAM)
    execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
    endif()
    string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
    list(REMOVE_DUPLICATES options)
    list(LENGTH options count)
    if(NOT MIN_OPTIONS)
        set(MIN_OPTIONS 5)
    endif()
    if(count LESS MIN_OPTIONS)
        message(FATAL_ERROR "Too few options found in the help text:\n${help}")
    endif()
    set(missing "")
    foreach(option IN LISTS options)
        # Each option heads an item of its own: "-s, --no-subfolders" or "--csv  Instead ..."
        # at the start of a line, indented as man indents a tag.
        if(NOT text MATCHES "\n       (-[A-Za-z], )?${option}( |\n)")
            string(APPEND missing " ${option}")
        endif()
    endforeach()
    if(missing)
        message(FATAL_ERROR "${PAGE} does not describe these options of --help:${missing}")
    endif()
endif()
