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

# click_at X Y: a left click at the screen point X,Y, once the pointer is there. (xdotool's own
# mousemove --sync waits for the pointer to move, which it never does when it is there already.)
click_at() {
    local px=$1 py=$2
    pointer_there() { xdotool getmouselocation | grep -q "^x:$px y:$py "; }
    xdotool mousemove "$px" "$py"
    wait_for 20 pointer_there || fail "the pointer did not come to $px,$py"
    xdotool click 1
}

# require_tools TOOL...: dies naming the first of the tools that is not on PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (tools/install-deps test installs it)"
    done
}

# find_window PID: the id of the window of the program PID, as it shows on DISPLAY: the one that
# carries the program's WM_CLASS ("virabel", "Virabel") and PID as its _NET_WM_PID. Never by its
# title: a window manager may draw the frame in a client of its own that has the same title
# (mutter 44 and later do, in one of WM_CLASS "mutter-x11-frames").
find_window() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^virabel$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_PID WM_CLASS 2>/dev/null | paste -sd ' ' |
            grep -qx "_NET_WM_PID(CARDINAL) = $1 WM_CLASS(STRING) = \"virabel\", \"Virabel\"" &&
            echo "$w" && return 0
    done
    return 1
}

# find_wine_window: the visible top-level window titled Virabel of the Windows program under Wine,
# whose class Wine names after the program file (the program's other windows, Windows' input
# method windows, never show; a tooltip is titled Virabel too, but shows only on the pointer).
find_wine_window() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^virabel\.exe$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Virabel"' &&
            echo "$w" && return 0
    done
    return 1
}

# wait_for_window PID STDERR: waits for the window of the program PID and puts its id in wid;
# dies, with what the program wrote to the file STDERR, if the program ends first or shows none.
wait_for_window() {
    local pid=$1 stderr=$2 status
    window_or_end() { ! kill -0 "$pid" 2>/dev/null || find_window "$pid"; }
    wait_for 20 window_or_end
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        die "the program ended with status $status before its window showed: $(cat "$stderr")"
    fi
    wid=$(find_window "$pid") || die "the program showed no window; it said: $(cat "$stderr")"
}

# magick ARG...: ImageMagick's command, whichever its version: magick on 7, convert on 6.
if ! command -v magick >/dev/null 2>&1; then
    magick() { convert "$@"; }
fi

# pixels IMAGE X,Y...: prints "r,g,b" (0 to 255) for each point of IMAGE, one a line.
pixels() {
    local image=$1 format="" p
    shift
    for p in "$@"; do
        format+="%[fx:round(255*p{$p}.r)],%[fx:round(255*p{$p}.g)],%[fx:round(255*p{$p}.b)]\n"
    done
    magick "$image" -format "$format" info:
}

# close_colours A B: the colours r,g,b A and B differ by at most 6 in each channel.
close_colours() {
    local a b i
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    [ "${#a[@]}" -eq 3 ] && [ "${#b[@]}" -eq 3 ] || return 1
    for i in 0 1 2; do
        [ $((a[i] > b[i] ? a[i] - b[i] : b[i] - a[i])) -le 6 ] || return 1
    done
}

# differing_pixels A B: prints how many pixels of the images A and B differ. compare prints the
# count alone on ImageMagick 6 ("12") and with its share on 7 ("12 (0.0003)"), in %g form for
# large counts; this prints the whole number. Fails, saying why, where the two cannot be compared
# (a missing file, other sizes).
differing_pixels() {
    local said count sizes
    # ImageMagick 6 compares images of other sizes over the part they share.
    sizes=$(magick "$1" "$2" -format '%wx%h\n' info: 2>&1 | uniq)
    if [ "$(wc -l <<<"$sizes")" -ne 1 ]; then
        echo "cannot compare $1 with $2: "$sizes >&2
        return 1
    fi
    said=$(compare -metric AE "$1" "$2" null: 2>&1)
    count=${said%% *}
    if ! [[ $count =~ ^[0-9]+(\.[0-9]+)?([eE]\+?[0-9]+)?$ ]]; then
        echo "cannot compare $1 with $2: $said" >&2
        return 1
    fi
    printf '%.0f\n' "$count"
}

