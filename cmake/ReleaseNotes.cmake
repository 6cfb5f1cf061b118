# Release notes kept in one place, CHANGELOG.md, and written out in the forms others read: the
# Debian package's changelog and the releases of the AppStream entry.
#
# Each "## <version> — <YYYY-MM-DD> [HH:MM UTC]" heading opens a release, each "- " line a
# note (indented lines continue it). The newest heading must name this version and release day.
# Two releases of one day need their times: Debian wants each entry later than the one before,
# as builds take their timestamps from the newest, and software centres sort by them.

# The RFC 5322 date Debian's changelog wants for the day YYYY-MM-DD at hh:mm UTC.
function(quenlark_rfc5322_date iso hhmm out)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "Not a date of the form YYYY-MM-DD: '${iso}'")
    endif()
    math(EXPR y "${CMAKE_MATCH_1}")
    math(EXPR m "1${CMAKE_MATCH_2} - 100")
    math(EXPR d "1${CMAKE_MATCH_3} - 100")
    # Sakamoto's weekday rule: 0 is Sunday.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR i "${m} - 1")
    list(GET offsets ${i} offset)
    set(yy ${y})
    if(m LESS 3)
        math(EXPR yy "${y} - 1")
    endif()
    math(EXPR weekday "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${offset} + ${d}) % 7")
    set(days Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET days ${weekday} day)
    list(GET months ${i} month)
    set(${out} "${day}, ${CMAKE_MATCH_3} ${month} ${y} ${hhmm}:00 +0000" PARENT_SCOPE)
endfunction()

# Appends one note as a Debian changelog item, wrapped at 78 columns below its "  * ", to the
# variable named out.
function(quenlark_debian_note text out)
    # A semicolon would split the list of words; it travels as a one-character stand-in (the
    # unit separator, never in the text), which keeps the line lengths right.
    string(ASCII 31 stand_in)
    string(REPLACE ";" "${stand_in}" text "${text}")
    string(REGEX REPLACE "[ ]+" ";" words "${text}")
    set(result "${${out}}")
    set(line "  *")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 78 AND NOT line MATCHES "^ *\\*?$")
            string(APPEND result "${line}\n")
            set(line "   ")
        endif()
        string(APPEND line " ${word}")
    endforeach()
    string(APPEND result "${line}\n")
    string(REPLACE "${stand_in}" ";" result "${result}")
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Reads the notes of markdown into the variables <prefix>_VERSIONS (newest first) and, for
# each version V, <prefix>_<V>_DATE, <prefix>_<V>_TIME (HH:MM, empty when not given) and
# <prefix>_<V>_NOTES (a list; semicolons inside a note are escaped).
function(quenlark_read_release_notes markdown prefix)
    file(STRINGS "${markdown}" lines ENCODING UTF-8)
    set(versions "")
    set(current "")
    set(note "")
    # One more heading at the end closes the last note.
    list(APPEND lines "## end")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## " OR (current AND line MATCHES "^- "))
            if(note)
                string(REPLACE ";" "\\;" note "${note}")
                list(APPEND notes_${current} "${note}")
                set(note "")
            endif()
        endif()
        if(line STREQUAL "## end")
            break()
        elseif(line MATCHES "^## ")
            if(NOT line MATCHES "^## ([0-9][0-9.]*) — ([0-9-]+)( ([0-2][0-9]:[0-5][0-9]) UTC)?$")
                message(FATAL_ERROR "${markdown}: a heading must read "
                                    "'## <version> — <YYYY-MM-DD> [HH:MM UTC]': '${line}'")
            endif()
            set(current "${CMAKE_MATCH_1}")
            list(APPEND versions "${current}")
            set(${prefix}_${current}_DATE "${CMAKE_MATCH_2}" PARENT_SCOPE)
            set(${prefix}_${current}_TIME "${CMAKE_MATCH_4}" PARENT_SCOPE)
            set(notes_${current} "")
        elseif(current AND line MATCHES "^- (.*)$")
            set(note "${CMAKE_MATCH_1}")
        elseif(note AND line MATCHES "^  +(.*)$")
            string(APPEND note " ${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT versions)
        message(FATAL_ERROR "${markdown} has no release of the form '## <version> — <date>'")
    endif()
    foreach(v IN LISTS versions)
        set(${prefix}_${v}_NOTES "${notes_${v}}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_VERSIONS "${versions}" PARENT_SCOPE)
endfunction()

# Writes the Debian changelog of package from markdown into destination.
function(quenlark_debian_changelog markdown package version date maintainer destination)
    quenlark_read_release_notes("${markdown}" notes)
    quenlark_check_newest_release("${markdown}" notes "${version}" "${date}")
    set(text "")
    foreach(v IN LISTS notes_VERSIONS)
        set(entry "")
        foreach(note IN LISTS notes_${v}_NOTES)
            string(REPLACE "`" "" note "${note}")
            quenlark_debian_note("${note}" entry)
        endforeach()
        set(time "${notes_${v}_TIME}")
        if(NOT time)
            set(time "00:00")
        endif()
        quenlark_rfc5322_date("${notes_${v}_DATE}" "${time}" when)
        string(APPEND text "${package} (${v}) unstable; urgency=medium\n\n"
               "${entry}\n -- ${maintainer}  ${when}\n\n")
    endforeach()
    file(CONFIGURE OUTPUT "${destination}" CONTENT "${text}" @ONLY)
endfunction()

# Sets the variable named out to the <release> elements of an AppStream entry, newest first.
function(quenlark_appstream_releases markdown version date out)
    quenlark_read_release_notes("${markdown}" notes)
    quenlark_check_newest_release("${markdown}" notes "${version}" "${date}")
    set(xml "")
    foreach(v IN LISTS notes_VERSIONS)
        set(when "${notes_${v}_DATE}")
        if(notes_${v}_TIME)
            string(APPEND when "T${notes_${v}_TIME}:00Z")
        endif()
        string(APPEND xml "    <release version=\"${v}\" date=\"${when}\">\n"
               "      <description>\n        <ul>\n")
        foreach(note IN LISTS notes_${v}_NOTES)
            string(REPLACE "&" "&amp;" note "${note}")
            string(REPLACE "<" "&lt;" note "${note}")
            string(REPLACE ">" "&gt;" note "${note}")
            # Code spans become AppStream's inline code.
            string(REGEX REPLACE "`([^`]*)`" "<code>\\1</code>" note "${note}")
            string(APPEND xml "          <li>${note}</li>\n")
        endforeach()
        string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# Fails unless the newest release read into prefix is version of the day date.
function(quenlark_check_newest_release markdown prefix version date)
    list(GET ${prefix}_VERSIONS 0 newest)
    if(NOT newest STREQUAL version OR NOT ${prefix}_${newest}_DATE STREQUAL date)
        message(FATAL_ERROR "${markdown}: the newest release is ${newest} of "
                            "${${prefix}_${newest}_DATE}, but this is version ${version} of "
                            "${date}; add its notes or correct project(VERSION) and "
                            "QUENLARK_RELEASE_DATE")
    endif()
endfunction()
