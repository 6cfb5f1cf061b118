# Checks that the notes of a CHANGELOG.md come out right in both forms: the Debian changelog
# (weekdays, wrapping, times, code marks dropped) and the AppStream releases (escaping, order),
# and that a changelog whose newest release is not the project's version stops the build.
# Run with -DSOURCE_DIR=<source> -DWORK=<scratch folder> -P CheckReleaseNotes.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/ReleaseNotes.cmake)

if(MODE STREQUAL "mismatch")
    quenlark_debian_changelog("${WORK}/CHANGELOG.md" demo 9.9.9 2024-02-29 "A <a@b.example>"
                              "${WORK}/never")
    return()
endif()

set(failures "")
function(expect what got want)
    if(NOT got STREQUAL want)
        set(failures "${failures}\n${what}:\n--- got\n${got}\n--- want\n${want}" PARENT_SCOPE)
    endif()
endfunction()

foreach(case "2026-12-20|Sun, 20 Dec 2026" "2024-02-29|Thu, 29 Feb 2024"
             "2000-01-01|Sat, 01 Jan 2000" "2023-03-01|Wed, 01 Mar 2023"
             "1999-12-31|Fri, 31 Dec 1999")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 iso)
    list(GET case 1 want)
    quenlark_rfc5322_date(${iso} "08:05" got)
    expect("date of ${iso}" "${got}" "${want} 08:05:00 +0000")
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/CHANGELOG.md" [=[
# Changes

Text before the first release is not a note.

## 1.1.0 — 2024-02-29 18:30 UTC

- Short; with a `--flag` & <angle> marks.
- A note long enough to be wrapped at the edge of the changelog's line, continued
  on a second line of the markdown source, as notes here often are.

## 1.0.0 — 2024-02-29

- First.
]=])

quenlark_debian_changelog("${WORK}/CHANGELOG.md" demo 1.1.0 2024-02-29 "A <a@b.example>"
                          "${WORK}/changelog")
file(READ "${WORK}/changelog" got)
expect("Debian changelog" "${got}" [=[
demo (1.1.0) unstable; urgency=medium

  * Short; with a --flag & <angle> marks.
  * A note long enough to be wrapped at the edge of the changelog's line,
    continued on a second line of the markdown source, as notes here often
    are.

 -- A <a@b.example>  Thu, 29 Feb 2024 18:30:00 +0000

demo (1.0.0) unstable; urgency=medium

  * First.

 -- A <a@b.example>  Thu, 29 Feb 2024 00:00:00 +0000

]=])

quenlark_appstream_releases("${WORK}/CHANGELOG.md" 1.1.0 2024-02-29 got)
expect("AppStream releases" "${got}" [=[
    <release version="1.1.0" date="2024-02-29T18:30:00Z">
      <description>
        <ul>
          <li>Short; with a <code>--flag</code> &amp; &lt;angle&gt; marks.</li>
          <li>A note long enough to be wrapped at the edge of the changelog's line, continued on a second line of the markdown source, as notes here often are.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0" date="2024-02-29">
      <description>
        <ul>
          <li>First.</li>
        </ul>
      </description>
    </release>]=])

# A release the notes do not have yet stops the configuration with a word about it.
execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=mismatch -DSOURCE_DIR=${SOURCE_DIR}
                        -DWORK=${WORK} -P ${CMAKE_CURRENT_LIST_FILE}
                RESULT_VARIABLE result ERROR_VARIABLE error)
string(REGEX REPLACE "[ \n]+" " " error "${error}")
if(result EQUAL 0 OR NOT error MATCHES "newest release is 1.1.0 of 2024-02-29, but this is version 9.9.9")
    string(APPEND failures "\nA changelog without the project's version was taken (${result}):\n${error}")
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
