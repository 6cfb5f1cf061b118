# Run by CPack after it has installed the files to package, before it packs them, to finish
# them as Debian's own tools would.

# Every folder gets the mode Debian wants (0755). The folders were made with the umask of
# whoever runs cpack, which install() cannot widen, and a umask such as 077 would ship folders
# nobody else may enter.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND folders "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()

# CPack strips the programs of their symbols; the compiler's version notes (.comment, .note)
# go too, as dh_strip takes them out of every Debian package.
if(CPACK_QUENLARK_STRIP)
    file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
    foreach(program IN LISTS programs)
        execute_process(COMMAND "${CPACK_QUENLARK_STRIP}" --remove-section=.comment
                                --remove-section=.note "${program}"
                        RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "strip ${program} failed: ${result}")
        endif()
    endforeach()
endif()
