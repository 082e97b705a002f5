#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian package with apt-get into a clean chroot of this machine's own Debian
# release, made afresh by mmdebstrap in a temporary folder, without the packages it only
# recommends, and uses it there as a person would. The displays run outside the chroot: an Xvfb
# with openbox, and a Wayland session of mutter with its Xwayland whose runtime folder lies in
# the chroot. In the chroot:
#   - the program, started from its menu entry's Exec line, shows its window; the window's class
#     is the entry's StartupWMClass, and where Qt names the desktop entry on the window
#     (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE) it names the id;
#   - a name typed and "Trova" grow the window and show values, other values for another name;
#     a name the table does not hold leaves it collapsed; closing it ends the program with status
#     0, nothing on the console and no file written;
#   - without qt6-wayland, in a Wayland session with Xwayland, the window comes up through
#     Xwayland; in one without, the program says why in one line and ends with a status not 0;
#   - with qt6-wayland installed, there it comes up as a Wayland client with the id as its app id;
#   - apt-get remove takes the package away and leaves none of its files, nor any other file
#     that was not there before.
#
# It needs root (chroot and mounts), mmdebstrap and the Debian mirror of this machine's apt
# sources. CTest runs it only when configured with -DVIRABEL_TEST_CHROOT=ON.
#
# Usage: chroot_test.sh CPACK BUILD_DIR APP_ID
set -u

cpack=${1:?usage: chroot_test.sh CPACK BUILD_DIR APP_ID}
build=${2:?}
app_id=${3:?}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

[ "$(id -u)" -eq 0 ] || die "making and entering a chroot needs root"
require_tools mmdebstrap chroot unshare mount Xvfb openbox xdotool xprop xwininfo import compare \
    mutter Xwayland dbus-daemon

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-chroot.XXXXXX") || die "cannot make a temporary folder"
chmod 755 "$work"
root=$work/root
cleanup() {
    stop_started
    # Where the mounts of the chroot's /proc reached this namespace (see in_chroot), they go.
    while mountpoint -q "$root/proc" 2>/dev/null; do umount "$root/proc" || break; done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# --- a clean chroot of this release, and the package in it ---

suite=$(apt-cache policy | grep -o 'n=[a-z]*[,/ ]' | tr -d 'n=,/ ' | grep -v -- - | sort -u | head -n 1)
[ -n "$suite" ] || die "apt names no Debian release this machine takes its packages from"
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && grep -q '^[^#]' "$file" && sources+=("$file")
done
mmdebstrap --quiet --variant=apt --mode=root --skip=cleanup/apt/lists \
    --aptopt='Acquire::Check-Valid-Until "false"' "$suite" "$root" "${sources[@]}" \
    >"$work/mmdebstrap.log" 2>&1 || die "mmdebstrap $suite failed: $(tail -n 20 "$work/mmdebstrap.log")"
ok "a clean chroot of Debian $suite"

# in_chroot COMMAND...: COMMAND in the chroot with its own /proc, in a mount namespace of its
# own, so that nothing stays mounted when it ends; exec_in_chroot keeps the caller's process id.
# Where this itself runs in a chroot, whose root is no mount point, the namespace cannot make its
# mounts private; they may reach this namespace then, and cleanup takes them away.
propagation=()
unshare --mount true 2>/dev/null || propagation=(--propagation unchanged)
in_chroot() {
    (exec_in_chroot "$@")
}
exec_in_chroot() {
    exec unshare --mount "${propagation[@]}" -- \
        /bin/sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' "$root" "$@"
}
apt_in_chroot() {
    in_chroot env DEBIAN_FRONTEND=noninteractive PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        apt-get -y -q -o Dpkg::Use-Pty=0 "$@"
}
# Every file and folder of the chroot but the ones apt, dpkg and the system keep for themselves.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run \
        -o -path ./var/cache/apt -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log \
        -o -path ./var/cache/debconf \) -prune -o -print | sort) >"$1"
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    die "cpack failed: $(cat "$work/cpack.log")"
shopt -s nullglob
debs=("$work"/out/virabel_*.deb)
[ "${#debs[@]}" -eq 1 ] || die "cpack made ${#debs[@]} packages"
cp "${debs[0]}" "$root/tmp/"
package=/tmp/${debs[0]##*/}
snapshot "$work/before"
apt_in_chroot install --no-install-recommends "$package" >"$work/install.log" 2>&1 ||
    die "apt-get install failed: $(tail -n 20 "$work/install.log")"
ok "apt-get install --no-install-recommends ${package##*/}: $(grep -E '^[0-9]+ upgraded' "$work/install.log")"
in_chroot dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'install ok installed' &&
    die "qt6-wayland came with the package, though it is only recommended"

entry=$root/usr/share/applications/$app_id.desktop
[ -r "$entry" ] || die "the package put no menu entry $app_id.desktop"
key() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
command=$(key Exec)
wm_class=$(key StartupWMClass)
resolved=$(in_chroot env PATH=/usr/local/bin:/usr/bin:/bin sh -c "command -v ${command%% *}")
[ "$resolved" = /usr/bin/virabel ] && ok "the entry runs $command, which is /usr/bin/virabel" ||
    fail "the entry runs '$command', found at '$resolved'"

# start_in_chroot NAME VARIABLE=VALUE...: the entry's command in the chroot, as a menu starts it,
# in an environment of nothing but PATH, HOME, LANG and the variables given; output in
# WORK/NAME.out and NAME.err, the process id in program_pid.
mkdir -m 700 "$root/run/user"
start_in_chroot() {
    local name=$1
    shift
    exec_in_chroot env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@" \
        sh -c "exec $command" >"$work/$name.out" 2>"$work/$name.err" &
    program_pid=$!
    pids+=("$program_pid")
}
program_window() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 | grep .; }
window_or_end() { ! kill -0 "$program_pid" 2>/dev/null || program_window; }
stop_program() {
    kill "$program_pid" 2>/dev/null
    wait "$program_pid" 2>/dev/null
}

