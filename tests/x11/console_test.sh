#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program in the sessions people start it from, each time used as a person would: a name
# typed in a script the window's fonts cannot shape, then "gherardo" typed over it and found, the
# mouse on a red value until its tooltip shows, and the window closed with Alt+F4. Each time the
# program must end with status 0 having written nothing to the console. On one Xvfb display
# under openbox, with a session bus that starts no services:
#   desktop        no desktop named
#   gnome          XDG_CURRENT_DESKTOP=GNOME, without a desktop portal on the bus
#   kde            XDG_CURRENT_DESKTOP=KDE, without a portal
#   no-runtime     XDG_RUNTIME_DIR unset, as after su or in a bare ssh -X
#   no-bus         a session bus address where no bus answers
#   gnome-portal   GNOME with the desktop portal running (and its GTK back end, where installed),
#                  which finds the program's menu entry as it finds an installed one's
#
# Usage: console_test.sh PROGRAM DESKTOP_ENTRY
set -u

usage="usage: console_test.sh PROGRAM DESKTOP_ENTRY"
program=${1:?$usage}
entry=${2:?$usage}
portal=/usr/libexec/xdg-desktop-portal
portal_gtk=/usr/libexec/xdg-desktop-portal-gtk

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

require_tools Xvfb openbox xdotool xwininfo dbus-daemon dbus-send
[ -x "$program" ] || die "no program at $program"
[ -r "$entry" ] || die "no menu entry at $entry"
[ -x "$portal" ] || die "the desktop portal $portal is missing (tools/install-deps test installs it)"

make_work console
clean_session "$work"
unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP XDG_SESSION_TYPE KDE_FULL_SESSION \
    KDE_SESSION_VERSION
export GSETTINGS_BACKEND=memory
# The menu entry where desktops and the portal look for the user's own, naming this program.
mkdir -p "$work/data/applications"
sed "s|^Exec=.*|Exec=$program|" "$entry" >"$work/data/applications/io.github.virabel.virabel.desktop"
export XDG_DATA_HOME="$work/data"

start_session_bus "$work"
start_display "$work"
start_window_manager "$work" openbox

# In a build with AddressSanitizer, the program's allocations are unwound through Qt's own frames,
# which keep no frame pointers, so that a leak of Qt's the suppressions name is known by where it
# comes from (tests/sanitizers/lsan.supp).
sanitizer_options="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"

# use_once NAME ENV...: starts the program with ENV (as env takes it), uses it as a person would
# and closes it, and checks that it wrote nothing.
use_once() {
    local name=$1 pid wid x y
    shift
    echo "== $name"
    mkdir "$work/$name"
    env "$@" ${ASAN_OPTIONS:+ASAN_OPTIONS="$sanitizer_options"} "$program" \
        >"$work/$name/stdout" 2>"$work/$name/stderr" &
    pid=$!
    pids+=("$pid")
    windows_of() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null; }
    shown() { windows_of | grep -q .; }
    if ! wait_for 20 shown; then
        fail "$name: no window: $(cat "$work/$name/stderr")"
        return
    fi
    wid=$(windows_of | head -n 1)
    x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
    click() { click_at $((x + $1)) $((y + $2)); }
    height_is() { xwininfo -id "$wid" | grep -q "^ *Height: $1\$"; }

    click 76 16 # the name field
    xdotool type --delay 20 "नमस्ते"
    xdotool key ctrl+a
    xdotool type --delay 20 "gherardo"
    click 260 16 # "Trova"
    wait_for 20 height_is 139 || fail "$name: the window did not grow after the search"
    # "Famoso per" of gherardo is too wide for its row: red, with its whole text as a tooltip.
    click_at $((x + 110)) $((y + 108))
    xdotool mousemove $((x + 112)) $((y + 109))
    tooltip_shown() { [ "$(windows_of | wc -l)" -ge 2 ]; }
    wait_for 20 tooltip_shown || fail "$name: no tooltip over the red value"

    close_and_expect_end "$wid" "$pid" "$work/$name"
}

use_once desktop
use_once gnome XDG_CURRENT_DESKTOP=GNOME
use_once kde XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
use_once no-runtime -u XDG_RUNTIME_DIR
use_once no-bus DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

# The portal, and the back end that answers its questions about the look, as a GNOME session
# starts them; the bus starts no services, so both are started here.
bus_has() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}
if [ -x "$portal_gtk" ]; then
    XDG_CURRENT_DESKTOP=GNOME "$portal_gtk" >"$work/portal-gtk.log" 2>&1 &
    pids+=($!)
    wait_for 20 bus_has org.freedesktop.impl.portal.desktop.gtk ||
        die "the portal's GTK back end did not start: $(cat "$work/portal-gtk.log")"
fi
XDG_CURRENT_DESKTOP=GNOME "$portal" >"$work/portal.log" 2>&1 &
pids+=($!)
wait_for 20 bus_has org.freedesktop.portal.Desktop ||
    die "the desktop portal did not start: $(cat "$work/portal.log")"
use_once gnome-portal XDG_CURRENT_DESKTOP=GNOME

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
