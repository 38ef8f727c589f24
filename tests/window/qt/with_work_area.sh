#!/bin/sh
# SPDX-License-Identifier: MIT
# with_work_area.sh X Y WIDTH HEIGHT COMMAND...
# Runs the command on an X server whose root window says, as a desktop's
# window manager does beside a panel, that windows have only that part of the
# screen (_NET_WORKAREA).
set -eu
area="$1, $2, $3, $4"
shift 4
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
exec "$@"
