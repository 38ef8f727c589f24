#!/bin/sh
# SPDX-License-Identifier: MIT
# with_window_manager.sh COMMAND...
# Runs the command on an X server where a small window manager (twm) frames
# each window with a title bar and borders, as a pupil's desktop does, so
# that a window that fits the screen must fit it frame and all.
set -eu
here=$(dirname "$0")
twm -f "$here/twmrc" >/dev/null 2>&1 &
# twm makes windows of its own as it starts; it frames windows already shown
# when it starts, and every window shown after.
tries=0
until [ "$(xwininfo -root -children | grep -c '^ *0x')" -gt 0 ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "twm did not start" >&2; exit 1; }
    sleep 0.1
done
exec "$@"
