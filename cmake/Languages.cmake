# The window's translation files, read from the table of languages (src/engine/UiLanguage.cpp),
# the one place a language is declared: each row's `.translation = "<name>"` is
# translations/<name>.ts. Sets <out> to their full paths below source_dir.
function(quenlark_translation_files out source_dir)
    file(STRINGS ${source_dir}/src/engine/UiLanguage.cpp rows
         REGEX "^[ \t]*\\.translation = \"[A-Za-z_]+\"")
    set(files "")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE ".*\"([A-Za-z_]+)\".*" "\\1" name "${row}")
        list(APPEND files ${source_dir}/translations/${name}.ts)
    endforeach()
    if(NOT files)
        message(FATAL_ERROR "no translations in the table of languages")
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        # A new row is a new file to build: the table's change configures again.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                     ${source_dir}/src/engine/UiLanguage.cpp)
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
