#!/usr/bin/env bash
# Runs the examples of the counter's manual page as a reader would copy them from the page that
# man shows, on a small tree made for each, and checks that each does what its text says.
# Usage: check_examples.sh <man> <quenlark-count.1.gz> <folder of quenlark-count>
set -uo pipefail
man=$1 page=$2 bindir=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rendered=$(LC_ALL=C.UTF-8 MANWIDTH=100 "$man" -l "$page" 2>/dev/null) || {
    echo "FAIL: man could not render $page" >&2
    exit 1
}

# The command of the example whose text holds the words given: the line after the text that
# starts with "$ ", and the lines indented below it, without the prompt.
example() {
    awk -v words="$1" '
        /^[A-Z]/ { inside = ($0 == "EXAMPLES"); next }
        !inside { next }
        /^ *\$ / {
            if (found && !taken) { sub(/^ *\$ /, ""); command = $0; taken = 1; indent = 1; next }
            next
        }
        taken && indent && /^            / && !/^ *$/ { sub(/^ +/, "    "); command = command "\n" $0; next }
        taken { indent = 0 }
        /^ *$/ { if (!taken) { if (index(text, words)) found = 1; text = "" } next }
        !taken { sub(/^ +/, ""); text = text " " $0 }
        END { if (taken) print command }
    ' <<<"$rendered"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PATH=$bindir:$PATH
# The examples' outputs are compared in the language of record, whatever the caller speaks.
unset LANGUAGE LC_ALL LC_MESSAGES LANG

# Files of the given size, count times, named name-N.ext.
files() {
    local folder=$1 ext=$2 count=$3 size=$4 i
    mkdir -p "$folder"
    for ((i = 0; i < count; i++)); do head -c "$size" /dev/zero >"$folder/f$i.$ext"; done
}

# A home folder whose extensions rank one way by total size, another by count and by median.
home=$scratch/home
files "$home" iso 1 9000
files "$home/video" mp4 1 7000
files "$home/docs" pdf 5 1000
files "$home/docs" jpg 3 900
files "$home/src" h 2 250
files "$home/notes" txt 20 100
files "$home/src" c 50 20

# Runs the example whose text holds words in that home folder and fails unless the first
# fields of its lines are the extensions expected, in that order.
expect_extensions() {
    local words=$1 expected=$2 command got
    command=$(example "$words")
    if [[ -z $command ]]; then
        fail "no example of: $words"
        return
    fi
    got=$(cd "$scratch" && HOME=$home bash -c "$command" | cut -f 1 | tr '\n' ' ')
    [[ $got == "$expected " ]] || fail "'$command' listed '$got', not '$expected '"
}
expect_extensions "five extensions that take the most space" "iso mp4 pdf jpg txt"
expect_extensions "median size of the files of each extension, biggest first" \
    "iso mp4 pdf jpg h txt c <フォルダ>"

# A tree with names no shell word or line would carry whole.
build=$scratch/work/build
mkdir -p "$build/sub" "$build/d.tmp"
: >"$build/a.tmp"
: >"$build/sub/line"$'\n'"break.tmp"
: >"$build/sub/UPPER.TMP"
: >"$build/ -dash.tmp"
: >"$build/keep.txt"
: >"$build/d.tmp/keep.c"
: >"$build/tmp"
command=$(example "Remove every file with the extension .tmp")
if [[ -z $command ]]; then
    fail "no example of removing the .tmp files"
else
    (cd "$scratch/work" && bash -c "$command") || fail "'$command' failed"
    left=$(cd "$build" && find . | LC_ALL=C sort | tr '\n' ' ')
    [[ $left == ". ./d.tmp ./d.tmp/keep.c ./keep.txt ./sub ./tmp " ]] ||
        fail "after '$command' these are left: '$left'"
fi

((failures == 0)) || exit 1
echo "the manual page's examples do what they say"
