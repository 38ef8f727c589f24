#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The portable ZIP holds one folder with the program, as built, and its
# licence with Windows line ends, and nothing else.
#   check_zip.sh PACKAGE.zip PROGRAM.exe
set -euo pipefail
zip=$(realpath "$1")
exe=$2
folder=$(basename "$zip" .zip)

listing=$(cmake -E tar tf "$zip" | sort)
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/arithmetic-progression.exe")
if [ "$listing" != "$expected" ]; then
    echo "FAIL: the ZIP holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"
    exit 1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
cmp "$exe" "$unpacked/$folder/arithmetic-progression.exe"
grep -q $'^Copyright .*\r$' "$unpacked/$folder/LICENSE.txt" ||
    { echo "FAIL: LICENSE.txt lacks its copyright line with Windows line ends"; exit 1; }
echo "the ZIP holds the program and its licence"
