# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the test scripts that run real programs share: their messages, waiting for a condition, a
# clean session, and an X display with a window manager of their own, whose processes they end by
# their ids.
# Source it; it sets nothing up by itself.

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() { echo "ok: $*"; }

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds.
wait_for() {
    local tenths=$(($1 * 10))
    shift
    while ! "$@" >/dev/null 2>&1; do
        tenths=$((tenths - 1))
        [ "$tenths" -gt 0 ] || return 1
        sleep 0.1
    done
}

# The processes started so far, ended by stop_started in the reverse order.
pids=()
stop_started() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
}

# clean_session WORK: a session with no inherited Qt settings, a private runtime folder and no
# user configuration, for programs on the X display that start_display makes.
clean_session() {
    local work=$1
    unset WAYLAND_DISPLAY SESSION_MANAGER QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$work/runtime" "$work/config"
    export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
}

# start_display WORK: Xvfb on a free display (1024x768 at 96 dpi), exported as DISPLAY.
start_display() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    has_display() { grep -q '^[0-9][0-9]*$' "$work/display"; }
    wait_for 10 has_display || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# start_window_manager WORK: openbox with its default configuration, on DISPLAY.
start_window_manager() {
    local work=$1 rc=/etc/xdg/openbox/rc.xml
    [ -r "$rc" ] || die "openbox's default configuration $rc is missing"
    openbox --sm-disable --config-file "$rc" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    wm_ready() { xprop -root _OB_CONFIG_FILE | grep -q '='; }
    wait_for 10 wm_ready || die "openbox did not start: $(cat "$work/openbox.log")"
}

# close_and_expect_end WID PID WORK: closes the window with Alt+F4, as a user does, and checks
# that the program then ends with status 0 having written nothing to WORK/stdout or WORK/stderr.
# A key lost while the keyboard map changes (xdotool lends keycodes to characters the map lacks)
# is pressed again while the window still shows, so what is checked is the program ending once
# its window has closed.
close_and_expect_end() {
    local wid=$1 pid=$2 work=$3 status
    window_gone() { ! xwininfo -id "$wid" >/dev/null 2>&1 || ! xwininfo -id "$wid" | grep -q IsViewable; }
    program_ended() { ! kill -0 "$pid" 2>/dev/null; }
    if program_ended; then
        wait "$pid"
        fail "the program ended early, with status $?"
    else
        for _ in 1 2 3; do
            xdotool windowactivate --sync "$wid" >/dev/null 2>&1
            xdotool key alt+F4
            wait_for 2 window_gone && break
        done
        if wait_for 5 program_ended; then
            wait "$pid"
            status=$?
            [ "$status" -eq 0 ] && ok "closing the window ends the program" ||
                fail "the program ended with status $status"
        else
            fail "the program still runs after its window was closed"
        fi
    fi
    if [ -s "$work/stderr" ] || [ -s "$work/stdout" ]; then
        fail "the program wrote to the console: $(cat "$work/stdout" "$work/stderr")"
    else
        ok "nothing on the console"
    fi
}
