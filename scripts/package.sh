#!/usr/bin/env bash
# Makes the Debian package from a Release build: installs what is missing, builds in
# build-release/ and prints the path of build-release/quenlark_<version>_<architecture>.deb.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUENLARK_TESTS=OFF >/dev/null
cmake --build "$here/build-release" --target package >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$here/build-release/CMakeCache.txt")
deb="$here/build-release/quenlark_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"
