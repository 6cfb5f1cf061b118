# The Debian package, made by CPack from the install rules of every folder:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLARK_TESTS=OFF
#   cmake --build build-release --target package     (or: cd build-release && cpack -G DEB)
# gives build-release/quenlark_<version>_<architecture>.deb, installing below /usr (the DEB
# generator's own prefix); `package_source` packs the sources as quenlark-<version>-Source.tar.xz.

set(QUENLARK_MAINTAINER "Quenlark maintainers <maintainers@users.noreply.c-seed-68e37962.example>"
    CACHE STRING "Name and address of the package's maintainer")

# The files Debian wants beside every package's programs: its copyright and changelog.
add_subdirectory(packaging)

# Every CPACK_ value reaches cpack exactly as written here: the regular expressions below keep
# their backslashes, the description its punctuation.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenlark)
set(CPACK_PACKAGE_VENDOR "Quenlark developers")
set(CPACK_PACKAGE_CONTACT "${QUENLARK_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# The copies that go into the package lose their symbols; the build tree keeps them.
set(CPACK_STRIP_FILES ON)
set(CPACK_QUENLARK_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStaging.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENLARK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binaries (dpkg-shlibdeps); the rest are what the window needs at
# run time and no binary links: Qt's platform plugins (X11 and, for Wayland sessions, its
# own), the font every window is drawn in, and Qt's own dialogs in Japanese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, qt6-qpa-plugins, qt6-translations-l10n, qt6-wayland")
# The Chinese window's face; without it the window still speaks Chinese in another one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
# Debian's form: a one-line summary (lower case, no article, no full stop), then paragraphs.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file counter by file-name extension, with a Qt window")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quenlark counts the files below the folders you choose and shows one row per
file-name extension: how many files carry it and their total size. Results
can be added to, refreshed, saved as comma-separated text and printed; a
details window lists the files of chosen extensions and opens them.

A statistics window shows which extensions hold the space, as bars, and how
the file sizes spread, as a histogram with percentiles and a table; a
treemap draws every file as a tile as large as its size, nested by folder
and coloured by extension.

The package holds the window, quenlark, whose interface is Japanese,
Simplified Chinese or English as the desktop's language is, and
quenlark-count, the same count for terminals and scripts, with statistics of
the file sizes.")

set(CPACK_SOURCE_GENERATOR TXZ)
# The patterns match whole paths, so they are anchored at the source folder: a checkout below a
# folder that happens to be called build must not lose every file.
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_regex "${CMAKE_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source_regex}/\\.git(/|$)" "^${source_regex}/build/"
    "^${source_regex}/build-[^/]*/" "^${source_regex}/bench/tree/")

include(CPack)
