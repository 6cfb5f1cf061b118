#!/usr/bin/env bash
# Builds the programs (Release) and opens the window on the given paths. Without a display it
# says so and counts the paths with the headless counter instead (default: the current folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUENLARK_TESTS=OFF >/dev/null
cmake --build "$here/build-release" --target quenlark quenlark-count >/dev/null
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): counting with quenlark-count instead." >&2
    [[ $# -eq 0 ]] && set -- .
    exec "$here/build-release/src/cli/quenlark-count" "$@"
fi
exec "$here/build-release/src/app/quenlark" "$@"
