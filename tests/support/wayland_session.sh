# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Wayland sessions of the desktops, each compositor headless on one 1024x768 output with
# its Xwayland, for the window tests: GNOME's mutter, Plasma's kwin_wayland and sway.
# Source it after test_session.sh; it sets nothing up by itself. Each start_* function wants the
# private XDG_RUNTIME_DIR of clean_session, needs no start_display, and exports what a program in
# that session finds: WAYLAND_DISPLAY, Xwayland's DISPLAY (and XAUTHORITY where the compositor
# made one), XDG_SESSION_TYPE=wayland and no QT_QPA_PLATFORM. It sets wm_log to the compositor's
# log. The compositor is ended by its id, and so is its Xwayland, should that outlive it.

# xwayland_pid DISPLAY RUNTIME: the process id of the Xwayland that serves DISPLAY for the
# compositor whose runtime folder is RUNTIME. The compositor starts it (wlroots through a second
# fork, so it is no child of sway) and hands it its environment. A display number alone does not
# pick it out: an X server in a chroot holds its numbers in a /tmp of its own.
xwayland_pid() {
    local display=$1 runtime=$2 proc
    for proc in /proc/[0-9]*; do
        [ "$(cat "$proc/comm" 2>/dev/null)" = Xwayland ] || continue
        tr '\0' '\n' <"$proc/cmdline" 2>/dev/null | grep -qx -- "$display" || continue
        tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF -- "XDG_RUNTIME_DIR=$runtime" || continue
        echo "${proc#/proc/}"
        return
    done
    return 1
}

# enter_xwayland COMPOSITOR_PID NAME RUNTIME DISPLAY [XAUTHORITY]: exports the session's X
# display and waits until the compositor's X11 window manager, which calls itself NAME, has taken
# over its screen. Then notes Xwayland's process id in pids, just before the compositor's, so
# that the compositor is ended first (it ends its Xwayland itself) and Xwayland by its id after it.
enter_xwayland() {
    local compositor=$1 name=$2 runtime=$3 xpid i
    export DISPLAY=$4 XDG_SESSION_TYPE=wayland
    if [ -n "${5:-}" ]; then export XAUTHORITY=$5; else unset XAUTHORITY; fi
    unset QT_QPA_PLATFORM
    wm_up() { kill -0 "$compositor" 2>/dev/null && wm_named "$name"; }
    wait_for 30 wm_up || die "no X11 window manager $name on Xwayland's $DISPLAY: $(tail -n 20 "$wm_log")"
    xpid=$(xwayland_pid "$DISPLAY" "$runtime") || die "no Xwayland process of this session serves $DISPLAY"
    for i in "${!pids[@]}"; do
        if [ "${pids[i]}" = "$compositor" ]; then
            pids=("${pids[@]:0:i}" "$xpid" "${pids[@]:i}")
            return
        fi
    done
    pids+=("$xpid")
}

# start_gnome_wayland WORK: GNOME's compositor, mutter, headless, with its Xwayland. Wants a
# session bus (start_session_bus). mutter 51 has no session management left to switch off.
start_gnome_wayland() {
    local work=$1 pid options=()
    wm_log=$work/mutter-wayland.log
    mkdir -p "$work/cache" "$work/data"
    unset DISPLAY XAUTHORITY
    mutter --help 2>/dev/null | grep -q -- '--sm-disable' && options+=(--sm-disable)
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=memory \
        mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display wayland-test \
        "${options[@]}" >"$wm_log" 2>&1 &
    pid=$!
    pids+=("$pid")
    # mutter names in its log the X display it gives Xwayland, and leaves Xwayland's
    # authorisation in the runtime folder.
    xwayland_named() { kill -0 "$pid" 2>/dev/null && grep -q 'Using public X11 display :' "$wm_log"; }
    wait_for 30 xwayland_named || die "mutter started no Xwayland: $(tail -n 20 "$wm_log")"
    export WAYLAND_DISPLAY=wayland-test
    local display auth
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$wm_log" | head -n 1)
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n 1)
    [ -n "$auth" ] || die "mutter left no Xwayland authorisation in $XDG_RUNTIME_DIR"
    enter_xwayland "$pid" Mutter "$XDG_RUNTIME_DIR" "$display" "$auth"
}

