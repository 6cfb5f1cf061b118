#!/usr/bin/env bash
# Installs the Debian package as a user would (apt, as root), runs both programs from it as
# root, purges it and checks that nothing it or its programs made is left below /usr, /etc or
# /var. Root's own settings, in root's home, are root's to keep, as any user's are; so that
# the machine's root keeps none from a test, root's home is a scratch folder here.
# Skips (exit 77) when not run as root or when quenlark is already installed on this machine.
# Usage: check_install.sh <folder of the package> <version> <scratch folder>
set -uo pipefail
deb=$1/quenlark_$2_$(dpkg --print-architecture).deb scratch=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [[ $(id -u) != 0 ]]; then
    echo "skipped: installing the package needs root (run the tests as root to check it)"
    exit 77
fi
if [[ ! -f $deb ]]; then
    echo "FAIL: no package at $deb (the debian_package test makes it)" >&2
    exit 1
fi

# Two test runs at once (two build folders) must not install and purge over each other.
exec 9>/run/lock/quenlark-package-install.lock
flock -w 900 9 || {
    echo "FAIL: another installation test holds the lock" >&2
    exit 1
}
status=$(dpkg-query -W -f '${db:Status-Status}' quenlark 2>/dev/null)
if [[ -n $status && $status != not-installed ]]; then
    echo "skipped: quenlark is already installed here ($status); the test would remove it"
    exit 77
fi

rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/tree/sub"
printf 'abc' >"$scratch/tree/sub/a.txt"
printf 'defgh' >"$scratch/tree/b.txt"

# Every path below the three folders but the package tools' own records and the caches and
# logs every installation changes; each line a path.
snapshot() {
    find /usr /etc /var -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache \
        -o -path /var/log -o -path /var/tmp -o -path /var/backups -o -path /var/mail \
        -o -name __pycache__ \) -prune -o -print 2>/dev/null | LC_ALL=C sort
}
snapshot >"$scratch/before.list"

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -q "$@" \
        >>"$scratch/apt.log" 2>&1
}
# A run cut short (a timeout, an interrupt) still takes the package and its window's settings
# away, so the next run finds the machine as it was, not a package it would refuse to touch.
cleanup() {
    if [[ -n ${window:-} ]] && kill -TERM "$window" 2>/dev/null; then
        wait "$window"
    fi
    if [[ $(dpkg-query -W -f '${db:Status-Status}' quenlark 2>/dev/null) == installed ]]; then
        apt_get purge quenlark
    fi
    if ! grep -qx /usr/bin/Quenlark.ini "$scratch/before.list"; then
        rm -f /usr/bin/Quenlark.ini
    fi
}
trap cleanup EXIT
trap "exit 1" TERM INT HUP
if ! apt_get install --no-install-recommends "$(realpath "$deb")"; then
    cat "$scratch/apt.log" >&2
    fail "apt-get install of the package failed"
    exit 1
fi
dpkg-query -L quenlark >"$scratch/owned.list"

# Both programs as root, with root's home in the scratch folder and no settings file named.
as_root() {
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$scratch/home" LANG=C.UTF-8 "$@"
}
counted=$(cd / && as_root /usr/bin/quenlark-count -u 1 "$scratch/tree") ||
    fail "the installed counter failed: $counted"
[[ $counted == *$'txt\t2\t8B'* ]] || fail "the installed counter printed: $counted"
for option in --version --help; do
    as_root /usr/bin/quenlark "$option" >"$scratch/info.txt" 2>&1 ||
        fail "quenlark $option without a display failed: $(cat "$scratch/info.txt")"
done
# The window on Qt's offscreen platform, counting the tree, until it is told to end as a
# session's end tells it; it writes its settings then.
# Started from /usr/bin, the folder beside the executable, which root may write.
env -i -C /usr/bin PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$scratch/home" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen /usr/bin/quenlark "$scratch/tree" >"$scratch/window.log" 2>&1 &
window=$!
# It takes the signal once its window is up: wait until it catches SIGTERM (bit 15 of SigCgt).
for ((i = 0; i < 300; i++)); do
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$window/status" 2>/dev/null)
    [[ -n $caught ]] && (((16#$caught >> 14) & 1)) && break
    sleep 0.1
done
# Then a moment for the count of the tree, which the window finishes before it ends.
sleep 1
kill -TERM "$window" 2>/dev/null
wait "$window"
window_status=$?
[[ $window_status == 0 ]] || fail "the installed window ended with $window_status: $(cat "$scratch/window.log")"
# Root's settings belong in root's configuration folder, which is root's and stays.
[[ -f $scratch/home/.config/quenlark/Quenlark.ini ]] ||
    fail "root's settings are not in root's configuration folder"
[[ ! -e /usr/bin/Quenlark.ini ]] || fail "the window run as root wrote /usr/bin/Quenlark.ini"

apt_get purge quenlark || fail "apt-get purge failed: $(tail -n 20 "$scratch/apt.log")"
status=$(dpkg-query -W -f '${db:Status-Status}' quenlark 2>/dev/null)
[[ -z $status || $status == not-installed ]] || fail "quenlark is still known to dpkg: $status"

# What is new: no file the package held, nothing its programs wrote. Paths other packages
# brought meanwhile (another installation on this machine) are theirs; the caches the desktop's
# tools keep for every menu entry and icon are theirs too.
snapshot >"$scratch/after.list"
left=()
while read -r path; do
    case $path in
        /usr/share/applications/mimeinfo.cache | /usr/share/icons/*/icon-theme.cache) continue ;;
    esac
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
done < <(LC_ALL=C comm -13 "$scratch/before.list" "$scratch/after.list")
for path in "${left[@]}"; do
    fail "left behind after purge: $path"
    # Only what is named after the program is ours to remove; anything else is named above.
    [[ ${path,,} == *quenlark* ]] && rm -rf -- "$path"
done
while read -r path; do
    [[ -e $path && ! -d $path ]] && fail "the package's $path is still there"
done <"$scratch/owned.list"

((failures == 0)) || exit 1
echo "the package installs, runs as root and purges without a trace of its own"

