#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the .deb in the folder given without installing it: the launcher,
# the icon and the AppStream file name one another, the launcher's command is
# the packaged executable, the library dependencies came from dpkg-shlibdeps,
# the AppStream release is the package's version, and lintian finds no error
# nor warning against Debian's policy.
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
version=$(dpkg-deb -f "$deb" Version)
metainfo=$tree/usr/share/metainfo/$id.metainfo.xml
check "the AppStream file's release is the package's version $version, with a date" \
    grep -Eq "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" "$metainfo"
check "AppStream accepts the installed tree, pedantic hints included" \
    appstreamcli validate-tree --pedantic --no-net --explain "$tree"
check "the changelog's latest entry is this version" \
    bash -c 'zcat "$1" | head -n 1 | grep -q "^arithmetic-progression ($2) "' _ \
    "$tree/usr/share/doc/arithmetic-progression/changelog.gz" "$version"
check "the copyright is machine-readable" \
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$tree/usr/share/doc/arithmetic-progression/copyright"
check "a manual page in English and in Russian" \
    test -s "$tree/usr/share/man/man1/$command.1.gz" -a -s "$tree/usr/share/man/ru/man1/$command.1.gz"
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

# --fail-on none: a failure is lintian's own, not a tag it found. It warns
# of running as root, which is how the tests may run.
if tags=$(lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1); then
    tags=$(grep -v '^running with root privileges is not recommended!$' <<<"$tags" || true)
    echo "lintian $(lintian --print-version) says:"$'\n'"${tags:-(nothing)}"
    check "lintian finds no error nor warning" bash -c '! grep -E "^[EW]: " <<<"$1"' _ "$tags"
else
    echo "$tags"
    check "lintian runs" false
fi

[ "$failures" -eq 0 ]
