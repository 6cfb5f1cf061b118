#!/usr/bin/env bash
# Loads the completions of both programs the way bash-completion does and drives them as bash
# would on Tab, then compares what each offers with what its program takes.
# Usage: check_completion.sh <bash_completion main script> <counter's completion> <quenlark-count>
#                            <window's completion> <quenlark>
set -uo pipefail
main=$1 script=$2 program=$3 window_script=$4 window=$5
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash -n "$script" || fail "bash -n $script"
bash -n "$window_script" || fail "bash -n $window_script"

# bash-completion reads these when it loads; a test needs no user settings.
export BASH_COMPLETION_USER_DIR=/nonexistent BASH_COMPLETION_USER_FILE=/dev/null
# shellcheck source=/dev/null
source "$main" || fail "cannot load $main"
# shellcheck source=/dev/null
source "$script" || fail "cannot load $script"
# shellcheck source=/dev/null
source "$window_script" || fail "cannot load $window_script"

registered=$(complete -p quenlark-count 2>&1)
[[ $registered == "complete -F _quenlark_count quenlark-count" ]] ||
    fail "registered as: $registered"
registered=$(complete -p quenlark 2>&1)
[[ $registered == "complete -F _quenlark quenlark" ]] || fail "registered as: $registered"

# Completes, for the command, the last of the given words (the one under the cursor) through
# the function bash calls for it, and prints the offers, sorted, on one line.
offers_for() {
    local command=$1
    shift
    COMP_WORDS=("$command" "$@")
    COMP_CWORD=$#
    COMP_LINE="$command $*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    local function
    function=$(complete -p "$command" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
    "$function" "$command" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}
offers() { offers_for quenlark-count "$@"; }

expect_for() {
    local command=$1 want=$2
    shift 2
    local got
    got=$(offers_for "$command" "$@")
    [[ $got == "$want" ]] || fail "after '$command $*': got '$got', want '$want'"
}
expect() { expect_for quenlark-count "$@"; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/alpha" "$scratch/beta" "$scratch/-dashed"
: >"$scratch/file.txt"
: >"$scratch/a file.iso"
cd "$scratch" || exit 1

expect "0 1 2 3 4" -u ""
expect "0 1 2 3 4" --unit ""
expect "3" -s --unit 3
expect "0 1 2" -k ""
expect "2" --sort 2
expect "0 1 2 3 4" --unit=
expect "" -j ""
expect "--stats" --st
expect "--reverse" src --rev
expect "--csv" -r --cs
# A path may be a file as well as a folder: both are offered.
expect "-dashed a file.iso alpha beta file.txt" ""
expect "a file.iso alpha" -u 0 a
expect "file.txt" -s fi
# A word that starts with a hyphen is an option, but after "--" it is a path.
expect "--no-subfolders" --no
expect "-dashed" -- -
expect "-dashed" src -- --no -
expect "file.txt" -- fi
expect "--entries" --e

# The window: its paths are files and folders too, its options its own and Qt's.
expect_for quenlark "-dashed a file.iso alpha beta file.txt" ""
expect_for quenlark "file.txt" /nonexistent fi
expect_for quenlark "--help" --he
expect_for quenlark "--version" --v
expect_for quenlark "offscreen" -platform of
expect_for quenlark "offscreen wayland xcb" -platform ""
expect_for quenlark "a file.iso alpha" -platform xcb a
expect_for quenlark "-dashed" -- -

# Every long option the counter's help lists is offered.
help=$("$program" --help) || fail "$program --help failed"
offered=" $(offers --) "
count=0
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    count=$((count + 1))
    [[ $offered == *" $option "* ]] || fail "--help lists $option; the completion does not offer it"
done
((count >= 5)) || fail "too few options in the help text: $help"

# So is every option the window's help lists; its help needs no display.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$window" --help) ||
    fail "$window --help failed"
offered=" $(offers_for quenlark -) "
count=0
for option in $(grep -o -E -- '(^| )-(-[a-z][a-z-]*|[a-z])\b' <<<"$help" | tr -d ' ' | sort -u); do
    count=$((count + 1))
    [[ $offered == *" $option "* ]] ||
        fail "quenlark --help lists $option; the completion does not offer it"
done
((count >= 2)) || fail "too few options in the window's help text: $help"

((failures == 0)) || exit 1
echo "completion checks passed"
