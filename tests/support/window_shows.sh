#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# window_shows.sh WM_CLASS COMMAND [ARGUMENT...]
# Starts the program as a desktop would, on the X display of the environment,
# and waits (20 s at most) for its window: the title, the size of the layout,
# the WM_CLASS given, an icon; and what the running program has loaded: the
# face the captions are measured for, Qt's Russian texts, and no SVG plugin.
set -euo pipefail

wm_class=$1
shift
home=$(mktemp -d)

# A clean environment, so that nothing of the build or the test run helps it.
env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" DBUS_SESSION_BUS_ADDRESS=disabled: \
    QT_NO_XDG_DESKTOP_PORTAL=1 ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} "$@" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

for _ in $(seq 100); do
    xwininfo -name Form1 >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: $* exited without a window" >&2; exit 1; }
    sleep 0.2
done
info=$(xwininfo -name Form1 2>&1) || { echo "FAIL: no window named Form1 within 20 s" >&2; exit 1; }
size=$(awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}' <<<"$info")
class=$(xprop -name Form1 WM_CLASS)
icon=$(xprop -name Form1 _NET_WM_ICON | sed -n 1p)  # the rest draws the icon
echo "window: $size; $class; ${icon%%:*}"

failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}
check "the window is 1090x768 (it is $size)" test "$size" = 1090x768
check "WM_CLASS is $wm_class" bash -c '[[ "$1" == *"\"$2\""* ]]' _ "$class" "$wm_class"
check "the window has an icon" bash -c '[[ "$1" == *"Icon ("* ]]' _ "$icon"
# The files a program has mapped show what it really uses.
maps=$(cat "/proc/$pid/maps")
check "the captions are in PT Sans" grep -q '/paratype/PTS55F.ttf' <<<"$maps"
check "Qt's own texts are Russian" grep -q '/qtbase_ru.qm' <<<"$maps"
check "no SVG plugin is loaded" bash -c '! grep -q libqsvg <<<"$1"' _ "$maps"
[ "$failures" -eq 0 ]
