#!/usr/bin/env bash
# Remakes the README's pictures in docs/ from the real windows on an X server (Xvfb).
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build; it must hold the tests)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$here/build}
cmake --build "$build" --target test_app >/dev/null
made=$(mktemp)
trap 'rm -f "$made"' EXIT
# Each translated language's pictures in a process of a session in that language, as fontconfig
# picks the desktop's face by the session's language (a Japanese one would pick a Japanese face
# for Latin too). The languages are the program's table's, as its screenshot tests name them.
shots() {  # screen, LANG, gtest filter
    xvfb-run -a -s "-screen 0 $1x24" env LANG="$2" QT_QPA_PLATFORM=xcb QUENLARK_SHOTS="$here/docs" \
        "$build/tests/test_app" --gtest_filter="$3" >/dev/null
}
languages=$(QT_QPA_PLATFORM=offscreen "$build/tests/test_app" --gtest_list_tests \
    --gtest_filter='Languages/TranslatedScreenshot.WindowAndSettings/*' 2>/dev/null |
    sed -n 's|^  WindowAndSettings/\([^ ]*\).*|\1|p')
shots 1024x768 ja_JP.UTF-8 \
    'ScreenshotTest.*:Languages/RealTreeScreenshot.*/ja:DarkPalette.TheTint*-*English*'
for code in $languages; do
    shots 1024x768 "$code.UTF-8" "Languages/*Screenshot.*/$code"
done
# The statistics window once more at twice the scale, on a screen large enough for it.
xvfb-run -a -s "-screen 0 2560x2048x24" env LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
    QUENLARK_SHOTS="$here/docs" "$build/tests/test_app" --gtest_filter='ScreenshotTest.StatisticsWindow' >/dev/null
# The windows on /usr/share once more on a screen of 800×600, the main window filling it.
shots 800x600 ja_JP.UTF-8 'Languages/RealTreeScreenshot.*/ja'
for code in $languages; do
    shots 800x600 "$code.UTF-8" "Languages/RealTreeScreenshot.*/$code"
done
# Smaller files for the same pixels, where optipng is installed (apt-get install optipng); the
# pictures other scripts make (windows-ja.png) are left as they are.
if command -v optipng >/dev/null; then
    find "$here/docs" -name '*.png' -newer "$made" -exec optipng -quiet -o2 {} +
fi
ls "$here/docs"/*.png
