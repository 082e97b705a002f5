# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The buses an assistive technology test needs beside the private session bus of
# tests/support/test_session.sh (start_session_bus), for scripts that have sourced that file: the
# AT-SPI accessibility bus and its registry.
# Every process is added to pids, so that stop_started ends it by its id.

# start_accessibility_bus WORK: the launcher starts the accessibility bus on the session bus's
# request, and the registry is started here on it, so that no bus starts one of its own that this
# script could not end by its id. The bus's address is left in a11y_address.
start_accessibility_bus() {
    local work=$1 launcher=/usr/libexec/at-spi-bus-launcher registry=/usr/libexec/at-spi2-registryd
    [ -x "$launcher" ] || die "$launcher is missing (package at-spi2-core)"
    [ -x "$registry" ] || die "$registry is missing (package at-spi2-core)"
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    pids+=($!)
    a11y_bus() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
            grep -q 'unix:'
    }
    wait_for 20 a11y_bus || die "the accessibility bus did not start: $(cat "$work/launcher.log")"
    local address
    address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | sed -n 's/^ *string "\(.*\)"$/\1/p')
    a11y_address=$address
    "$registry" >"$work/registry.log" 2>&1 &
    pids+=($!)
    registry_up() {
        dbus-send --bus="$address" --print-reply --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry |
            grep -q 'boolean true'
    }
    wait_for 20 registry_up || die "the AT-SPI registry did not start: $(cat "$work/registry.log")"
}