# --- on X11, from the menu entry ---

start_display "$work"
start_window_manager "$work"
snapshot "$work/installed"
start_in_chroot x11 DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/run/user
wait_for 20 window_or_end
wid=$(program_window) || die "no window of /usr/bin/virabel (running: $(kill -0 "$program_pid" 2>&1 && echo yes || echo no), windows: $(xdotool search --name Virabel 2>&1 | tr "\n" " ")); it said: $(cat "$work/x11.err")"
[ "/proc/$program_pid/exe" -ef "$root/usr/bin/virabel" ] &&
    ok "the window of the chroot's /usr/bin/virabel shows" ||
    fail "the program running is $(readlink "/proc/$program_pid/exe")"
class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
[ "$class" = "$wm_class" ] && ok "its window class $class is the entry's StartupWMClass" ||
    fail "the window class is '$class', the entry says '$wm_class'"
for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
    value=$(xprop -id "$wid" "$property" | sed -n 's/.* = "\(.*\)"$/\1/p')
    if [ -z "$value" ]; then
        echo "note: this Qt sets no $property"
    else
        [ "$value" = "$app_id" ] && ok "$property is the id $app_id" ||
            fail "$property is '$value', not $app_id"
    fi
done

client_height() { xwininfo -id "$wid" | sed -n 's/^ *Height: //p'; }
height_is() { [ "$(client_height)" = "$1" ]; }
read -r x y < <(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
# search NAME: the name field emptied and NAME typed, then "Trova".
search() {
    click_at $((x + 76)) $((y + 16)) # the name field
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    click_at $((x + 260)) $((y + 16)) # "Trova"
}
search gherardo
wait_for 20 height_is 139 && ok "\"gherardo\" and Trova grow the window to 139 rows" ||
    fail "after \"gherardo\" and Trova the window is $(client_height) rows high, not 139"
import -window "$wid" "$work/gherardo.png"
search ada
wait_for 20 height_is 139 || fail "after \"ada\" the window is $(client_height) rows high"
sleep 0.5
import -window "$wid" "$work/ada.png"
# The rows of the values, below the name field: drawn with values, different for each name.
values_differ=$(compare -metric AE -extract 293x100+0+36 "$work/gherardo.png" "$work/ada.png" \
    null: 2>&1 | cut -d' ' -f1)
sky=$(compare -metric AE -extract 293x100+0+36 "$work/gherardo.png" \
    "$(cd "$(dirname "$0")/../.." && pwd)/window/resources/sky.jpg" null: 2>&1 | cut -d' ' -f1)
[ "${values_differ%.*}" -gt 200 ] 2>/dev/null && [ "${sky%.*}" -gt 1000 ] 2>/dev/null &&
    ok "the values show, other ones for \"ada\" than for \"gherardo\" ($values_differ pixels differ)" ||
    fail "the value rows do not show the values: $values_differ pixels differ between two names, $sky from the bare picture"
search zzzz
wait_for 20 height_is 32 && ok "\"zzzz\", a name the table does not hold, leaves the window collapsed" ||
    fail "after \"zzzz\" the window is $(client_height) rows high, not 32"
cp "$work/x11.out" "$work/stdout"
cp "$work/x11.err" "$work/stderr"
close_and_expect_end "$wid" "$program_pid" "$work"
snapshot "$work/after-run"
written=$(comm -13 "$work/installed" "$work/after-run" | tr '\n' ' ')
[ -z "$written" ] && ok "the program wrote no file" || fail "the program left files: $written"

# --- in a Wayland session, without Qt's Wayland platform ---

start_session_bus "$work"
mkdir -m 700 "$root/run/user/wayland"
export XDG_RUNTIME_DIR=$root/run/user/wayland
start_gnome_wayland "$work"
inside_auth=/run/user/wayland/${XAUTHORITY##*/}
start_in_chroot xwayland DISPLAY="$DISPLAY" XAUTHORITY="$inside_auth" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    XDG_RUNTIME_DIR=/run/user/wayland XDG_SESSION_TYPE=wayland
wait_for 20 window_or_end
if wid=$(program_window); then
    ok "without qt6-wayland, in a Wayland session with Xwayland, the window comes up through Xwayland ($DISPLAY)"
    [ -s "$work/xwayland.err" ] && fail "it wrote: $(cat "$work/xwayland.err")"
else
    fail "without qt6-wayland the window did not come up through Xwayland: $(cat "$work/xwayland.err")"
fi
stop_program

start_in_chroot wayland WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_RUNTIME_DIR=/run/user/wayland \
    XDG_SESSION_TYPE=wayland
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
if wait_for 20 ended; then
    wait "$program_pid"
    status=$?
    lines=$(wc -l <"$work/wayland.err")
    [ "$status" -ne 0 ] && [ "$lines" -eq 1 ] && [ ! -s "$work/wayland.out" ] &&
        ok "without qt6-wayland and without Xwayland it says so in one line and ends with status $status: $(cat "$work/wayland.err")" ||
        fail "without qt6-wayland and Xwayland: status $status, $lines lines: $(cat "$work/wayland.out" "$work/wayland.err")"
else
    fail "without qt6-wayland and Xwayland the program still runs: $(cat "$work/wayland.err")"
    stop_program
fi

# --- with Qt's Wayland platform, as the package recommends ---

apt_in_chroot install --no-install-recommends qt6-wayland >"$work/wayland-install.log" 2>&1 ||
    die "apt-get install qt6-wayland failed: $(tail -n 20 "$work/wayland-install.log")"
start_in_chroot wayland-client WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_RUNTIME_DIR=/run/user/wayland \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client
# libwayland's log names an object interface@id, and from 1.23 on interface#id.
mapped() { grep -q 'wl_surface[@#][0-9]*\.commit()' "$work/wayland-client.err" && grep -q 'set_app_id' "$work/wayland-client.err"; }
wait_for 20 mapped
grep -q "xdg_toplevel[@#][0-9]*\.set_app_id(\"${app_id//./\\.}\")" "$work/wayland-client.err" &&
    ok "with qt6-wayland, as a Wayland client, its app id is $app_id" ||
    fail "as a Wayland client its app id is not $app_id: $(grep -m 1 set_app_id "$work/wayland-client.err")"
stop_program
apt_in_chroot purge --autoremove qt6-wayland >"$work/wayland-remove.log" 2>&1 ||
    fail "apt-get purge qt6-wayland failed: $(tail -n 20 "$work/wayland-remove.log")"

# --- removed again, leaving nothing behind ---

snapshot "$work/installed"
mapfile -t owned < <(in_chroot dpkg-query -L virabel)
apt_in_chroot remove virabel >"$work/remove.log" 2>&1 ||
    die "apt-get remove virabel failed: $(tail -n 20 "$work/remove.log")"
state=$(in_chroot dpkg-query -W -f='${db:Status-Abbrev}' virabel 2>/dev/null)
[ -z "$state" ] || [ "${state:0:2}" = un ] && ok "apt-get remove virabel: dpkg keeps nothing of it" ||
    fail "after apt-get remove, dpkg still has virabel as '$state'"
snapshot "$work/removed"
left=""
for path in "${owned[@]}"; do
    if [ -e "$root$path" ] && { [ ! -d "$root$path" ] || [[ "$path" == */virabel ]]; }; then
        left+=" $path"
    fi
done
# What the removal took away is the package's own files and folders, and nothing else; nothing
# came that was not there.
went=$(comm -23 "$work/installed" "$work/removed" | sed 's|^\.||')
came=$(comm -13 "$work/installed" "$work/removed" | tr '\n' ' ')
others=$(comm -23 <(echo "$went") <(printf '%s\n' "${owned[@]}" | sort) | tr '\n' ' ')
[ -z "$left" ] && [ -z "$came" ] && [ -z "$others" ] &&
    ok "none of the package's ${#owned[@]} paths but the shared folders remain, and nothing else changed" ||
    fail "left behind:${left:- nothing}; new:${came:- nothing}; others removed: ${others:-none}"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
