# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The bus an assistive technology test needs beside the private session bus of
# tests/support/test_session.sh (start_session_bus), for scripts that have sourced that file: the
# AT-SPI accessibility bus.
# Every process is added to pids, so that stop_started ends it by its id.

# start_accessibility_bus WORK: the launcher starts the accessibility bus, which starts the AT-SPI
# registry when it is first asked for; both end with the launcher.
start_accessibility_bus() {
    local work=$1 launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || die "$launcher is missing (package at-spi2-core)"
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    pids+=($!)
    a11y_bus() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
            grep -q 'unix:'
    }
    wait_for 20 a11y_bus || die "the accessibility bus did not start: $(cat "$work/launcher.log")"
}
