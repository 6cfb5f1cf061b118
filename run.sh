#!/usr/bin/env bash
# Builds the program (Release) and runs it on the given paths (default: the current folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUENLARK_TESTS=OFF >/dev/null
cmake --build "$here/build-release" --target quenlark-count >/dev/null
[[ $# -eq 0 ]] && set -- .
exec "$here/build-release/src/cli/quenlark-count" "$@"
