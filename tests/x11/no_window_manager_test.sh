#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on a bare X server, with no window manager, beside another program, and
# uses it with xdotool: types a name, presses "Trova" and checks that the window grew; clicks into
# the name field and checks that it collapsed. Then once more, with the other program taking the
# focus in between, so that the click into the name field is what activates the window again.
# There is no close button without a window manager: the test ends the program by its id.
#
# Usage: no_window_manager_test.sh PROGRAM
set -u

program=${1:?usage: no_window_manager_test.sh PROGRAM}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

require_tools Xvfb xwininfo xdotool xmessage
[ -x "$program" ] || die "no program at $program"

make_work nowm
clean_session "$work"
start_display "$work"

start_other_program 300x200+20+20

"$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
wait_for_window "$program_pid" "$work/stderr"

size_is() { [ "$(xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x)" = "$1" ]; }
size() { xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x; }
x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
click() { click_at $((x + $1)) $((y + $2)); }

wait_for 20 size_is 293x32 && ok "starts collapsed, 293x32" || fail "does not start at 293x32: $(size)"

for round in "the window active" "the other program active in between"; do
    click 76 16 # into the name field
    xdotool type --delay 20 "gherardo"
    click 260 16 # "Trova"
    wait_for 20 size_is 293x139 && ok "$round: a name found expands the window to 293x139" ||
        fail "$round: the window did not expand: $(size)"
    if [ "$round" != "the window active" ]; then
        xdotool windowfocus --sync "$other" || fail "the other program could not take the focus"
        # Qt takes a window as inactive only a moment after the X focus has left it (so that a
        # focus passing through does not flicker); no state outside the program shows when.
        sleep 1
    fi
    click 76 16
    wait_for 20 size_is 293x32 && ok "$round: a click into the name field collapses it to 293x32" ||
        fail "$round: the window did not collapse: $(size)"
    xdotool key ctrl+a BackSpace
done

kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
if [ -s "$work/stderr" ] || [ -s "$work/stdout" ]; then
    fail "the program wrote to the console: $(cat "$work/stdout" "$work/stderr")"
else
    ok "nothing on the console"
fi

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