# start_kwin_wayland WORK: Plasma's compositor, kwin_wayland, on its virtual backend with the
# Breeze decoration and its Xwayland. Wants a session bus (start_session_bus).
start_kwin_wayland() {
    local work=$1 pid kwin=kwin_wayland
    wm_log=$work/kwin-wayland.log
    mkdir -p "$work/cache" "$work/data" "$work/kwin" "${XDG_CONFIG_HOME:?}"
    unset DISPLAY XAUTHORITY
    # Where Xwayland hands XTEST's input to KWin through libei (KWin 6.1 and later), KWin asks the
    # user before it lets an X11 program emulate input; xdotool drives this session's program.
    printf '[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n\n[Xwayland]\nXwaylandEisNoPrompt=true\n' \
        >"$XDG_CONFIG_HOME/kwinrc"
    # kwin_wayland carries a file capability (to raise its limits or its priority), and a
    # container whose bounding set lacks that capability refuses to run it at all. A copy has no
    # capability and runs the same, at ordinary limits; it keeps the name, as kwin's own platform
    # plugin serves only a program of that name.
    if ! kwin_wayland --version >/dev/null 2>&1; then
        cp "$(command -v kwin_wayland)" "$work/kwin/kwin_wayland"
        kwin=$work/kwin/kwin_wayland
    fi
    # KWin hands the X display and its authorisation to the programs it starts; this one writes
    # them down and ends.
    cat >"$work/kwin/report" <<EOF
#!/bin/sh
printf '%s\\n%s\\n' "\$DISPLAY" "\$XAUTHORITY" >"$work/kwin/display.part"
mv "$work/kwin/display.part" "$work/kwin/display"
EOF
    chmod +x "$work/kwin/report"
    XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
        "$kwin" --virtual --xwayland --socket wayland-test --width 1024 --height 768 \
        --no-lockscreen --no-global-shortcuts "$work/kwin/report" >"$wm_log" 2>&1 &
    pid=$!
    pids+=("$pid")
    reported() { kill -0 "$pid" 2>/dev/null && [ -s "$work/kwin/display" ]; }
    wait_for 30 reported || die "kwin_wayland started no Xwayland: $(tail -n 20 "$wm_log")"
    export WAYLAND_DISPLAY=wayland-test
    enter_xwayland "$pid" KWin "$XDG_RUNTIME_DIR" "$(sed -n 1p "$work/kwin/display")" \
        "$(sed -n 2p "$work/kwin/display")"
}

# start_sway WORK: sway on wlroots' headless backend with its default settings, Xwayland started
# at once. sway before 1.8 refuses to run as root; there it runs as nobody, in a runtime folder
# of its own that nobody owns (a program's own runtime folder must be its own). Wants xhost then.
start_sway() {
    local work=$1 pid runtime=$1/sway-runtime as=() grant=""
    wm_log=$work/sway/sway.log
    mkdir -p "$work/sway"
    mkdir -m 700 "$runtime"
    unset DISPLAY XAUTHORITY
    local version
    version=$(sway --version | sed -n 's/^sway version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
    # shellcheck disable=SC2086
    if [ "$(id -u)" -eq 0 ] && version_before_1_8 $version; then
        chown nobody: "$runtime" "$work/sway"
        chmod 711 "$work"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        # Its Xwayland lets in nobody's own programs only, until nobody lets root in as well.
        grant="xhost +si:localuser:root >/dev/null && "
    fi
    cat >"$work/sway/config" <<EOF
xwayland force
swaybg_command -
output HEADLESS-1 resolution 1024x768 position 0 0
exec $grant printf '%s\\n' "\$DISPLAY" >"$work/sway/display.part" && mv "$work/sway/display.part" "$work/sway/display"
EOF
    XDG_RUNTIME_DIR=$runtime WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as[@]}" sway --config "$work/sway/config" >"$wm_log" 2>&1 &
    pid=$!
    pids+=("$pid")
    reported() { kill -0 "$pid" 2>/dev/null && [ -s "$work/sway/display" ]; }
    wait_for 30 reported || die "sway started no Xwayland: $(tail -n 20 "$wm_log")"
    # sway takes the first free wayland-N; a client finds it by its full path.
    local socket
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    [ -n "$socket" ] || die "sway made no Wayland socket in $runtime"
    export WAYLAND_DISPLAY=$socket SWAYSOCK
    SWAYSOCK=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    enter_xwayland "$pid" "wlroots wm" "$runtime" "$(head -n 1 "$work/sway/display")"
}
version_before_1_8() { [ "${1:-0}" -lt 1 ] || { [ "$1" -eq 1 ] && [ "${2:-0}" -lt 8 ]; }; }

# sway_window WID FIELD: what sway's tree says of the X11 window WID, one of
#   frame  "left, right, top, bottom": the border and title bar sway draws around it itself
#          (its X11 window manager publishes no _NET_FRAME_EXTENTS)
#   asked  "width height": the size the window asks for, before sway's own limits
sway_window() {
    swaymsg -t get_tree | python3 -c '
import json, sys
wid, field = int(sys.argv[1]), sys.argv[2]
def walk(node):
    if node.get("window") == wid:
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = walk(child)
        if found:
            return found
node = walk(json.load(sys.stdin))
if not node:
    sys.exit(1)
r, w, d = node["rect"], node["window_rect"], node["deco_rect"]
if field == "frame":
    print("%d, %d, %d, %d" % (w["x"], r["width"] - w["x"] - w["width"], d["height"] + w["y"],
                              r["height"] - w["y"] - w["height"]))
else:
    print(node["geometry"]["width"], node["geometry"]["height"])
' "$1" "$2"
}

# wm_supports ATOM: the X11 window manager lists ATOM in the root window's _NET_SUPPORTED.
wm_supports() { xprop -root _NET_SUPPORTED | sed 's/.*= //; s/,/ /g' | grep -qw "$1"; }

# start_wayland_desktop WORK NAME: the session of NAME, one of gnome-wayland, kwin-wayland, sway.
start_wayland_desktop() {
    case $2 in
    gnome-wayland) start_gnome_wayland "$1" ;;
    kwin-wayland) start_kwin_wayland "$1" ;;
    sway) start_sway "$1" ;;
    *) die "no Wayland desktop called $2" ;;
    esac
}

