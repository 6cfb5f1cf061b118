#!/usr/bin/env bash
# Loads the completion the way bash-completion does and drives it as bash would on Tab, then
# compares what it offers with what the counter takes.
# Usage: check_completion.sh <bash_completion main script> <completion script> <quenlark-count>
set -uo pipefail
main=$1 script=$2 program=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bash -n "$script" || fail "bash -n $script"

# bash-completion reads these when it loads; a test needs no user settings.
export BASH_COMPLETION_USER_DIR=/nonexistent BASH_COMPLETION_USER_FILE=/dev/null
# shellcheck source=/dev/null
source "$main" || fail "cannot load $main"
# shellcheck source=/dev/null
source "$script" || fail "cannot load $script"

registered=$(complete -p quenlark-count 2>&1)
[[ $registered == "complete -F _quenlark_count quenlark-count" ]] ||
    fail "registered as: $registered"

# Completes the last of the given words (the one under the cursor) and prints the offers,
# sorted, on one line.
offers() {
    COMP_WORDS=(quenlark-count "$@")
    COMP_CWORD=$#
    COMP_LINE="quenlark-count $*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _quenlark_count quenlark-count "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local want=$1
    shift
    local got
    got=$(offers "$@")
    [[ $got == "$want" ]] || fail "after 'quenlark-count $*': got '$got', want '$want'"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/alpha" "$scratch/beta" "$scratch/-dashed"
: >"$scratch/file.txt"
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
# Paths are folders only; a file is never offered.
expect "-dashed alpha beta" ""
expect "alpha" -u 0 al
# A word that starts with a hyphen is an option, but after "--" it is a path.
expect "--no-subfolders" --no
expect "-dashed" -- -
expect "-dashed" src -- --no -
expect "--entries" --e

# Every long option the counter's help lists is offered.
help=$("$program" --help) || fail "$program --help failed"
offered=" $(offers --) "
count=0
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    count=$((count + 1))
    [[ $offered == *" $option "* ]] || fail "--help lists $option; the completion does not offer it"
done
((count >= 5)) || fail "too few options in the help text: $help"

((failures == 0)) || exit 1
echo "completion checks passed"
