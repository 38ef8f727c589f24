#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The portable program as Windows sees the file: a 64-bit GUI program (no
# console window on a double-click) that Windows 7 can load, importing only
# DLLs that every Windows from 7 to 11 has, and small enough to copy anywhere.
#   check_executable.sh PROGRAM.exe OBJDUMP
set -euo pipefail
exe=$1
objdump=$2
headers=$("$objdump" -p "$exe")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
field() { awk -v name="$1" '$1 == name { print $2; exit }' <<<"$headers"; }

size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -le $((2 * 1024 * 1024)) ] || fail "larger than 2 MB"

[ "$(field Magic)" = 020b ] || fail "not a 64-bit (PE32+) program"
[ "$(field Subsystem)" = 00000002 ] || fail "not a Windows GUI program (subsystem $(field Subsystem))"
# Windows 7 is version 6.1; a program that asks for a later one does not start there.
for kind in OSystem Subsystem; do
    version=$(field "Major${kind}Version").$(field "Minor${kind}Version")
    awk -v v="$version" 'BEGIN { split(v, p, "."); exit !(p[1] < 6 || (p[1] == 6 && p[2] <= 1)) }' ||
        fail "$kind version $version is above Windows 7's 6.1"
done

# Windows' own DLLs, each present on a fresh Windows 7: no C++ runtime, no
# MinGW DLLs, and no api-ms-win-crt-* (the universal C runtime is an update on 7).
allowed='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|oleacc|comctl32|uxtheme|imm32|version|shlwapi)\.dll$'
dlls=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
echo "imports:" $dlls
for dll in $dlls; do
    grep -qiE "$allowed" <<<"$dll" || fail "imports $dll, which is not one of Windows' own DLLs"
done

# Functions that came after Windows 7, which would stop the program from
# starting there: they are to be looked up with GetProcAddress instead.
later='^(GetDpiForWindow|GetDpiForSystem|AdjustWindowRectExForDpi|GetSystemMetricsForDpi|SystemParametersInfoForDpi|SetThreadDpiAwarenessContext|SetProcessDpiAwarenessContext|EnableNonClientDpiScaling|GetDpiForMonitor|SetProcessDpiAwareness)$'
functions=$(awk '/DLL Name:/ { inside = 1 } inside && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }' <<<"$headers")
for f in $functions; do
    grep -qE "$later" <<<"$f" && fail "imports $f, which Windows 7 does not have"
done

[ "$failures" -eq 0 ] && echo "the program file is as expected"
exit $((failures > 0))
