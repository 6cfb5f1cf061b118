#!/usr/bin/env bash
# Scan benchmark: quenlark-count against the usual tools over one generated tree, warm cache.
#
# Usage: bench/scan_bench.sh [TREE]
#   TREE                 tree to count (default /tmp/quenlark-bench-tree; built by make_tree.py)
#   QUENLARK_COUNT       the counter (default <repo>/build/src/cli/quenlark-count)
#   QUENLARK_BENCH_SEED  seed of the tree (default 1)
#   QUENLARK_BENCH_TREE_ARGS  more options for make_tree.py, e.g. "--files 5000 --folders 300"
#   RUNS                 timed runs per command (default: hyperfine's choice; 5 without hyperfine)
#   BENCH_TIMER=loop     time with the date loop even when hyperfine is installed
#
# Progress goes to stderr; the report goes to stdout in Markdown. Exits 1 when the counts of
# find|awk and quenlark-count differ.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
tree=${1:-/tmp/quenlark-bench-tree}
seed=${QUENLARK_BENCH_SEED:-1}
counter=${QUENLARK_COUNT:-$repo/build/src/cli/quenlark-count}

log() { printf '%s\n' "$*" >&2; }

# shellcheck disable=SC2086 # the extra options are meant to be split
python3 "$here/make_tree.py" "$tree" --seed "$seed" ${QUENLARK_BENCH_TREE_ARGS:-} >&2
tree=$(cd "$tree" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
empty="$work/empty"
mkdir "$empty"

have_counter=0
if [[ -x $counter ]] && "$counter" "$empty" >/dev/null 2>&1; then
    have_counter=1
else
    log "note: no working counter at $counter (set QUENLARK_COUNT); timing the other tools only"
fi

# Per-extension count and size of every non-folder entry, keyed as quenlark keys them: the text
# after the last dot of the name, ASCII letters lower-cased; a name ending in a dot has the empty
# extension; a name without a dot has none. Byte-exact under LC_ALL=C. The last line gives the
# totals as quenlark-count prints them (kinds, files, size in the automatic unit).
cat >"$work/ext.awk" <<'AWK'
function sep(t,    n, p) {
    p = index(t, ".")
    for (n = (p ? p - 1 : length(t)) - 3; n > 0; n -= 3) t = substr(t, 1, n) "," substr(t, n + 1)
    return t
}
function auto_size(s,    d, u, q, t) {
    if (s >= 1073741824) { d = 1073741824; u = "GB" }
    else if (s >= 1048576) { d = 1048576; u = "MB" }
    else if (s >= 1024) { d = 1024; u = "KB" }
    else return sep(sprintf("%.0f", s)) "B"
    q = int(s * 100 / d)   # hundredths of the unit, cut; exact below 2^53 bytes
    if (q < 10) t = "0.0" q
    else if (q < 100) t = "0." q
    else if (q < 1000) t = int(q / 100) "." sprintf("%02d", q % 100)
    else if (q < 10000) t = int(q / 100) "." int(q / 10) % 10
    else t = sprintf("%d", int(q / 100))
    return sep(t) u
}
{
    sp = index($0, " ")
    size = substr($0, 1, sp - 1) + 0
    name = substr($0, sp + 1)
    if (match(name, /\.[^.]*$/)) key = tolower(substr(name, RSTART + 1))
    else key = "<なし>"
    count[key]++
    bytes[key] += size
    files++
    total += size
}
END {
    for (key in count) { printf "%s\t%d\t%.0f\n", key, count[key], bytes[key]; kinds++ }
    printf "%d種類\t%sファイル\t%s\n", kinds, sep(sprintf("%d", files)), auto_size(total)
}
AWK

q_tree=$(printf '%q' "$tree")
q_counter=$(printf '%q' "$counter")
find_awk="find $q_tree ! -type d -printf '%s %f\\n' | LC_ALL=C awk -f $(printf '%q' "$work/ext.awk")"

names=() commands=()
add() { names+=("$1"); commands+=("$2"); }
if ((have_counter)); then
    add "quenlark-count -j 1" "$q_counter -j 1 $q_tree"
    add "quenlark-count" "$q_counter $q_tree"
fi
add "find | awk" "$find_awk"
add "du -s" "du -s $q_tree"
command -v gdu >/dev/null && add "gdu -n -p" "gdu -n -p $q_tree"
command -v fdfind >/dev/null && add "fdfind -H -I -t f -S -100g" "fdfind -H -I -t f -S -100g . $q_tree"

# Results: name -> mean, stddev, runs.
declare -A mean sd nruns user sys
if [[ ${BENCH_TIMER:-} != loop ]] && command -v hyperfine >/dev/null; then
    method="hyperfine, 1 warm-up run, mean"
    args=(--warmup 1 --style basic --export-json "$work/times.json")
    [[ -n ${RUNS:-} ]] && args+=(--runs "$RUNS")
    for i in "${!names[@]}"; do args+=(-n "${names[$i]}" "${commands[$i]}"); done
    hyperfine "${args[@]}" >&2
    # One tab-separated line per command: name, mean, stddev, runs, user, system.
    while IFS=$'\t' read -r name m s n u y; do
        mean[$name]=$m sd[$name]=$s nruns[$name]=$n user[$name]=$u sys[$name]=$y
    done < <(python3 -c '
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("\t".join(str(v) for v in (r["command"], r["mean"], r["stddev"] or 0, len(r["times"]), r["user"], r["system"])))
' "$work/times.json")
else
    runs=${RUNS:-5}
    method="median of $runs runs after 1 untimed run (date +%s.%N)"
    for i in "${!names[@]}"; do
        name=${names[$i]}
        log "timing $name"
        sh -c "${commands[$i]}" >/dev/null 2>&1
        samples=()
        for ((r = 0; r < runs; r++)); do
            t0=$(date +%s.%N)
            sh -c "${commands[$i]}" >/dev/null 2>&1
            t1=$(date +%s.%N)
            samples+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')")
        done
        mean[$name]=$(printf '%s\n' "${samples[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
        sd[$name]=$(printf '%s\n' "${samples[@]}" | awk '{ s += $1; q += $1 * $1 } END { m = s / NR; v = q / NR - m * m; printf "%.6f", (v > 0 ? sqrt(v) : 0) }')
        nruns[$name]=$runs user[$name]=– sys[$name]=–
    done
fi

# Peak resident set of one run, in KiB.
peak_rss() {
    if /usr/bin/time -f %M -o "$work/rss" true 2>/dev/null; then
        /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
        tail -n 1 "$work/rss"
    else
        python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@"
    fi
}
# Median of three runs, since the peak of a threaded scan varies a little.
median_rss() {
    for _ in 1 2 3; do peak_rss "$@"; done | sort -n | sed -n 2p
}

entries=$(($(find "$tree" -printf x | wc -c) - 1))
files=$(find "$tree" ! -type d -printf x | wc -c)
folders=$((entries - files))

# Agreement of the per-extension groups (the folder group aside) and the totals.
agreement="not checked (no counter)"
if ((have_counter)); then
    LC_ALL=C find "$tree" ! -type d -printf '%s %f\n' | LC_ALL=C awk -f "$work/ext.awk" | LC_ALL=C sort >"$work/peer.tsv"
    "$counter" -u 1 "$tree" >"$work/quenlark.out"
    # Group lines: keep the digits of count and size (-u 1 gives bytes); the totals line, the
    # last, is compared as printed. The folder group has no counterpart in the peer.
    LC_ALL=C awk -F '\t' '
        NR > 1 && prev !~ /^<フォルダ>\t/ {
            n = split(prev, f, "\t"); gsub(/[^0-9]/, "", f[2]); gsub(/[^0-9]/, "", f[3])
            print f[1] "\t" f[2] "\t" f[3]
        }
        { prev = $0 }
        END { if (NR) print prev }
    ' "$work/quenlark.out" | LC_ALL=C sort >"$work/quenlark.tsv"
    if cmp -s "$work/peer.tsv" "$work/quenlark.tsv"; then
        agreement="agree"
    else
        agreement="DIFFER"
        log "find|awk and quenlark-count differ (< find|awk, > quenlark-count):"
        diff "$work/peer.tsv" "$work/quenlark.tsv" | head -n 20 | cat -v >&2 || true
    fi
fi

ratio() { # ratio NUMERATOR DENOMINATOR: "N.NN×", or "–" when a side is missing
    local a=${mean[$1]:-} b=${mean[$2]:-}
    if [[ -n $a && -n $b ]]; then awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f×", a / b }'; else printf '–'; fi
}
num() { if [[ $1 == – ]]; then printf '–'; else printf '%.3f' "$1"; fi; }
md() { printf '%s' "$1" | sed 's/|/\\|/g'; }

echo "### Scan benchmark"
echo
echo "Tree: \`$tree\` (seed $seed): $files files and $folders folders, $entries entries." \
     "Machine: $(nproc) cores ($(uname -srm)). Warm cache; $method."
echo
echo "| Command | Time [s] | ± σ [s] | User [s] | System [s] | Runs |"
echo "|---|---:|---:|---:|---:|---:|"
for name in "${names[@]}"; do
    # shellcheck disable=SC2016 # the backquotes are Markdown
    printf '| `%s` | %.3f | %.3f | %s | %s | %s |\n' "$(md "$name")" "${mean[$name]}" "${sd[$name]}" \
        "$(num "${user[$name]}")" "$(num "${sys[$name]}")" "${nruns[$name]}"
done
echo
echo "| Ratio | Value |"
echo "|---|---:|"
echo "| find \\| awk ÷ quenlark-count -j 1 | $(ratio "find | awk" "quenlark-count -j 1") |"
echo "| find \\| awk ÷ quenlark-count (default threads) | $(ratio "find | awk" "quenlark-count") |"
echo "| gdu ÷ quenlark-count (default threads) | $(ratio "gdu -n -p" "quenlark-count") |"
echo "| fdfind ÷ quenlark-count (default threads) | $(ratio "fdfind -H -I -t f -S -100g" "quenlark-count") |"
echo
if ((have_counter)); then
    rss=$(median_rss "$counter" "$tree")
    rss0=$(median_rss "$counter" "$empty")
    echo "| Peak memory of quenlark-count (default threads) | Value |"
    echo "|---|---:|"
    awk -v r="$rss" -v z="$rss0" -v n="$entries" 'BEGIN {
        printf "| peak RSS | %.1f MiB |\n", r / 1024
        printf "| per entry | %.0f B |\n", r * 1024 / n
        printf "| peak RSS on an empty folder (fixed cost) | %.1f MiB |\n", z / 1024
        printf "| per entry, less the fixed cost | %.0f B |\n", (r - z) * 1024 / n
    }'
    echo
fi
echo "Per-extension counts and sizes, find | awk against quenlark-count: **$agreement**"

[[ $agreement != DIFFER ]]
