#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program in a Wayland session without XWayland: GNOME's compositor, mutter, headless
# with one virtual monitor, in a private runtime folder and session bus. The program must run on
# Qt's Wayland platform, say in one line on standard error that the window is not kept above, and
# otherwise write nothing. What the window does is read from the program's side of the Wayland
# protocol (WAYLAND_DEBUG=client; libwayland names an object "name@id" or, since 1.23,
# "name#id"): its title, its application id, its content fixed at 293x32, a picture handed over;
# then the keyboard, through mutter's remote desktop interface, types a name into the hidden
# field, moves to "Trova" with Tab and presses it with Space, and the content is fixed at 293x139.
# mutter draws no title bars for Wayland clients, so Qt draws its own around the content: the
# window's geometry is the content and that frame, the same frame collapsed and expanded. Qt 6.4
# gives the compositor the content's size as the fixed size, later Qts the window's. mutter has
# no screenshot of its own without PipeWire, so nothing is looked at. The test ends the program by
# its id.
#
# Usage: wayland_test.sh PROGRAM
set -u

program=${1:?usage: wayland_test.sh PROGRAM}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

# The system's interpreter, which sees Debian's python3-gi.
python=/usr/bin/python3
require_tools mutter dbus-daemon "$python"
"$python" -c 'from gi.repository import Gio' 2>/dev/null || die "$python cannot import gi (package python3-gi)"
[ -x "$program" ] || die "no program at $program"

make_work wayland
clean_session "$work"
unset QT_QPA_PLATFORM DISPLAY XAUTHORITY

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for 20 test -s "$work/bus" || die "the session bus did not start: $(cat "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")

mutter --wayland --no-x11 --headless --virtual-monitor 1024x768 --wayland-display virabel-test \
    >"$work/mutter.log" 2>&1 &
pids+=($!)
wait_for 30 test -S "$XDG_RUNTIME_DIR/virabel-test" ||
    die "mutter did not start: $(cat "$work/mutter.log")"

WAYLAND_DISPLAY=virabel-test WAYLAND_DEBUG=client "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
protocol() { grep '^\[' "$work/stderr"; }
says() { protocol | grep -q -- "$1"; }
running() { kill -0 "$program_pid" 2>/dev/null; }

# The window shows: the compositor configures it and it hands over a picture.
shown() { ! running || (says 'xdg_toplevel[@#][0-9]*\.configure(' && says 'wl_surface[@#][0-9]*\.attach(wl_buffer'); }
wait_for 20 shown
running || die "the program ended with status $(wait "$program_pid"; echo $?): $(grep -v '^\[' "$work/stderr")"
says 'xdg_toplevel[@#][0-9]*\.set_title("Virabel")' && ok "title Virabel" || fail "no title Virabel"
says 'xdg_toplevel[@#][0-9]*\.set_app_id("io\.github\.virabel\.virabel")' &&
    ok "application id io.github.virabel.virabel" || fail "no application id io.github.virabel.virabel"
# last REQUEST: the arguments "w h" of the program's last request REQUEST (set_min_size,
# set_max_size) or the size "w h" of its last set_window_geometry.
last() {
    protocol | sed -n "s/.* -> [a-z_]*[@#][0-9]*\.$1(\(.*\))\$/\1/p" | tail -n 1 |
        awk -F', ' '{ print (NF == 4 ? $3 " " $4 : $1 " " $2) }'
}
# fixed_at HEIGHT: the window's geometry is the content, 293 by HEIGHT, in the frame of the
# collapsed window, and the program fixes the window at it (or, on Qt 6.4, at the content).
fixed_at() {
    local geometry min max
    geometry=$(last set_window_geometry) min=$(last set_min_size) max=$(last set_max_size)
    [ "$geometry" = "$((293 + frame_w)) $(($1 + frame_h))" ] && [ "$min" = "$max" ] &&
        { [ "$min" = "$geometry" ] || [ "$min" = "293 $1" ]; }
}
describe() { echo "geometry $(last set_window_geometry), min $(last set_min_size), max $(last set_max_size)"; }
read -r geometry_w geometry_h <<<"$(last set_window_geometry)"
frame_w=$((${geometry_w:-0} - 293)) frame_h=$((${geometry_h:-0} - 32))
if ((frame_w >= 0 && frame_h >= 0)) && fixed_at 32; then
    ok "the content fixed at 293x32, in a frame of Qt's $frame_w by $frame_h"
else
    fail "the content is not fixed at 293x32: $(describe)"
fi

# A search with the keyboard: the focus is in the hidden name field from the start.
"$python" - "gherardo" "$work/stderr" >"$work/keys.log" 2>&1 <<'PYTHON' || fail "the keys could not be sent: $(cat "$work/keys.log")"
import re
import sys
import time
from gi.repository import Gio, GLib

text, protocol_log = sys.argv[1], sys.argv[2]
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
def call(path, interface, method, args=None, signature=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method,
                         GLib.Variant(signature, args) if signature else None, None,
                         Gio.DBusCallFlags.NONE, 10000, None)
session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
               "CreateSession").unpack()[0]
interface = "org.gnome.Mutter.RemoteDesktop.Session"
call(session, interface, "Start")
def key(keysym):
    call(session, interface, "NotifyKeyboardKeysym", (keysym, True), "(ub)")
    call(session, interface, "NotifyKeyboardKeysym", (keysym, False), "(ub)")
def program_saw(pattern, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        with open(protocol_log, errors="replace") as log:
            if re.search(pattern, log.read()):
                return True
        time.sleep(0.1)
    return False
# The first keys of a new virtual keyboard can be lost: shift until the program hears one.
for _ in range(30):
    key(0xffe1)
    if program_saw(r"wl_keyboard[@#]\d+\.key\(\d+, \d+, 42, 0\)", 1):
        break
else:
    sys.exit("the program heard no key")
for character in text:
    key(ord(character))
key(0xff09)  # Tab, to "Trova"
key(0x20)  # Space presses it
if not program_saw(r"wl_keyboard[@#]\d+\.key\(\d+, \d+, 57, 0\)", 20):
    sys.exit("the program did not hear the space")
call(session, interface, "Stop")
PYTHON
expanded() { fixed_at 139; }
wait_for 20 expanded && ok "a name found fixes the content at 293x139, in the same frame" ||
    fail "the window did not grow after the search: $(describe)"

running || fail "the program ended on its own"
notes=$(grep -v '^\[' "$work/stderr")
expected="virabel: this Wayland compositor cannot be asked to keep the window above the others; it shows as an ordinary window"
[ "$notes" = "$expected" ] && ok "one line on standard error: $notes" ||
    fail "standard error is not the one line about keeping the window above: $notes"
[ -s "$work/stdout" ] && fail "the program wrote on standard output: $(cat "$work/stdout")"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
