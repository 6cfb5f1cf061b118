#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --test
# Every C++ source as .clang-format formats it, before anything is built.
scripts/format-check.sh

build=${QUENLARK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLARK_WERROR=ON
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The tests that need no window again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of their own: any report ends its test with a failure. Only those test programs
# (and the counter they run) are built, which keeps the extra time small. A report exits with
# 86, so that one in a counter a test runs is not taken for the counter's own 1 or 2.
sanitized=${build}-sanitize
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLARK_WERROR=ON \
    -DQUENLARK_SANITIZE=ON
cmake --build "$sanitized" --target test_platform test_engine test_document test_cli
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)" -L windowfree

# The INI reader's fuzz target, for a bounded time.
fuzz=${build}-fuzz
CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENLARK_FUZZ=ON -DQUENLARK_TESTS=OFF
cmake --build "$fuzz" --target fuzz_ini
mkdir -p "$fuzz/corpus"
"$fuzz/fuzz/fuzz_ini" -max_total_time="${QUENLARK_FUZZ_SECONDS:-30}" -max_len=4096 \
    "$fuzz/corpus" fuzz/seeds 2>&1 | tail -n 3
