#!/usr/bin/env bash
# Makes the Debian package of a build, as a user would with cpack, and checks it: its name and
# fields, lintian at every level (any tag fails), that it holds exactly what
# `cmake --install` installs, that the programs run from it and that every place shows the one
# version.
# Usage: check_package.sh <cmake> <cpack> <build folder> <scratch folder> <version>
set -uo pipefail
cmake=$1 cpack=$2 build=$3 scratch=$4 version=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"
# Under the narrowest umask, which must not reach the modes in the package.
(umask 077 && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") \
    >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
    exit 1
}
arch=$(dpkg --print-architecture)
deb=$scratch/out/quenlark_${version}_${arch}.deb
if [[ ! -f $deb ]]; then
    ls -l "$scratch/out" >&2
    fail "no package named $(basename "$deb")"
    exit 1
fi

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == quenlark ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -z $(field Homepage) ]] || fail "Homepage given: $(field Homepage)"
depends=$(field Depends)
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
    fonts-ipafont-gothic qt6-qpa-plugins qt6-translations-l10n qt6-wayland; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
description=$(field Description)
summary=${description%%$'\n'*}
[[ $summary =~ ^[a-z] && ${#summary} -le 80 && $summary != *. ]] ||
    fail "summary is not in Debian's form: '$summary'"
[[ $(wc -l <<<"$description") -ge 3 ]] || fail "no long description: $description"
for feature in "statistics window" treemap; do
    [[ ${description,,} == *"$feature"* ]] || fail "the description does not name the $feature"
done

# Folders 0755, programs 0755, every other file 0644, all owned by root.
while read -r mode owner _ _ _ path; do
    case $mode:$path in
        d*) want=drwxr-xr-x ;;
        *:./usr/bin/*) want=-rwxr-xr-x ;;
        *) want=-rw-r--r-- ;;
    esac
    [[ $mode == "$want" ]] || fail "$path has mode $mode, not $want"
    [[ $owner == root/root ]] || fail "$path is owned by $owner"
done < <(dpkg-deb --contents "$deb")

# Lintian down to its info and pedantic levels, as the README says it prints nothing. Among
# the info tags, hardening-no-fortify-functions is lintian's guess from a program's symbols: it
# is shown when no call of the program's is one the compiler could check, also when
# -D_FORTIFY_SOURCE is given, so the programs' symbols are checked below as well.
if command -v lintian >/dev/null; then
    lintian -I --pedantic --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1
    grep -v "running with root privileges" "$scratch/lintian.log" >"$scratch/lintian.tags"
    if [[ -s $scratch/lintian.tags ]]; then
        cat "$scratch/lintian.tags" >&2
        fail "lintian -I --pedantic reports tags"
    fi
else
    fail "lintian is not installed"
fi

# The package holds exactly the files an installation by cmake makes.
root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
"$cmake" --install "$build" --prefix "$scratch/install/usr" >/dev/null || fail "cmake --install"
(cd "$root" && find . ! -type d | LC_ALL=C sort) >"$scratch/package.list"
(cd "$scratch/install" && find . ! -type d | LC_ALL=C sort) >"$scratch/install.list"
if ! diff -u "$scratch/install.list" "$scratch/package.list" >&2; then
    fail "the package and cmake --install hold different files (- install, + package)"
fi
# Same bytes too, but for the programs, whose packaged copies lose their symbols.
while read -r file; do
    [[ $file == ./usr/bin/* ]] && continue
    cmp -s "$root/$file" "$scratch/install/$file" || fail "$file differs from its installed copy"
done <"$scratch/package.list"
for program in quenlark quenlark-count; do
    file -b "$root/usr/bin/$program" | grep -q "ELF.*, stripped" || fail "$program is not stripped"
    if readelf -S "$root/usr/bin/$program" | grep -q -E ' \.comment | \.note '; then
        fail "$program keeps the compiler's notes (.comment or .note)"
    fi
done

# The fortification the build asks for reached both programs: each calls checked functions.
if grep -q '^QUENLARK_HARDENING:BOOL=ON' "$build/CMakeCache.txt" &&
    ! grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
    for program in quenlark quenlark-count; do
        symbols=$(readelf --dyn-syms -W "$root/usr/bin/$program")
        grep -q ' UND __[a-z0-9_]*_chk\b' <<<"$symbols" ||
            fail "$program calls no checked function (__*_chk): is -D_FORTIFY_SOURCE lost?"
    done
fi

# Every library the programs link is found on this system, which the package's dependencies
# also name.
for program in quenlark quenlark-count; do
    missing=$(ldd "$root/usr/bin/$program" | grep "not found")
    [[ -z $missing ]] || fail "$program needs libraries that are not found: $missing"
done

# The programs run from the unpacked package, and every place names one version.
got=$("$root/usr/bin/quenlark-count" --version) || fail "quenlark-count --version failed"
[[ $got == "quenlark-count $version" ]] || fail "quenlark-count --version: '$got'"
mkdir -p "$scratch/tree/sub" && printf 'abc' >"$scratch/tree/sub/a.txt"
counted=$("$root/usr/bin/quenlark-count" -u 1 "$scratch/tree") || fail "the packaged counter failed"
[[ $counted == *$'txt\t1\t3B'* ]] || fail "the packaged counter printed: $counted"
metainfo=$root/usr/share/metainfo/io.github.quenlark.Quenlark.metainfo.xml
for feature in "statistics window" treemap; do
    grep -q -i "<li>.*$feature" "$metainfo" || fail "the AppStream entry does not name the $feature"
done
grep -q '<image type="source" width="[1-9][0-9]*" height="[1-9][0-9]*">.*/stats\.png</image>' \
    "$metainfo" || fail "the AppStream entry has no screenshot of the statistics window"
first_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[[ $first_release == "<release version=\"$version\"" ]] ||
    fail "the newest AppStream release is $first_release, not $version"
for page in quenlark.1.gz quenlark-count.1.gz; do
    zcat "$root/usr/share/man/man1/$page" | grep -q "^\.TH .* \"Quenlark $version\"" ||
        fail "$page does not carry version $version"
done
zcat "$root/usr/share/doc/quenlark/changelog.gz" | head -n 1 | grep -q "^quenlark ($version) " ||
    fail "the changelog's newest entry is not $version"

((failures == 0)) || exit 1
echo "package $(basename "$deb") checked"
