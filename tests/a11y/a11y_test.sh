#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on its own Xvfb display under openbox, with a private session bus and
# the AT-SPI accessibility bus, and reads the window through AT-SPI as a screen reader does
# (a11y_tree.py): the names of the controls, the focus going round, and after each search every
# value the window shows with its caption. Then closes the window and checks that the program
# ends, having written nothing to the console.
#
# Usage: a11y_test.sh PROGRAM NAMES_TXT
#   NAMES_TXT is the name table the program is built from; the values expected come from it.
set -u

program=${1:?usage: a11y_test.sh PROGRAM NAMES_TXT}
names=${2:?usage: a11y_test.sh PROGRAM NAMES_TXT}
here=$(cd "$(dirname "$0")" && pwd)
# pyatspi is Debian's python3-pyatspi, which only the system's interpreter sees.
python=/usr/bin/python3

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"
. "$here/a11y_session.sh"

require_tools Xvfb openbox xprop dbus-daemon dbus-send xdotool
[ -x "$python" ] || die "$python is missing"
"$python" -c 'import pyatspi' 2>/dev/null || die "$python cannot import pyatspi (package python3-pyatspi)"
[ -x "$program" ] || die "no program at $program"
[ -r "$names" ] || die "no name table at $names"

make_work a11y

clean_session "$work"
# Nor any inherited bus or accessibility setting: the test starts its own.
unset QT_ACCESSIBILITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
# The bus launcher reads its settings through GSettings; nothing is to be read or written.
export GSETTINGS_BACKEND=memory

# --- the display and the window manager ---

start_display "$work"
start_window_manager "$work"

# --- the session bus and the accessibility bus ---

start_session_bus "$work"
start_accessibility_bus "$work"

# --- the program ---

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")

"$python" "$here/a11y_tree.py" --pid "$program_pid" --names "$names"
tree_status=$?

# --- closing ---

wid=$(xdotool search --onlyvisible --name '^Virabel$' | head -n 1)
close_and_expect_end "${wid:-0}" "$program_pid" "$work"

[ "$tree_status" -eq 0 ] && [ "$failures" -eq 0 ] || die "some checks failed"
echo "all checks passed"