# same_image A B: the images A and B are the same pixel for pixel.
same_image() { [ "$(differing_pixels "$1" "$2")" = 0 ]; }

# The processes started so far, ended by stop_started in the reverse order: each is asked to end
# (SIGTERM) and, if it is still there 5 seconds later, made to (SIGKILL; xfwm4 4.20 sometimes
# does not end on SIGTERM).
pids=()
stop_started() {
    local i pid
    # A process that has ended but is not waited for yet is a zombie (state Z).
    ended() { [ ! -e "/proc/$pid" ] || [ "$(sed 's/.*) //; s/ .*//' "/proc/$pid/stat" 2>/dev/null)" = Z ]; }
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null
        wait_for 5 ended || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

# make_work NAME: a temporary folder of the test's own, in work, removed when the script ends,
# after every process it started has been ended.
make_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-$1.XXXXXX") || die "cannot make a temporary folder"
    trap 'stop_started; rm -rf "$work"' EXIT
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

# start_display WORK [OPTION...]: Xvfb on a free display (1024x768 at 96 dpi), with any further
# options given, exported as DISPLAY.
start_display() {
    local work=$1
    shift
    local xvfb
    # -noreset: by default the server starts afresh whenever its last client leaves, and a client
    # that connects in that moment (the first program of a test, after the check below) is
    # refused.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset "$@" 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    has_display() { grep -q '^[0-9][0-9]*$' "$work/display"; }
    wait_for 20 has_display || die "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    answers() { kill -0 "$xvfb" 2>/dev/null && xdpyinfo >/dev/null 2>&1; }
    wait_for 20 answers || die "Xvfb on $DISPLAY does not answer ($(kill -0 "$xvfb" 2>/dev/null &&
        echo "it runs" || echo "it has ended")): $(cat "$work/xvfb.log"; xdpyinfo 2>&1 | head -n 3)"
}

# start_session_bus WORK: a session bus of its own that starts no services, exported as
# DBUS_SESSION_BUS_ADDRESS, for the desktops' window managers and the programs beside them.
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
    wait_for 20 has_bus || die "the session bus did not start: $(cat "$work/dbus.log")"
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
}

# wm_named NAME: the window manager on DISPLAY calls itself NAME (the _NET_WM_NAME of its
# _NET_SUPPORTING_WM_CHECK window), so it has taken over the screen.
wm_named() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$1\""
}

# wm_name_starts TEXT: as wm_named, for a window manager whose name goes on with its version.
wm_name_starts() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] &&
        xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qF "_NET_WM_NAME(UTF8_STRING) = \"$1"
}

