#!/usr/bin/env bash
# Times quenlark-count with and without --stats on one folder of 1,000,000 files of one
# extension (sizes from 0 bytes to 8 GiB, sparse), alone and with a folder of 100,000 files of
# 100,000 extensions beside it; prints the median of RUNS runs of each and what --stats adds.
# Usage: bench/stats_count_bench.sh [ROOT]   (default /tmp/quenlark-stats-bench)
set -euo pipefail
root=${1:-/tmp/quenlark-stats-bench}
counter=${QUENLARK_COUNT:-build-release/src/cli/quenlark-count}
runs=${RUNS:-7}

if [[ ! -e "$root/.made" ]]; then
    echo "making $root (about 20 s)" >&2
    python3 - "$root" <<'PY'
import os, random, sys
root = sys.argv[1]
one, many = os.path.join(root, "one"), os.path.join(root, "many")
os.makedirs(one, exist_ok=True)
os.makedirs(many, exist_ok=True)
rnd = random.Random(20261220)
for i in range(1000000):
    bits = rnd.randrange(34)
    size = 0 if bits == 0 else rnd.getrandbits(bits)
    fd = os.open(f"{one}/f{i:07d}.log", os.O_WRONLY | os.O_CREAT, 0o644)
    if size:
        os.ftruncate(fd, size)
    os.close(fd)
for i in range(100000):
    fd = os.open(f"{many}/g.e{i:06d}", os.O_WRONLY | os.O_CREAT, 0o644)
    if i % 7:
        os.ftruncate(fd, i * 13)
    os.close(fd)
open(os.path.join(root, ".made"), "w").close()
PY
fi

# The wall time in seconds of running "$@", output discarded.
seconds() {
    local a b
    a=$(date +%s.%N)
    "$@" >/dev/null
    b=$(date +%s.%N)
    echo "$b - $a" | bc
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| paths | count (s) | --stats (s) | added |"
echo "|---|---|---|---|"
for paths in "$root/one" "$root/one $root/many"; do
    # shellcheck disable=SC2086 # the paths are split on purpose
    "$counter" $paths >/dev/null  # warm the cache
    # The two take turns, so that a change in the machine's load falls on both alike.
    plain=() stats=()
    for ((r = 0; r < runs; ++r)); do
        # shellcheck disable=SC2086
        plain+=("$(seconds "$counter" $paths)")
        # shellcheck disable=SC2086
        stats+=("$(seconds "$counter" --stats $paths)")
    done
    p=$(printf '%s\n' "${plain[@]}" | median)
    s=$(printf '%s\n' "${stats[@]}" | median)
    added=$(echo "scale=1; ($s - $p) * 100 / $p" | bc)
    printf '| %s | %.3f | %.3f | %s %% |\n' "${paths//$root\//}" "$p" "$s" "$added"
done
