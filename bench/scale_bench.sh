#!/usr/bin/env bash
# Scale benchmark: the counter's peak memory for each output and its time against gdu and fd,
# --entries' time (to nothing and to a file) beside the earlier build's, and the window's
# launch to result against the counter's time, on three generated trees (about
# 320,000, 2,000,000 and 5,000,000 entries), all from one run, beside an earlier build's.
#
# Usage: bench/scale_bench.sh
#   QUENLARK_COUNT         the counter (default <repo>/build-release/src/cli/quenlark-count,
#                          else <repo>/build/src/cli/quenlark-count)
#   QUENLARK_WINDOW_BENCH  window_bench, for the window's launch to result (default
#                          <repo>/build-release/bench/window_bench when it exists)
#   QUENLARK_BEFORE        the build folder of an earlier version (its src/cli/quenlark-count
#                          and bench/window_bench), measured in the same runs, with a check that
#                          its outputs (list, --csv, --stats, --entries) are the same bytes
#   RUNS                   timed rounds (default 5): each round runs every command once, in
#                          turn; the median of the rounds is reported, with the least and most
#   TREES                  where the trees are built and kept between runs (default
#                          /var/tmp/quenlark-bench: t320k, t2m, t5m; about 90 MB of disk and
#                          6 minutes to build the first time)
#   SIZES                  which trees (default "t320k t2m t5m")
#
# Warm cache: every command runs once untimed first. On a machine shared with other work the
# runs of all commands interleave, so that the load weighs on them alike, and the median of each
# is reported beside its spread (the load average is printed with every tree); run as root, the
# timed commands run at nice -5, ahead of the other work. Progress goes to stderr, the report
# (Markdown) to stdout. Exits 1 when the earlier build's outputs differ.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
counter=${QUENLARK_COUNT:-$repo/build-release/src/cli/quenlark-count}
[[ -x $counter ]] || counter=$repo/build/src/cli/quenlark-count
window=${QUENLARK_WINDOW_BENCH:-$repo/build-release/bench/window_bench}
[[ -x $window ]] || window=
before_dir=${QUENLARK_BEFORE:-}
before=
before_window=
if [[ -n $before_dir ]]; then
    before=$before_dir/src/cli/quenlark-count
    [[ -x $before_dir/bench/window_bench ]] && before_window=$before_dir/bench/window_bench
fi
runs=${RUNS:-5}
trees=${TREES:-/var/tmp/quenlark-bench}
sizes=${SIZES:-t320k t2m t5m}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

log() { printf '%s\n' "$*" >&2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"

# The trees, in the default tree's proportions (each seed chosen so that no file is named as
# one of its folder's subfolders).
mkdir -p "$trees"
for size in $sizes; do
    case $size in
        t320k) python3 "$here/make_tree.py" "$trees/$size" --seed 1 >&2 ;;
        t2m) python3 "$here/make_tree.py" "$trees/$size" --seed 2 --files 1875000 --folders 125000 >&2 ;;
        t5m) python3 "$here/make_tree.py" "$trees/$size" --seed 3 --files 4687500 --folders 312500 >&2 ;;
        *) log "unknown tree $size" && exit 2 ;;
    esac
done

# Peak resident set of one run in KiB, the least of three.
peak() {
    for _ in 1 2 3; do
        /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
        tail -n 1 "$work/rss"
    done | sort -n | head -n 1
}

# Root may put the timed commands ahead of the machine's other work.
ahead=()
[[ $(id -u) == 0 ]] && ahead=(nice -n -5)

