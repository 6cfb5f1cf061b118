#!/usr/bin/env bash
# Scale benchmark: memory per entry and speed of quenlark-count on two generated trees (about
# 320,000 and 2,000,000 entries), against gdu and fd when they are installed, all from one run.
#
# Usage: bench/scale_bench.sh
#   QUENLARK_COUNT         the counter (default <repo>/build-release/src/cli/quenlark-count,
#                          else <repo>/build/src/cli/quenlark-count)
#   QUENLARK_COUNT_BEFORE  an earlier counter, measured in the same run: its bytes per entry
#                          and times, and whether its outputs (list, --csv, --entries) are the
#                          same bytes as the counter's
#   QUENLARK_WINDOW_BENCH  window_bench, for the window's peak on the same trees (default
#                          <repo>/build-release/bench/window_bench when it exists)
#   RUNS                   timed runs of each command (default 5), interleaved; the median
#   SMALL_TREE, LARGE_TREE where the trees are built (default /tmp/quenlark-bench-tree and
#                          /tmp/quenlark-bench-2m)
#
# Warm cache: every command runs once untimed first. Progress goes to stderr, the report
# (Markdown) to stdout. Exits 1 when the earlier counter's outputs differ.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
counter=${QUENLARK_COUNT:-$repo/build-release/src/cli/quenlark-count}
[[ -x $counter ]] || counter=$repo/build/src/cli/quenlark-count
before=${QUENLARK_COUNT_BEFORE:-}
window=${QUENLARK_WINDOW_BENCH:-$repo/build-release/bench/window_bench}
[[ -x $window ]] || window=
runs=${RUNS:-5}
small=${SMALL_TREE:-/tmp/quenlark-bench-tree}
large=${LARGE_TREE:-/tmp/quenlark-bench-2m}

log() { printf '%s\n' "$*" >&2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"

# The default tree, and one of 2,000,001 entries in the same proportions (seed 2: seed 1 at
# that size names a file as one of its folder's subfolders).
python3 "$here/make_tree.py" "$small" --seed 1 >&2
python3 "$here/make_tree.py" "$large" --seed 2 --files 1875000 --folders 125000 >&2

# Peak resident set of one run in KiB, the median of three.
peak() {
    for _ in 1 2 3; do
        /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
        tail -n 1 "$work/rss"
    done | sort -n | sed -n 2p
}

# Median seconds of each command, runs interleaved so a busy machine weighs on all alike.
declare -A median
time_all() { # time_all NAME... (commands in cmd[NAME])
    local name r t0 t1
    for name in "$@"; do sh -c "${cmd[$name]}" >/dev/null 2>&1 || true; done
    for name in "$@"; do : >"$work/t.$name"; done
    for ((r = 0; r < runs; r++)); do
        for name in "$@"; do
            t0=$(date +%s.%N)
            sh -c "${cmd[$name]}" >/dev/null 2>&1 || true
            t1=$(date +%s.%N)
            awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", b - a }' >>"$work/t.$name"
        done
    done
    for name in "$@"; do
        median[$name]=$(sort -g "$work/t.$name" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
per_entry() { awk -v r="$1" -v z="$2" -v n="$3" 'BEGIN { printf "%.1f", (r - z) * 1024 / n }'; }

status=0
echo "### Scale benchmark"
echo
echo "Machine: $(nproc) cores ($(uname -srm)). Warm cache; median of $runs interleaved runs."
for tree in "$small" "$large"; do
    entries=$(($(find "$tree" -printf x | wc -c) - 1))
    log "timing $tree ($entries entries)"
    q=$(printf '%q' "$tree")
    declare -A cmd=()
    names=("counter -j 1" "counter")
    cmd["counter -j 1"]="$(printf '%q' "$counter") -j 1 $q"
    cmd["counter"]="$(printf '%q' "$counter") $q"
    if [[ -n $before ]]; then
        names+=("before -j 1" "before")
        cmd["before -j 1"]="$(printf '%q' "$before") -j 1 $q"
        cmd["before"]="$(printf '%q' "$before") $q"
    fi
    if command -v gdu >/dev/null; then
        names+=("gdu -n -p")
        cmd["gdu -n -p"]="gdu -n -p $q"
    fi
    if command -v fdfind >/dev/null; then
        names+=("fdfind -S")
        cmd["fdfind -S"]="fdfind -H -I -t f -S -100g . $q"
    fi
    time_all "${names[@]}"

    zero=$(peak "$counter" "$work/empty")
    rss=$(peak "$counter" "$tree")
    echo
    echo "#### \`$tree\`: $entries entries"
    echo
    echo "| Command | Time [s] |"
    echo "|---|---:|"
    # shellcheck disable=SC2016 # the backquotes are Markdown
    for name in "${names[@]}"; do printf '| `%s` | %.3f |\n' "$name" "${median[$name]}"; done
    echo
    echo "| Measure | Value |"
    echo "|---|---:|"
    echo "| peak RSS of the counter | $(awk -v r="$rss" 'BEGIN { printf "%.1f MiB", r / 1024 }') |"
    echo "| bytes per entry, less the counter's $(awk -v z="$zero" 'BEGIN { printf "%.1f MiB", z / 1024 }') on an empty folder | $(per_entry "$rss" "$zero" "$entries") |"
    if [[ -n $before ]]; then
        zb=$(peak "$before" "$work/empty")
        rb=$(peak "$before" "$tree")
        echo "| bytes per entry of the earlier counter, the same way | $(per_entry "$rb" "$zb" "$entries") |"
        echo "| earlier ÷ counter, one thread | $(ratio "${median["before -j 1"]}" "${median["counter -j 1"]}") |"
        echo "| earlier ÷ counter, default threads | $(ratio "${median[before]}" "${median[counter]}") |"
        same=same
        for o in "" "--csv" "--entries"; do
            # shellcheck disable=SC2086 # the option is meant to be split (or to vanish)
            cmp -s <("$before" $o "$tree" 2>/dev/null) <("$counter" $o "$tree" 2>/dev/null) ||
                { same="DIFFER (${o:-list})"; status=1; }
        done
        echo "| outputs of the earlier counter and the counter (list, --csv, --entries) | $same |"
    fi
    if [[ -n $window ]]; then
        wr=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} peak "$window" --count "$tree")
        echo "| the window's peak RSS over the counter's (\`window_bench --count\`) | $(awk -v w="$wr" -v r="$rss" 'BEGIN { printf "%.1f MiB", (w - r) / 1024 }') |"
    fi
    [[ -n ${median["gdu -n -p"]:-} ]] &&
        echo "| gdu ÷ counter (default threads) | $(ratio "${median["gdu -n -p"]}" "${median[counter]}") |"
    [[ -n ${median["fdfind -S"]:-} ]] &&
        echo "| fdfind -S ÷ counter (default threads) | $(ratio "${median["fdfind -S"]}" "${median[counter]}") |"
    unset cmd
done
echo
command -v gdu >/dev/null || echo "gdu is not installed here: no ratio against it."
command -v fdfind >/dev/null || echo "fdfind is not installed here: no ratio against it."
exit $status
