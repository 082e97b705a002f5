# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The buses an assistive technology test needs, for scripts that have sourced
# tests/support/test_session.sh: a private session bus and the AT-SPI accessibility bus on it.
# Every process is added to pids, so that stop_started ends it by its id.

# start_session_bus WORK: a session bus of its own that starts no services, exported as
# DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    local work=$1
    cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/session-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile --print-address=3 \
        3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
    pids+=($!)
    has_bus() { grep -q . "$work/bus-address"; }
    wait_for 10 has_bus || die "the session bus did not start: $(cat "$work/dbus.log")"
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
}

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
    wait_for 10 a11y_bus || die "the accessibility bus did not start: $(cat "$work/launcher.log")"
}
