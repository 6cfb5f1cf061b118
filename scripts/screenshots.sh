#!/usr/bin/env bash
# Remakes the README's pictures in docs/ from the real windows on an X server (Xvfb).
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build; it must hold the tests)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$here/build}
cmake --build "$build" --target test_app >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" env LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb QUENLARK_SHOTS="$here/docs" \
    "$build/tests/test_app" --gtest_filter='ScreenshotTest.*:DarkPalette.TheTint*' >/dev/null
# The statistics window once more at twice the scale, on a screen large enough for it.
xvfb-run -a -s "-screen 0 2560x2048x24" env LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
    QUENLARK_SHOTS="$here/docs" "$build/tests/test_app" --gtest_filter='ScreenshotTest.StatisticsWindow' >/dev/null
ls "$here/docs"/*.png
