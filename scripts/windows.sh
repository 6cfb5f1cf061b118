#!/usr/bin/env bash
# Builds Quenlark for Windows x64 on Debian, tests it under wine and makes its setup program and
# portable zip. Qt for Windows is cross-built once from Debian's own Qt source into a cache
# folder and reused by every later run.
# Usage: scripts/windows.sh [deps|qt|gtest|build|test|package|smoke|all]...   (default: all)
# Environment: QUENLARK_QT_CACHE (default ~/.cache/quenlark), QUENLARK_JOBS (default 8),
#              QUENLARK_WINDOWS_BUILD (default build-windows).
# Leaves: the cross-built Qt and GoogleTest in the cache; in build-windows/ the build, the wine
# prefixes of the tests, quenlark-<version>-setup.exe and quenlark-<version>-windows-x64.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUENLARK_WINDOWS_BUILD:-$root/build-windows}
[[ $build == /* ]] || build=$root/$build
jobs=${QUENLARK_JOBS:-8}
triple=x86_64-w64-mingw32

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"

# The host's Qt is the one whose tools (moc, uic, rcc, lrelease) the cross build runs, so the
# Windows Qt is built from the very same source version.
host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
qt_upstream=${host_qt_version%%+*}
qt_upstream=${qt_upstream#*:}
qt_cache=${QUENLARK_QT_CACHE:-$HOME/.cache/quenlark}
qt_prefix=$qt_cache/qt-${qt_upstream}-mingw64
gtest_prefix=$qt_cache/googletest-mingw64
toolchain=$root/cmake/MingwToolchain.cmake
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# What the configure line asks of Qt; a cache built with other choices is built again.
qt_choices="-release -shared -nomake tests -nomake examples -no-opengl -no-dbus -no-icu
    -no-feature-direct2d1_1 -no-feature-tabletevent -qt-zlib -qt-libpng -qt-libjpeg
    -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion -no-feature-sql
    -no-feature-network -no-feature-xml -no-feature-concurrent"

step_deps() {
    # The window's tests and pictures run the programs under wine, on Xvfb where a screen is
    # needed; the Japanese face goes into each wine prefix; the locales wine takes its Windows
    # locale from are made in the build folder (localedef, from the locales package).
    ensure cmake ninja-build dpkg-dev python3 qt6-base-dev qt6-base-dev-tools qt6-tools-dev \
        qt6-l10n-tools qt6-translations-l10n g++-mingw-w64-x86-64-posix googletest wine64 nsis \
        zip unzip xvfb xauth xdotool x11-apps imagemagick fonts-ipafont-gothic fonts-noto-cjk locales
}

# The source entry for Debian's own archive, which `apt-get source` needs, for the suites the
# installed Qt came from.
ensure_source_entry() {
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: ${host_qt_version}\$"; then
        return 0
    fi
    local entry=/etc/apt/sources.list.d/quenlark-debian-src.sources
    local text='Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    if [[ $(id -u) -ne 0 ]]; then
        echo "Debian's source of Qt is not reachable. Add it, as root, with:" >&2
        echo "  printf '$text' > $entry && apt-get update" >&2
        exit 1
    fi
    printf "$text" >"$entry"
    apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# Cross-builds Qt's base module for Windows into the cache, unless the cache holds the build of
# the host Qt's version with the same choices. The build goes to a folder of its own and takes
# the cache's place only when whole, so a run that stops half way leaves the old cache or none.
step_qt() {
    local stamp=$qt_prefix/.quenlark-built-from
    local want
    want=$(printf '%s\n%s\n' "$host_qt_version" "$qt_choices")
    if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then
        echo "Qt for Windows: reusing $qt_prefix"
        return 0
    fi
    [[ -n $qt_upstream ]] || { echo "qt6-base-dev is not installed" >&2; exit 1; }
    ensure_source_entry
    local work=$qt_cache/qt-${qt_upstream}-mingw64-work
    local partial=$qt_prefix.partial
    rm -rf "$work" "$partial"
    mkdir -p "$work"
    echo "Qt for Windows: fetching Debian's qt6-base ${host_qt_version} source"
    (cd "$work" && apt-get source -qq --download-only "qt6-base=${host_qt_version}" 2>&1 |
        grep -v "unsandboxed" || true)
    (cd "$work" && dpkg-source -x --no-check ./*.dsc src >/dev/null 2>&1)
    mkdir -p "$work/build"
    echo "Qt for Windows: configuring (about a minute)"
    # Only what the window uses: no OpenGL (software drawing), no D-Bus, no ICU (Windows has
    # its own), Qt's own copies of the image and text libraries. The source package drops
    # wintab.h, hence no tablet events; Direct2D stays, PrintSupport needs it. Qt Test stays
    # for the window's tests.
    # shellcheck disable=SC2086
    (cd "$work/build" && "$work/src/configure" -prefix "$partial" -xplatform win32-g++ \
        -qt-host-path /usr $qt_choices -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) ||
        { tail -n 40 "$work/configure.log" >&2; exit 1; }
    echo "Qt for Windows: building with $jobs jobs (5 to 15 minutes)"
    (cd "$work/build" && nice cmake --build . --parallel "$jobs" >"$work/build.log" 2>&1 &&
        cmake --install . >"$work/install.log" 2>&1) ||
        { tail -n 40 "$work/build.log" >&2; exit 1; }
    echo "$want" >"$partial/.quenlark-built-from"
    rm -rf "$qt_prefix"
    mv "$partial" "$qt_prefix"
    rm -rf "$work"
    echo "Qt for Windows: installed in $qt_prefix ($(du -sh "$qt_prefix" | cut -f1))"
}

# Cross-builds GoogleTest from Debian's source of it, once per version.
step_gtest() {
    local version
    version=$(dpkg-query -W -f='${Version}' googletest)
    local stamp=$gtest_prefix/.quenlark-built-from
    if [[ -f $stamp && $(cat "$stamp") == "$version" ]]; then
        echo "GoogleTest for Windows: reusing $gtest_prefix"
        return 0
    fi
    local work=$qt_cache/googletest-mingw64-work
    rm -rf "$work" "$gtest_prefix"
    cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    nice cmake --build "$work" --parallel "$jobs" >/dev/null
    cmake --install "$work" >/dev/null
    echo "$version" >"$stamp"
    rm -rf "$work"
    echo "GoogleTest for Windows: installed in $gtest_prefix"
}

# Qt's own texts of its dialogs in each language the window speaks (the ".qtTranslation" names
# of the language table), which Qt's base module does not build: the host Qt's, of the same
# version, put where the Windows Qt looks for them.
qt_texts() {
    sed -n 's/.*\.qtTranslation = "\(qtbase_[A-Za-z_]*\)".*/\1/p' "$root/src/engine/UiLanguage.cpp"
}

install_qt_texts() {
    mkdir -p "$qt_prefix/translations"
    local t
    for t in $(qt_texts); do
        cp -u "/usr/share/qt6/translations/$t.qm" "$qt_prefix/translations/"
    done
}

step_build() {
    install_qt_texts
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLARK_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt_prefix;$gtest_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
    nice cmake --build "$build" --parallel "$jobs"
}

# The folders wine finds DLLs in for programs run from the build folder: Qt's and the
# compiler's runtime.
runtime_dirs() {
    local gcc_dir
    gcc_dir=$(dirname "$(${triple}-g++-posix -print-libgcc-file-name)")
    echo "Z:${qt_prefix//\//\\}\\bin;Z:${gcc_dir//\//\\};Z:\\usr\\${triple}\\lib"
}

# The locale wine takes a prefix's Windows locale and ANSI code page from, made in the build
# folder so no system locale needs generating.
make_locale() {
    local name=$1 # ja_JP or en_US
    local dir=$build/locale
    [[ -d $dir/$name.UTF-8 ]] || { mkdir -p "$dir" && localedef -i "$name" -f UTF-8 "$dir/$name.UTF-8" 2>/dev/null || [[ -d $dir/$name.UTF-8 ]]; }
}

# Makes a fresh wine prefix at $1 with the faces the window's languages need. Environment set
# by the caller (LANG) decides its locale.
new_prefix() {
    local prefix=$1
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # Wine's own start-up once failed here (status 53, between the two smoke prefixes, with its
    # output hidden): once more after a pause, and then it says why.
    if ! WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null 2>&1; then
        WINEPREFIX=$prefix "$wineserver" -k || true
        sleep 2
        rm -rf "$prefix"
        mkdir -p "$prefix"
        WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null ||
            { echo "wine could not make the prefix $prefix" >&2; return 1; }
    fi
    WINEPREFIX=$prefix "$wineserver" -w
    add_fonts "$prefix"
}

# Wine has no Japanese or Chinese face of its own: IPA P Gothic for Japanese, Noto Sans CJK SC
# for Simplified Chinese (a Japanese face draws shared characters the Japanese way).
add_fonts() {
    local fonts=$1/drive_c/windows/Fonts
    cp -u /usr/share/fonts/opentype/ipafont-gothic/ipag*.ttf "$fonts/" 2>/dev/null ||
        cp -u /usr/share/fonts/truetype/fonts-japanese-gothic.ttf "$fonts/"
    cp -u /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc "$fonts/"
}

step_test() {
    local prefix=$build/wine-test
    make_locale en_US
    make_locale ja_JP # for the window in a Japanese Windows
    if [[ -f $prefix/system.reg ]]; then add_fonts "$prefix"; else LOCPATH=$build/locale LANG=en_US.UTF-8 new_prefix "$prefix"; fi
    echo "Testing under wine (prefix $prefix)"
    local status=0
    # Every test program runs whole in one wine process; wine's start costs a second or so,
    # which each of hundreds of single-test runs would pay again.
    WINEPREFIX=$prefix WINEPATH=$(runtime_dirs) LOCPATH=$build/locale \
        ctest --test-dir "$build" --output-on-failure -j "$(((jobs + 1) / 2))" --timeout 900 || status=$?
    WINEPREFIX=$prefix "$wineserver" -k || true
    return $status
}

version() {
    sed -n 's/^project(Quenlark VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

# The folder that goes to a Windows machine: the two programs (the window's own translations
# are built into it), Qt's DLLs and plugins, Qt's texts for every language the window speaks,
# the compiler's runtime, the licence. Nothing else need be installed there.
step_package() {
    local v stage gcc_dir t
    v=$(version)
    stage=$build/stage/Quenlark
    gcc_dir=$(dirname "$(${triple}-g++-posix -print-libgcc-file-name)")
    rm -rf "$build/stage"
    mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/plugins/imageformats" \
        "$stage/translations"
    cp "$build/src/app/quenlark.exe" "$build/src/cli/quenlark-count.exe" "$stage/"
    ${triple}-strip "$stage/quenlark.exe" "$stage/quenlark-count.exe"
    for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt_prefix/bin/$dll.dll" "$stage/"; done
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/plugins/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/plugins/styles/"
    for f in qico qjpeg qgif; do
        [[ -f $qt_prefix/plugins/imageformats/$f.dll ]] && cp "$qt_prefix/plugins/imageformats/$f.dll" "$stage/plugins/imageformats/"
    done
    if [[ -d $qt_prefix/plugins/printsupport ]]; then
        mkdir -p "$stage/plugins/printsupport"
        cp "$qt_prefix"/plugins/printsupport/*.dll "$stage/plugins/printsupport/"
    fi
    for t in $(qt_texts); do cp "/usr/share/qt6/translations/$t.qm" "$stage/translations/"; done
    cp "$gcc_dir/libgcc_s_seh-1.dll" "$gcc_dir/libstdc++-6.dll" "/usr/$triple/lib/libwinpthread-1.dll" "$stage/"
    printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' >"$stage/qt.conf"
    cp "$root/LICENSE" "$stage/LICENSE.txt"
    sed 's/$/\r/' "$root/packaging/windows/README-Windows.txt" >"$stage/README.txt"

    write_file_list "$stage" >"$build/stage/files.nsh"

    local zip=$build/quenlark-$v-windows-x64.zip setup=$build/quenlark-$v-setup.exe
    rm -f "$zip" "$setup"
    (cd "$build/stage" && zip -q -r -9 "$zip" Quenlark)
    makensis -V2 -DVERSION="$v" -DSTAGE="$stage" -DFILES="$build/stage/files.nsh" -DOUTFILE="$setup" \
        -DICON="$build/packaging/windows/quenlark.ico" "$root/packaging/windows/installer.nsi"
    echo "Made $setup ($(du -h "$setup" | cut -f1)) and $zip ($(du -h "$zip" | cut -f1))"
}

# The setup program's list of what it installs, and so of what its uninstaller removes: every
# file of the staged folder by name, the folders deepest first.
write_file_list() {
    local stage=$1 f d
    echo "!define SIZE_KB $(du -sk "$stage" | cut -f1)"
    echo "!macro QuenlarkInstallFiles"
    while IFS= read -r d; do
        echo "    SetOutPath \"\$INSTDIR${d:+\\${d//\//\\}}\""
        while IFS= read -r f; do
            echo "    File \"$stage/${d:+$d/}$f\""
        done < <(find "$stage/$d" -maxdepth 1 -type f -printf '%f\n' | sort)
    done < <(cd "$stage" && find . -type d -printf '%P\n' | sort)
    echo "    SetOutPath \"\$INSTDIR\""
    echo "!macroend"
    echo "!macro QuenlarkRemoveFiles"
    (cd "$stage" && find . -type f -printf '%P\n' | sort) | while IFS= read -r f; do
        echo "    Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) | while IFS= read -r d; do
        echo "    RMDir \"\$INSTDIR\\${d//\//\\}\""
    done
    echo "!macroend"
}

# The Linux counter the Windows one is compared with: the build's own, or one made here.
linux_counter() {
    local counter=$root/build/src/cli/quenlark-count
    if [[ ! -x $counter ]]; then
        counter=$build/linux/src/cli/quenlark-count
        cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENLARK_TESTS=OFF >/dev/null
        nice cmake --build "$build/linux" --parallel "$jobs" --target quenlark-count >/dev/null
    fi
    echo "$counter"
}

# A tree of many extensions, sizes, depths and Japanese names, the same on every run.
make_tree() {
    local tree=$1
    rm -rf "$tree"
    python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
exts = ["txt", "TXT", "cpp", "h", "png", "JPG", "tar.gz", "", "ini", "日本語"]
for d in range(12):
    folder = os.path.join(root, *["階層%d" % i for i in range(d % 4)], "dir%d" % d)
    os.makedirs(folder, exist_ok=True)
    for f in range(25):
        ext = exts[(d * 7 + f) % len(exts)]
        name = "ファイル%d" % f + ("." + ext if ext else "")
        with open(os.path.join(folder, name), "wb") as out:
            out.write(b"x" * ((d * 131 + f * 977) % 5000))
PY
}

# Installs the setup program silently in a fresh prefix, counts a tree with the installed
# counter and compares it with the Linux counter, then starts the installed window on Xvfb in a
# Japanese and in an English prefix and takes its picture.
step_smoke() {
    local v setup tree counter prefix installed
    local user=${USER:-$(id -un)}
    v=$(version)
    setup=$build/quenlark-$v-setup.exe
    tree=$build/smoke-tree
    make_tree "$tree"
    counter=$(linux_counter)
    make_locale ja_JP
    make_locale en_US
    for lang in ja_JP en_US; do
        prefix=$build/wine-smoke-$lang
        export LOCPATH=$build/locale LANG=$lang.UTF-8
        new_prefix "$prefix"
        echo "Smoke test ($lang): installing $setup silently"
        WINEPREFIX=$prefix "$wine" "$setup" /S
        WINEPREFIX=$prefix "$wineserver" -w
        installed="$prefix/drive_c/Program Files/Quenlark"
        [[ -f $installed/quenlark.exe && -f $installed/quenlark-count.exe && -f $installed/uninstall.exe ]] ||
            { echo "the setup program did not install the programs" >&2; return 1; }
        # The same groups, counts and sizes as the Linux counter; line ends may differ.
        local wintree="Z:${tree//\//\\}"
        for opts in "" "--stats" "-k 2 -r -u 1"; do
            # shellcheck disable=SC2086
            WINEPREFIX=$prefix "$wine" "C:\\Program Files\\Quenlark\\quenlark-count.exe" $opts "$wintree" |
                tr -d '\r' | sed "s|${wintree//\\/\\\\}|TREE|g" >"$build/smoke-windows.txt"
            # shellcheck disable=SC2086
            "$counter" $opts "$tree" | sed "s|$tree|TREE|g" >"$build/smoke-linux.txt"
            diff -u "$build/smoke-linux.txt" "$build/smoke-windows.txt" ||
                { echo "the Windows counter ($lang, options '$opts') differs from the Linux one" >&2; return 1; }
        done
        echo "Smoke test ($lang): the installed counter gives the Linux counter's groups"
        # The counter's runs leave the prefix's wine session up without a display; a window
        # started in it would open on no screen at all, so the window starts a session anew.
        WINEPREFIX=$prefix "$wineserver" -k || true
        WINEPREFIX=$prefix "$wineserver" -w
        smoke_window "$prefix" "$lang" "$wintree" "C:\\Program Files\\Quenlark\\quenlark.exe" \
            "$prefix/drive_c/users/$user/AppData/Roaming/Quenlark/Quenlark.ini" "$build/window-$lang.png"
        # The portable copy, unpacked anywhere, keeps its settings beside its program.
        rm -rf "$prefix/drive_c/Portable"
        mkdir -p "$prefix/drive_c/Portable"
        unzip -q "$build/quenlark-$v-windows-x64.zip" -d "$prefix/drive_c/Portable"
        smoke_window "$prefix" "$lang" "$wintree" "C:\\Portable\\Quenlark\\quenlark.exe" \
            "$prefix/drive_c/Portable/Quenlark/Quenlark.ini" "$build/window-$lang-portable.png"
        WINEPREFIX=$prefix "$wineserver" -k || true
        WINEPREFIX=$prefix "$wineserver" -w
        # The uninstaller hands its work to a copy of itself, so its own exit status says little:
        # what it leaves behind is the check.
        WINEPREFIX=$prefix "$wine" "C:\\Program Files\\Quenlark\\uninstall.exe" /S ||
            echo "Smoke test ($lang): the uninstaller exited with status $?" >&2
        WINEPREFIX=$prefix "$wineserver" -w
        sleep 2
        [[ ! -e $installed/quenlark.exe ]] || { echo "the uninstaller left the programs" >&2; return 1; }
        WINEPREFIX=$prefix "$wineserver" -k || true
        unset LOCPATH LANG
    done
}

# Starts the window at the Windows path exe on Xvfb counting the tree, takes its picture (shot),
# closes it the way a user does and checks that its settings went to the file ini.
smoke_window() {
    local prefix=$1 lang=$2 wintree=$3 exe=$4 ini=$5 shot=$6
    rm -f "$ini"
    WINEPREFIX=$prefix xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        "$0" "$3" "$1" &
        for i in $(seq 1 120); do
            id=$(xdotool search --onlyvisible --class "quenlark" 2>/dev/null | head -n 1)
            [[ -n $id ]] && break
            sleep 1
        done
        [[ -n $id ]] || { echo "the window did not open" >&2; exit 1; }
        sleep 8
        import -window root "$2"
        xdotool windowactivate --sync "$id" 2>/dev/null || true
        xdotool key --window "$id" alt+F4
        for i in $(seq 1 60); do
            xdotool search --onlyvisible --class "quenlark" >/dev/null 2>&1 || exit 0
            sleep 1
        done
        echo "the window did not close" >&2
        exit 1' "$wine" "$wintree" "$shot" "$exe"
    WINEPREFIX=$prefix "$wineserver" -w
    [[ -f $ini ]] || { echo "no settings file at $ini" >&2; return 1; }
    echo "Smoke test ($lang): the window ran (picture $shot), its settings are in $ini"
}

steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=(all)
for s in "${steps[@]}"; do
    case $s in
    all) step_deps; step_qt; step_gtest; step_build; step_test; step_package; step_smoke ;;
    deps | qt | gtest | build | test | package | smoke) "step_$s" ;;
    *) echo "Unknown step: $s" >&2; exit 2 ;;
    esac
done
