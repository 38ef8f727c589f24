#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the command of the launcher given, as a desktop would, on the X
# display of the environment, and waits (20 s at most) for its window: the
# title, the size of the layout, the WM_CLASS the launcher names, and an icon.
set -euo pipefail

desktop=$1
command=$(sed -n 's/^Exec=//p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
home=$(mktemp -d)

# A clean environment, so that nothing of the build or the test run helps it;
# Exec holds no quotes or field codes, so plain word splitting reads it.
env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" DBUS_SESSION_BUS_ADDRESS=disabled: \
    $command &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

for _ in $(seq 100); do
    xwininfo -name Form1 >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: $command exited without a window" >&2; exit 1; }
    sleep 0.2
done
info=$(xwininfo -name Form1 2>&1) || { echo "FAIL: no window named Form1 within 20 s" >&2; exit 1; }
size=$(awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}' <<<"$info")
class=$(xprop -name Form1 WM_CLASS)
icon=$(xprop -name Form1 _NET_WM_ICON | sed -n 1p)  # the rest draws the icon
echo "window: $size; $class; ${icon%%:*}"

[ "$size" = 1090x768 ] || { echo "FAIL: the window is $size, not 1090x768" >&2; exit 1; }
[[ "$class" == *"\"$wm_class\""* ]] ||
    { echo "FAIL: WM_CLASS is not the launcher's StartupWMClass $wm_class" >&2; exit 1; }
[[ "$icon" == *"Icon ("* ]] || { echo "FAIL: the window has no icon: $icon" >&2; exit 1; }
echo "ok: $command shows its window"
