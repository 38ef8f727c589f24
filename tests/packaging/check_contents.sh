#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the .deb in the folder given without installing it: the launcher,
# the icon and the AppStream file name one another, the launcher's command is
# the packaged executable, and the library dependencies came from dpkg-shlibdeps.
set -euo pipefail

debs=("$1"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $1" >&2; exit 1; }
deb=${debs[0]}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}

desktops=("$tree"/usr/share/applications/*.desktop)
desktop=${desktops[0]}
[ -f "$desktop" ] || { echo "FAIL: no launcher in the package" >&2; exit 1; }
id=$(basename "$desktop" .desktop)
icon=$(sed -n 's/^Icon=//p' "$desktop")
command=$(sed -n 's/^Exec=//p' "$desktop")
depends=$(dpkg-deb -f "$deb" Depends)
echo "id: $id; Icon: $icon; Exec: $command"
echo "Depends: $depends"

check "one launcher only" test ${#desktops[@]} -eq 1
check "the AppStream file is named after the launcher" \
    test -f "$tree/usr/share/metainfo/$id.metainfo.xml"
check "the launcher's icon is in the hicolor theme" \
    test -f "$tree/usr/share/icons/hicolor/scalable/apps/$icon.svg"
check "the launcher runs the packaged executable" test -x "$tree/usr/bin/$command"
check "the executable is stripped" \
    bash -c 'file -b "$1" | grep -q ", stripped"' _ "$tree/usr/bin/$command"
check "the licence is where Debian looks for it" \
    test -s "$tree/usr/share/doc/arithmetic-progression/copyright"
check "AppStream accepts the installed tree" \
    appstreamcli validate-tree --no-net --explain "$tree"
# dpkg-shlibdeps writes each library package with the lowest version it needs;
# since the 64-bit time_t transition (Debian 13) some names end in t64.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    check "Depends names $library (or ${library}t64) with a version" \
        bash -c '[[ ", $1" == *", $2 (>= "* || ", $1" == *", ${2}t64 (>= "* ]]' _ "$depends" "$library"
done
# Qt loads these at run time, where dpkg-shlibdeps cannot see them; without
# them no window opens, the captions are clipped or Qt's own texts are English.
for package in qt6-qpa-plugins fonts-paratype qt6-translations-l10n; do
    check "Depends names $package" bash -c '[[ ", $1," == *", $2,"* ]]' _ "$depends" "$package"
done
check "nothing is only recommended" test -z "$(dpkg-deb -f "$deb" Recommends)"

[ "$failures" -eq 0 ]