# start_window_manager WORK [NAME]: a window manager on DISPLAY; NAME is one of
#   openbox  openbox with its default configuration (the default)
#   xfwm4    Xfce's, without its compositor
#   mutter   GNOME's, on X11; it wants a session bus (start_session_bus)
#   kwin     Plasma's kwin_x11 with the Breeze decoration; it wants a session bus too
#   marco    MATE's, with its default theme and compositor; it wants a session bus too
#   muffin   Cinnamon's; it wants a session bus too
#   icewm    IceWM with its default configuration and its own taskbar
# All but openbox keep their caches, data and settings in WORK.
start_window_manager() {
    local work=$1 name=${2:-openbox} wm_name pid
    if [ "$name" = openbox ]; then
        local rc=/etc/xdg/openbox/rc.xml
        [ -r "$rc" ] || die "openbox's default configuration $rc is missing"
        openbox --sm-disable --config-file "$rc" >"$work/openbox.log" 2>&1 &
        pids+=($!)
        wm_ready() { xprop -root _OB_CONFIG_FILE | grep -q '='; }
        wait_for 20 wm_ready || die "openbox did not start: $(cat "$work/openbox.log")"
        return
    fi
    mkdir -p "$work/cache" "$work/data"
    case $name in
    xfwm4)
        wm_name=Xfwm4
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
            xfwm4 --replace --compositor=off --sm-client-disable >"$work/$name.log" 2>&1 &
        ;;
    mutter)
        wm_name=Mutter
        # mutter 44 and later draw the title bars in a GTK client of their own, which takes its
        # buttons from GTK's settings: a GNOME session's settings daemon hands GTK the desktop's
        # button layout (org.gnome.desktop.wm.preferences button-layout, 'appmenu:close'), which
        # here the settings file does. Without it GTK's own layout adds a minimize button.
        mkdir -p "${XDG_CONFIG_HOME:?}/gtk-4.0"
        printf '[Settings]\ngtk-decoration-layout=appmenu:close\n' >"$XDG_CONFIG_HOME/gtk-4.0/settings.ini"
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory \
            mutter --x11 --replace --sm-disable >"$work/$name.log" 2>&1 &
        ;;
    kwin)
        wm_name=KWin
        mkdir -p "${XDG_CONFIG_HOME:?}"
        printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n' \
            >"$XDG_CONFIG_HOME/kwinrc"
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
            kwin_x11 --replace >"$work/$name.log" 2>&1 &
        ;;
    marco)
        wm_name="Metacity (Marco)"
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory \
            marco --replace --sm-disable >"$work/$name.log" 2>&1 &
        ;;
    muffin)
        wm_name="Mutter (Muffin)"
        # muffin 6 refuses to start in a session it does not know to be X11.
        XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory \
            XDG_SESSION_TYPE=x11 muffin --replace --sm-disable >"$work/$name.log" 2>&1 &
        ;;
    icewm)
        # IceWM calls itself by its name and version.
        wm_name="IceWM "
        mkdir -p "$work/icewm"
        ICEWM_PRIVCFG="$work/icewm" icewm --replace >"$work/$name.log" 2>&1 &
        ;;
    *) die "no window manager called $name" ;;
    esac
    pid=$!
    pids+=("$pid")
    wm_up() {
        kill -0 "$pid" 2>/dev/null || return 1
        if [ "$name" = icewm ]; then wm_name_starts "$wm_name"; else wm_named "$wm_name"; fi
    }
    wait_for 30 wm_up || die "$name did not start: $(tail -n 20 "$work/$name.log")"
}

# start_other_program GEOMETRY: another program's window (xmessage) at GEOMETRY on DISPLAY; its
# window id in other.
start_other_program() {
    xmessage -geometry "$1" -name other "another program" >"$work/other.log" 2>&1 &
    pids+=($!)
    other_window() { xdotool search --onlyvisible --classname '^other$' | head -n 1 | grep .; }
    wait_for 20 other_window ||
        die "the other program's window did not show: $(cat "$work/other.log"; xdotool search --classname '^other$' 2>&1)"
    other=$(other_window)
}

# close_and_expect_end WID PID WORK: closes the window with Alt+F4, as a user does, and checks
# that the program then ends with status 0 having written nothing to WORK/stdout or WORK/stderr.
# A key lost while the keyboard map changes (xdotool lends keycodes to characters the map lacks)
# is pressed again while the window still shows, so what is checked is the program ending once
# its window has closed.
close_and_expect_end() {
    local wid=$1 pid=$2 work=$3
    window_gone() { ! xwininfo -id "$wid" >/dev/null 2>&1 || ! xwininfo -id "$wid" | grep -q IsViewable; }
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        fail "the program ended early, with status $?"
        expect_quiet_console "$work"
        return
    fi
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$wid" >/dev/null 2>&1
        xdotool key alt+F4
        wait_for 2 window_gone && break
    done
    expect_end "$pid" "$work"
}

# expect_end PID WORK: checks that the program PID, whose window has just been closed, ends with
# status 0 having written nothing to WORK/stdout or WORK/stderr.
expect_end() {
    local pid=$1 work=$2 status
    program_ended() { ! kill -0 "$pid" 2>/dev/null; }
    if wait_for 20 program_ended; then
        wait "$pid"
        status=$?
        [ "$status" -eq 0 ] && ok "closing the window ends the program" ||
            fail "the program ended with status $status"
    else
        fail "the program still runs after its window was closed"
    fi
    expect_quiet_console "$work"
}

# expect_quiet_console WORK: the program wrote nothing to WORK/stdout or WORK/stderr.
expect_quiet_console() {
    local work=$1 lines
    lines=$(cat "$work/stdout" "$work/stderr")
    if [ -n "$lines" ]; then
        fail "the program wrote to the console: $lines"
    else
        ok "nothing on the console"
    fi
}
