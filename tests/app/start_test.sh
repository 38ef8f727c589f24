#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# start_test.sh PROGRAM: the program as a shell starts it. Where no display can
# be reached it says so in one Russian sentence naming the display, and exits
# with status 1; options on its command line change nothing.
set -euo pipefail

program=$1
support=$(cd "$(dirname "$0")/../support" && pwd)
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# An X display number nobody serves.
free=4242
while xdpyinfo -display ":$free" >/dev/null 2>&1; do free=$((free + 1)); done

without_display() {  # without_display WHAT EXPECTED-PART VARIABLE=VALUE...
    local what=$1 expected=$2 status=0 said
    shift 2
    said=$(env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
        ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} "$@" "$program" 2>&1 >/dev/null) || status=$?
    if [ "$status" -eq 1 ] && [ "$(wc -l <<<"$said")" -eq 1 ] &&
        [[ "$said" == "Не удалось открыть окно: "*"$expected"*", а программе нужен графический сеанс." ]]; then
        echo "ok: $what: $said"
    else
        printf 'FAIL: %s: status %s, said:\n%s\n' "$what" "$status" "$said" >&2
        failures=$((failures + 1))
    fi
}

without_display "DISPLAY not set" "дисплеем X11 по умолчанию (переменная DISPLAY не задана)"
without_display "an X display nobody serves" "дисплеем X11 «:$free»" DISPLAY=":$free"
without_display "a Wayland display nobody serves" "дисплеем Wayland «nowhere-0»" \
    WAYLAND_DISPLAY=nowhere-0 QT_QPA_PLATFORM=wayland
without_display "Wayland with WAYLAND_DISPLAY unset: Qt's default" "дисплеем Wayland «wayland-0»" \
    QT_QPA_PLATFORM=wayland
without_display "Wayland, then X, both unreachable" \
    "дисплеями Wayland «nowhere-0» и X11 «:$free»" WAYLAND_DISPLAY=nowhere-0 DISPLAY=":$free"

echo "==> options on the command line change nothing"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$support/window_shows.sh" arithmetic-progression \
    "$program" -qwindowtitle Чужой -qwindowgeometry 10x10+5+5 -reverse -style windows ||
    failures=$((failures + 1))

[ "$failures" -eq 0 ]
