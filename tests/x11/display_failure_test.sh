#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the program where its window cannot be opened: no display at all, an X display where no
# server answers, a Qt platform plugin that is not there, a Wayland display where no compositor
# answers. Each time the program must end with status 1 and one line on standard error that says
# what is missing, never with Qt's abort.
#
# Usage: display_failure_test.sh PROGRAM
set -u

program=${1:?usage: display_failure_test.sh PROGRAM}

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

[ -x "$program" ] || die "no program at $program"

make_work nodisplay
clean_session "$work"
unset QT_QPA_PLATFORM DISPLAY

# An X display where no server can answer: one named by the path of its socket, in a folder of
# the test's own. (A display number that looks free could be taken by another test meanwhile.)
gone="$work/no-server:0"

# expect_failure WHAT EXPECTED ENV...: runs the program with ENV and checks the way it ends.
expect_failure() {
    local what=$1 expected=$2 status lines
    shift 2
    env "$@" timeout 20 "$program" >"$work/stdout" 2>"$work/stderr"
    status=$?
    lines=$(wc -l <"$work/stderr")
    if [ "$status" -ne 1 ]; then
        fail "$what: status $status, not 1: $(cat "$work/stderr")"
    elif [ "$lines" -ne 1 ] || [ -s "$work/stdout" ]; then
        fail "$what: not one line on standard error alone: $(cat "$work/stdout" "$work/stderr")"
    elif ! grep -q "^virabel: .*$expected" "$work/stderr"; then
        fail "$what: the line does not say '$expected': $(cat "$work/stderr")"
    else
        ok "$what: status 1, $(cat "$work/stderr")"
    fi
}

expect_failure "no display" "neither DISPLAY nor WAYLAND_DISPLAY is set"
expect_failure "no X server" "no X server answers on the display $gone" DISPLAY="$gone"
expect_failure "in a Wayland session with XWayland gone" "no X server answers on the display $gone" \
    DISPLAY="$gone" WAYLAND_DISPLAY=wayland-absent
expect_failure "no platform plugin" 'Qt has no platform plugin "absent"' \
    QT_QPA_PLATFORM=absent DISPLAY="$gone"
expect_failure "no Wayland compositor" "no Wayland compositor answers at $XDG_RUNTIME_DIR/wayland-absent" \
    WAYLAND_DISPLAY=wayland-absent
expect_failure "Wayland chosen, no compositor" "no Wayland compositor answers at $XDG_RUNTIME_DIR/wayland-0" \
    QT_QPA_PLATFORM=wayland DISPLAY="$gone"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
