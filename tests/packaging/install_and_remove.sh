#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the .deb in the folder given with apt, starts the program the way
# its launcher does on a private X server and waits for its window, then purges
# the package and checks that every file and folder it brought is gone.
# It changes nothing it cannot undo: it skips (exit 77) where it may not run
# dpkg, or where the package or any of its files is already on the machine.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
debs=("$1"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb in $1" >&2; exit 1; }
deb=${debs[0]}
package=$(dpkg-deb -f "$deb" Package)

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
    as_root=(sudo -n)
fi

status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] ||
    skip "$package is on this machine already ($status); this test installs and purges its own copy"

# Every path in the package, and which of them the machine has already.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^\.\?$')
existing=()
for path in "${paths[@]}"; do
    [ -e "$path" ] || continue
    [ -d "$path" ] || skip "$path is on this machine already and installing would overwrite it"
    existing+=("$path")
done

# Another engineer's apt may hold dpkg's lock for a while: wait for it, up to a minute.
dpkg_as_root() {
    local log
    log=$(mktemp)
    for _ in $(seq 30); do
        if "${as_root[@]}" dpkg "$@" >"$log" 2>&1; then
            cat "$log"; rm -f "$log"; return 0
        fi
        grep -q 'lock' "$log" || break
        sleep 2
    done
    cat "$log" >&2; rm -f "$log"; return 1
}

purge() {
    echo "==> purging $package"
    dpkg_as_root --purge "$package"
}
trap 'purge || true' EXIT

# As a user would install it, with what it depends on but nothing it merely
# recommends: what the window needs to look and read right must be a dependency.
echo "==> installing $deb with apt, without recommended packages"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=60 "$(realpath "$deb")"
mapfile -t listed < <(dpkg -L "$package" | grep -v '^/\.$')
for path in "${listed[@]}"; do [ -e "$path" ] || fail "dpkg lists $path, which is not there"; done
[ "$(printf '%s\n' "${listed[@]}" | sort)" = "$(printf '%s\n' "${paths[@]}" | sort)" ] ||
    fail "dpkg -L differs from the package's contents"
echo "ok: dpkg installed the ${#listed[@]} paths of the package"

desktop=$(printf '%s\n' "${listed[@]}" | grep '^/usr/share/applications/.*\.desktop$')
# Exec holds no quotes or field codes, so plain word splitting reads it.
read -ra command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
echo "==> starting the program as $desktop does, on a private X server"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$here/../support/window_shows.sh" "$(sed -n 's/^StartupWMClass=//p' "$desktop")" "${command[@]}"

trap - EXIT
purge
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after the purge dpkg says: $status"
left=()
for path in "${listed[@]}"; do
    [ -e "$path" ] || continue
    [ -d "$path" ] && printf '%s\n' "${existing[@]}" | grep -qxF "$path" && continue
    left+=("$path")
done
[ ${#left[@]} -eq 0 ] || fail "left behind after the purge: ${left[*]}"
echo "ok: the purge removed every file and every folder the package created"
