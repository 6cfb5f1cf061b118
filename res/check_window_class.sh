#!/usr/bin/env bash
# Starts the real window on the X server of DISPLAY and fails unless the launcher entry's
# StartupWMClass names its window class: that is how X11 desktops tie a running window to its
# entry (its icon, its name in the task bar) when the entry's file is not named after the
# program.
# Usage: check_window_class.sh <desktop entry> <quenlark>
set -uo pipefail
entry=$1 program=$2
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [[ -z $wmclass ]]; then
    echo "FAIL: $entry has no StartupWMClass" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
QUENLARK_INI=$scratch/Quenlark.ini QT_QPA_PLATFORM=xcb "$program" &
pid=$!
# The window's WM_CLASS, instance and class, exactly as the X server holds them (xdotool's own
# search ignores case).
wm_class() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
class Hint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_char_p), ("res_class", ctypes.c_char_p)]
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Hint)]
display = x.XOpenDisplay(None)
hint = Hint()
if display and x.XGetClassHint(display, int(sys.argv[1]), ctypes.byref(hint)):
    print(hint.res_name.decode(), hint.res_class.decode())
PY
}
# The search ignores case, so once it finds windows their exact classes are the answer.
found=""
seen=""
for _ in $(seq 1 150); do
    windows=$(xdotool search --onlyvisible --class "^${wmclass}\$" 2>/dev/null)
    for window in $windows; do
        got=$(wm_class "$window")
        [[ $seen == *"[$got]"* ]] || seen+=" [$got]"
        [[ $got == "$wmclass $wmclass" ]] && found=$window
    done
    [[ -n $windows ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
if [[ -z $found ]]; then
    echo "FAIL: no window of instance and class '$wmclass'; WM_CLASS seen:${seen:- none}" >&2
    exit 1
fi
if ((status != 0)); then
    echo "FAIL: the window ended with status $status" >&2
    exit 1
fi
echo "the window's class is $wmclass, as the launcher entry says"
