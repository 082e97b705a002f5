#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian package on this machine as a person would, with apt-get, and starts the
# program from its menu entry on its own Xvfb display under openbox: the window titled Virabel
# shows, with its icon and the window class the entry names, and closing it ends the program with
# nothing on the console. `man virabel` shows the manual page, in Italian for an Italian reader.
# Then `apt-get remove virabel` takes the package away and leaves none of its files behind.
#
# This changes the system: it needs root (or sudo without a password) and a machine where
# virabel is not installed yet. CTest runs it only when configured with
# -DVIRABEL_TEST_SYSTEM_INSTALL=ON.
#
# Usage: system_install_test.sh CPACK BUILD_DIR APP_ID
set -u

cpack=${1:?usage: system_install_test.sh CPACK BUILD_DIR APP_ID}
build=${2:?}
app_id=${3:?}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    die "installing a package needs root or sudo without a password"
fi
for tool in apt-get dpkg-query Xvfb openbox xprop xdotool man; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (see the README for the packages)"
done
if dpkg-query -W -f='${Status}' virabel 2>/dev/null | grep -q "install ok installed"; then
    die "virabel is installed already; remove it first (apt-get remove virabel)"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-system.XXXXXX") || die "cannot make a temporary folder"
chmod 755 "$work" # apt's sandbox user reads the package from here
installed=0
cleanup() {
    stop_started
    if [ "$installed" -eq 1 ]; then
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -qq --purge virabel \
            >"$work/remove.log" 2>&1 && echo "ok: the package is removed again" ||
            echo "FAIL: could not remove the package: $(cat "$work/remove.log")" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# --- the package, installed as a person installs it ---

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    die "cpack failed: $(cat "$work/cpack.log")"
shopt -s nullglob
debs=("$work"/out/virabel_*.deb)
[ "${#debs[@]}" -eq 1 ] || die "cpack made ${#debs[@]} packages"
chmod 644 "${debs[0]}"
chmod 755 "$work/out"
if DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends \
    "${debs[0]}" >"$work/install.log" 2>&1; then
    installed=1
    ok "apt-get install ${debs[0]##*/}: $(grep -E '^[0-9]+ upgraded' "$work/install.log")"
else
    die "apt-get install failed: $(cat "$work/install.log")"
fi

entry=/usr/share/applications/$app_id.desktop
[ -r "$entry" ] || die "the package put no menu entry at $entry"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
command=$(key Exec)
wm_class=$(key StartupWMClass)
resolved=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "${command%% *}")
[ "$resolved" = /usr/bin/virabel ] && ok "the entry runs $command, which is /usr/bin/virabel" ||
    fail "the entry runs '$command', found at '$resolved'"

# --- the program, started from its menu entry ---

start_display "$work"
display=$DISPLAY
start_window_manager "$work"

# As a menu starts it: the entry's command line, in an environment with nothing from this build.
mkdir -m 700 "$work/home" "$work/runtime"
env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" DISPLAY="$display" \
    XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 sh -c "exec $command" \
    >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
# (sh -c "exec ..." keeps its process id for the program.)
wait_for_window "$program_pid" "$work/stderr"
ok "the program's window shows"
[ "$(readlink "/proc/$program_pid/exe")" = /usr/bin/virabel ] && ok "it is /usr/bin/virabel that runs" ||
    fail "the program running is $(readlink "/proc/$program_pid/exe")"
class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$class" = "$wm_class" ] && ok "its window class $class is the entry's StartupWMClass" ||
    fail "the window class is '$class', the entry says '$wm_class'"
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' && ok "the window has its 32 x 32 icon" ||
    fail "the window has no 32 x 32 icon"

close_and_expect_end "$wid" "$program_pid" "$work"

# --- the manual page, as a person reads it ---

page=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 man -w virabel 2>&1)
[ "$page" = /usr/share/man/man1/virabel.1.gz ] && ok "man -w virabel: $page" ||
    fail "man -w virabel finds '$page'"
# Not on a terminal, man prints the page as plain text without a pager.
shown=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 MANWIDTH=80 man virabel 2>&1)
grep -q '^NAME$' <<<"$shown" && grep -q '^ *virabel - ' <<<"$shown" &&
    grep -q "Virabel $(dpkg-query -W -f='${Version}' virabel)" <<<"$shown" &&
    ok "man virabel shows the page of this version: $(grep -m 1 '^ *virabel - ' <<<"$shown")" ||
    fail "man virabel shows: $(head -n 12 <<<"$shown")"
shown=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 MANWIDTH=80 man -L it virabel 2>&1)
grep -q '^NOME$' <<<"$shown" && ok "man -L it virabel shows the Italian page" ||
    fail "man -L it virabel shows: $(head -n 12 <<<"$shown")"
# The whatis index is rebuilt by man-db's trigger, where the system keeps it up to date.
if [ -e /var/lib/man-db/auto-update ]; then
    whatis=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 whatis virabel 2>&1)
    grep -q '^virabel (1) *- ' <<<"$whatis" && ok "whatis virabel: $whatis" ||
        fail "whatis virabel says '$whatis'"
fi

# --- removed again, leaving nothing behind ---

mapfile -t owned < <(dpkg-query -L virabel)
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y -q virabel >"$work/remove.log" 2>&1 ||
    die "apt-get remove virabel failed: $(cat "$work/remove.log")"
installed=0
state=$(dpkg-query -W -f='${db:Status-Abbrev}' virabel 2>/dev/null)
[ -z "$state" ] || [ "${state:0:2}" = un ] && ok "apt-get remove virabel: dpkg keeps nothing of it" ||
    fail "after apt-get remove, dpkg still has virabel as '$state'"
left=""
for path in "${owned[@]}"; do
    # Folders the system shares stay; files, and folders of the package's own, go.
    if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */virabel ]]; }; then
        left+=" $path"
    fi
done
[ -z "$left" ] && ok "none of the package's ${#owned[@]} paths but the shared folders remain" ||
    fail "left behind:$left"
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 man -w virabel >/dev/null 2>&1 &&
    fail "man still finds a page of virabel" || ok "man finds no page of virabel any more"
# The whatis index is not checked here: man-db's trigger updates it without purging (mandb -p),
# and its daily run drops the entries of removed pages.

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
