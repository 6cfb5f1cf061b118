#!/usr/bin/env bash
# Installs what building (and with --test, testing) needs on Debian or Ubuntu, or, when not
# run as root, prints the exact command and stops.
# Usage: scripts/deps.sh [--test]
set -euo pipefail

# shellcheck source=scripts/packages.sh
source "$(dirname "$0")/packages.sh"

# The window needs the X platform plugin, Qt's Wayland plugin for Wayland sessions, a font with
# Japanese glyphs (IPA P Gothic) and one with Simplified Chinese glyphs (Noto Sans CJK SC), Qt's
# own dialogs in Japanese and Chinese and Qt's SVG writer (the statistics window's pictures). Qt's translation tools
# (lupdate, lrelease) compile the English interface. Making the Debian package needs dpkg-dev
# (dpkg-shlibdeps works out its library dependencies).
ensure cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev qt6-qpa-plugins qt6-wayland \
    fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n qt6-l10n-tools qt6-tools-dev qt6-svg-dev dpkg-dev
[[ "${1:-}" == "--test" ]] || exit 0

ensure libgtest-dev libgmock-dev libbenchmark-dev clang clang-format
# The smoke tests run the window on a real X server and press keys through it; the printing
# tests read their PDF pages back as text.
ensure xvfb xauth xdotool poppler-utils desktop-file-utils python3
# The details window's file manager test answers on a session bus of its own (dbus-daemon).
ensure dbus-daemon
# The writer's tests give files ACLs and extended attributes (setfacl, setfattr).
ensure acl attr
# The counter's tests run it under locales whose character set is not UTF-8, made from the
# locales package's sources where the system has not made them yet; without them, those
# tests skip.
ensure locales
for made in en_US:ISO-8859-1:en_US.ISO-8859-1 ja_JP:EUC-JP:ja_JP.eucJP; do
    IFS=: read -r source charmap name <<<"$made"
    [[ "$(LC_ALL=$name locale charmap 2>/dev/null)" == "$charmap" ]] && continue
    if [[ $(id -u) -ne 0 ]]; then
        echo "The locale $name is missing. Make it with:" >&2
        echo "  sudo localedef -i $source -f $charmap $name" >&2
        continue
    fi
    echo "Making the locale $name"
    localedef -i "$source" -f "$charmap" "$name"
done
# The Wayland smoke test runs the window in weston's headless compositor.
ensure weston
# The package's checks: Debian's package checker, the AppStream validator, man to render the
# pages with warnings on, bash-completion's helpers to drive the completion, file to see that
# the packaged programs are stripped.
ensure lintian appstream man-db bash-completion file
# libFuzzer's runtime comes with the runtime package of the installed clang's version.
major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
runtime="libclang-rt-${major}-dev"
if ! installed "$runtime" && ! apt-cache show "$runtime" >/dev/null 2>&1; then
    runtime="libclang-common-${major}-dev"  # older releases ship it there
fi
ensure "$runtime"