# The median seconds of each command (and the least and most), runs interleaved so a busy
# machine weighs on all alike.
declare -A median spread
time_all() { # time_all NAME... (commands in cmd[NAME])
    local name r t0 t1
    for name in "$@"; do sh -c "${cmd[$name]}" >/dev/null 2>&1 || true; done
    for name in "$@"; do : >"$work/t.$name"; done
    for ((r = 0; r < runs; r++)); do
        for name in "$@"; do
            t0=$(date +%s.%N)
            "${ahead[@]}" sh -c "${cmd[$name]}" >/dev/null 2>&1 || true
            t1=$(date +%s.%N)
            awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f\n", b - a }' >>"$work/t.$name"
        done
    done
    for name in "$@"; do
        median[$name]=$(sort -g "$work/t.$name" | awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
        spread[$name]=$(sort -g "$work/t.$name" | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%.3f–%.3f", a, b }')
    done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
mib() { awk -v r="$1" 'BEGIN { printf "%.1f MiB", r / 1024 }'; }
per() { awk -v r="$1" -v z="$2" -v n="$3" 'BEGIN { printf "%.1f", (r - z) * 1024 / n }'; }
# What the window may take: 1.25 times the counter, and 0.1 s for its own start.
allowed() { awk -v c="$1" 'BEGIN { printf "%.3f", 1.25 * c + 0.1 }'; }

status=0
echo "### Scale benchmark"
echo
echo "Machine: $(nproc) cores ($(uname -srm)). Warm cache; the median of $runs interleaved rounds${ahead:+, at nice -5}."
[[ -n $before ]] && echo "Earlier build: \`$before_dir\`."
for size in $sizes; do
    tree=$trees/$size
    entries=$(($(find "$tree" -printf x | wc -c) - 1))
    files=$(find "$tree" ! -type d -printf x | wc -c)
    log "timing $tree ($entries entries)"
    q=$(printf '%q' "$tree")
    declare -A cmd=()
    names=("counter")
    cmd["counter"]="$(printf '%q' "$counter") $q"
    [[ -n $before ]] && names+=("earlier counter") && cmd["earlier counter"]="$(printf '%q' "$before") $q"
    # --entries streams its records while it walks: to nothing, and to a file on the disk the
    # trees are on, where the writing may hold the walk back.
    out=$(printf '%q' "$trees/entries.out")
    names+=("counter --entries")
    cmd["counter --entries"]="$(printf '%q' "$counter") --entries $q"
    names+=("counter --entries >file")
    cmd["counter --entries >file"]="rm -f $out; $(printf '%q' "$counter") --entries $q >$out"
    if [[ -n $before ]]; then
        names+=("earlier counter --entries")
        cmd["earlier counter --entries"]="$(printf '%q' "$before") --entries $q"
        names+=("earlier counter --entries >file")
        cmd["earlier counter --entries >file"]="rm -f $out; $(printf '%q' "$before") --entries $q >$out"
    fi
    if [[ -n $window ]]; then
        names+=("window")
        cmd["window"]="$(printf '%q' "$window") --count $q"
    fi
    if [[ -n $before_window ]]; then
        names+=("earlier window")
        cmd["earlier window"]="$(printf '%q' "$before_window") --count $q"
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
    rm -f "$trees/entries.out"

    echo
    echo "#### \`$size\`: $entries entries, $files files (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    echo
    echo "| Command | Median [s] | Least–most [s] | ÷ counter |"
    echo "|---|---:|---:|---:|"
    for name in "${names[@]}"; do
        # shellcheck disable=SC2016 # the backquotes are Markdown
        printf '| `%s` | %.3f | %s | %s |\n' "$name" "${median[$name]}" "${spread[$name]}" "$(ratio "${median[$name]}" "${median[counter]}")"
    done
    if [[ -n $before ]]; then
        echo
        echo "\`--entries\`: $(printf '%.3f' "${median["counter --entries"]}") s against the earlier counter's $(printf '%.3f' "${median["earlier counter --entries"]}") s ($(ratio "${median["counter --entries"]}" "${median["earlier counter --entries"]}")); to a file $(printf '%.3f' "${median["counter --entries >file"]}") s against $(printf '%.3f' "${median["earlier counter --entries >file"]}") s ($(ratio "${median["counter --entries >file"]}" "${median["earlier counter --entries >file"]}"))."
    fi
    if [[ -n $window ]]; then
        echo
        echo "The window's launch to result: $(printf '%.3f' "${median[window]}") s; allowed: $(allowed "${median[counter]}") s (1.25 × the counter + 0.1 s)."
        [[ -n $before_window ]] &&
            echo "The earlier window's: $(printf '%.3f' "${median["earlier window"]}") s beside its counter's $(printf '%.3f' "${median["earlier counter"]}") s."
    fi

    echo
    if [[ -n $before ]]; then
        echo "| Peak RSS | counter | earlier counter | counter, bytes per entry | earlier, bytes per entry |"
        echo "|---|---:|---:|---:|---:|"
    else
        echo "| Peak RSS | counter | counter, bytes per entry |"
        echo "|---|---:|---:|"
    fi
    zero=$(peak "$counter" "$work/empty")
    [[ -n $before ]] && zb=$(peak "$before" "$work/empty")
    for o in "" "--csv" "--stats" "--entries"; do
        # shellcheck disable=SC2086 # the option is meant to be split (or to vanish)
        rss=$(peak "$counter" $o "$tree")
        # Bytes per file for --stats (the sizes it keeps), per entry for the rest.
        n=$entries
        [[ $o == --stats ]] && n=$files
        row="| ${o:-list} | $(mib "$rss")"
        if [[ -n $before ]]; then
            # shellcheck disable=SC2086
            rb=$(peak "$before" $o "$tree")
            row+=" | $(mib "$rb") | $(per "$rss" "$zero" "$n") | $(per "$rb" "$zb" "$n") |"
        else
            row+=" | $(per "$rss" "$zero" "$n") |"
        fi
        echo "$row"
    done
    echo
    echo "Bytes per entry (per file for \`--stats\`) are less the counter's $(mib "$zero") on an empty folder."
    if [[ -n $window ]]; then
        wr=$(peak "$window" --count "$tree")
        line="The window's peak RSS (\`window_bench --count\`): $(mib "$wr"), $(per "$wr" "$zero" "$entries") B per entry"
        if [[ -n $before_window ]]; then
            wb=$(peak "$before_window" --count "$tree")
            line+="; the earlier window's: $(mib "$wb"), $(per "$wb" "$zb" "$entries") B per entry"
        fi
        echo "$line."
    fi
    if [[ -n $before ]]; then
        same=same
        for o in "" "--csv" "--stats" "--entries"; do
            # shellcheck disable=SC2086 # the option is meant to be split (or to vanish)
            cmp -s <("$before" $o "$tree" 2>/dev/null) <("$counter" $o "$tree" 2>/dev/null) ||
                { same="DIFFER (${o:-list})"; status=1; }
        done
        echo "Outputs of the earlier counter and the counter (list, --csv, --stats, --entries): $same."
    fi
    unset cmd
done

# Two pinned processors: the default thread count and -j 2 should take the same time.
first=${sizes%% *}
if command -v taskset >/dev/null && [[ $(nproc) -ge 2 ]]; then
    q=$(printf '%q' "$trees/$first")
    declare -A cmd=()
    cmd["taskset -c 0,1 counter"]="taskset -c 0,1 $(printf '%q' "$counter") $q"
    cmd["taskset -c 0,1 counter -j 2"]="taskset -c 0,1 $(printf '%q' "$counter") -j 2 $q"
    time_all "taskset -c 0,1 counter" "taskset -c 0,1 counter -j 2"
    echo
    echo "On two pinned processors (\`$first\`): the default ($(taskset -c 0,1 "$counter" --help | sed -n 's/.*(default: \([0-9]*\) here).*/\1/p') threads) $(printf '%.3f' "${median["taskset -c 0,1 counter"]}") s, \`-j 2\` $(printf '%.3f' "${median["taskset -c 0,1 counter -j 2"]}") s."
fi
echo
command -v gdu >/dev/null || echo "gdu is not installed here: no ratio against it."
command -v fdfind >/dev/null || echo "fdfind is not installed here: no ratio against it."
exit $status
