#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a release's dist/ (scripts/release): it holds the five downloads,
# README.txt and SHA256SUMS and nothing else, the sums match, the page,
# README.txt, the ZIP and the .deb carry the version of the project's
# CMakeLists.txt, and the .deb passes the package's checks, lintian's
# included (check_contents.sh).
#   check_release.sh DIST
set -euo pipefail
dist=$1
here=$(cd "$(dirname "$0")" && pwd)
version=$(sed -n 's/^project(progression VERSION \([0-9.]*\) .*/\1/p' "$here/../../CMakeLists.txt")
name=arithmetic-progression
windows=$name-$version-win64

failures=0
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what" >&2; failures=$((failures + 1)); fi
}

expected=$(printf '%s\n' README.txt SHA256SUMS "$windows-setup.exe" "$windows.exe" "$windows.zip" \
    "$name-$version.html" "${name}_${version}_$(dpkg --print-architecture).deb" | LC_ALL=C sort)
listing=$(cd "$dist" && LC_ALL=C ls)
echo "dist/ holds:"$'\n'"$listing"
check "dist/ holds the five downloads, README.txt and SHA256SUMS, nothing else" \
    test "$listing" = "$expected"
check "SHA256SUMS names every other file and matches it" bash -c \
    'cd "$1" && diff <(LC_ALL=C ls | grep -vx SHA256SUMS) <(sed "s/^[0-9a-f]\{64\}  //" SHA256SUMS) &&
     sha256sum --check --strict SHA256SUMS' _ "$dist"
check "the page names its version" \
    grep -q "<meta name=\"version\" content=\"$version\">" "$dist/$name-$version.html"
check "README.txt starts with UTF-8's byte-order mark, for Notepad" \
    test "$(head -c 3 "$dist/README.txt" | xxd -p)" = efbbbf
check "README.txt names the version" \
    grep -q "^Арифметическая прогрессия $version " <(tail -c +4 "$dist/README.txt")
check "the ZIP's folder is named with the version" \
    bash -c 'cmake -E tar tf "$1" | grep -qx "$2/arithmetic-progression.exe"' _ "$dist/$windows.zip" "$windows"
check "the .deb is this version" test "$(dpkg-deb -f "$dist"/*.deb Version)" = "$version"
check "the .deb passes the package's checks" "$here/check_contents.sh" "$dist"

[ "$failures" -eq 0 ]
