#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program under one desktop's window manager, beside another program that is the
# active one, and checks what that window manager makes of the window: the title and the icon,
# the buttons it offers, the fixed size, no taskbar entry, kept above the other program's active
# window, the place in the middle of the screen and the keyboard focus at start. Then uses it as
# a person would, with xdotool: types a name at once, without a click, presses "Trova" and checks
# that the window grew and shows the values, the blue line at the bottom of the top strip and the
# sky picture from the client's top-left corner; clicks back into the name field and checks that
# it collapses. Then closes the window with the window manager's close and checks that the
# program ends, having written nothing to the console.
#
# Usage: window_x11_test.sh DESKTOP PROGRAM SKY_JPEG [SCREENSHOT]
#   DESKTOP     openbox, xfwm4 (Xfce), mutter (GNOME on X11), kwin (Plasma on X11, Breeze),
#               marco (MATE), muffin (Cinnamon), icewm, gnome-wayland (mutter as a headless
#               Wayland compositor; the program comes through its Xwayland, as in a GNOME
#               Wayland session), kwin-wayland (Plasma on Wayland: kwin_wayland and its
#               Xwayland) or sway (sway and its Xwayland)
#   SCREENSHOT  if given, receives a copy of the screenshot of the expanded window.
set -u

usage="usage: window_x11_test.sh DESKTOP PROGRAM SKY_JPEG [SCREENSHOT]"
desktop=${1:?$usage}
program=${2:?$usage}
sky=${3:?$usage}
screenshot_copy=${4:-}

# The client area as laid out, in pixels at 96 dots per inch (collapsed: the top strip only),
# and the frame the program assumes.
client_w=293
client_h=139
collapsed_h=32
nominal_left=3 nominal_right=3 nominal_top=29 nominal_bottom=3

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"
. "$(cd "$(dirname "$0")/../support" && pwd)/wayland_session.sh"

# What each desktop is, and where its own policy overrides what the window asks for.
#   start        the command that starts the desktop: its display and its window manager
#   wm_log       where its window manager writes what it says
#   wm           the window manager's program
#   session      what its sessions put in the environment of the programs in them
#   overrides    the actions it offers whatever the Motif hints say, and override_note why
#   tall_client  set where it makes a decorated client at least as tall as the frame's borders
#   grants_requested_size
#                where it gives the window a size another program asks for, over the size
#                hints: what it does instead of keeping the size
#   first_expand_shift
#                set where it may tell the program, once, a client place that is not the one it
#                gave (see where it is checked)
# Each refusal is named in a note when it shows; every other promise is checked as everywhere.
case $desktop in
openbox)
    start=(start_x11_desktop openbox)
    wm=openbox
    session=()
    overrides="_NET_WM_ACTION_MINIMIZE"
    override_note="openbox offers minimize and draws its own minimize and maximize buttons whatever the Motif hints say"
    ;;
xfwm4)
    start=(start_x11_desktop xfwm4)
    wm=xfwm4
    session=(XDG_CURRENT_DESKTOP=XFCE XDG_SESSION_TYPE=x11)
    overrides=""
    ;;
mutter)
    start=(start_x11_desktop mutter)
    wm=mutter
    session=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11)
    overrides=""
    ;;
kwin)
    start=(start_x11_desktop kwin)
    wm=kwin_x11
    session=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=x11)
    overrides="_NET_WM_ACTION_MINIMIZE"
    override_note="KWin offers minimize and draws a minimize button whatever the Motif hints say (it ignores their minimize function)"
    tall_client=1
    ;;
marco)
    start=(start_x11_desktop marco)
    wm=marco
    session=(XDG_CURRENT_DESKTOP=MATE XDG_SESSION_TYPE=x11)
    overrides=""
    ;;
muffin)
    start=(start_x11_desktop muffin)
    wm=muffin
    session=(XDG_CURRENT_DESKTOP=X-Cinnamon XDG_SESSION_TYPE=x11)
    overrides=""
    ;;
icewm)
    start=(start_x11_desktop icewm)
    wm=icewm
    session=(XDG_CURRENT_DESKTOP=ICEWM XDG_SESSION_TYPE=x11)
    overrides="_NET_WM_ACTION_RESIZE"
    override_note="IceWM lists resize among the actions of every window with a border, whatever its size hints (a drag of the frame does not resize this one)"
    grants_requested_size="IceWM gives a window the size another program asks for in a ConfigureRequest, whatever the window's size hints; a person cannot resize it"
    first_expand_shift=1
    ;;
gnome-wayland)
    start=(start_wayland_session gnome-wayland)
    wm=mutter wayland=1
    session=(XDG_CURRENT_DESKTOP=GNOME)
    overrides=""
    ;;
kwin-wayland)
    start=(start_wayland_session kwin-wayland)
    wm=kwin_wayland wayland=1
    session=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true)
    overrides="_NET_WM_ACTION_MINIMIZE"
    override_note="KWin offers minimize and draws a minimize button whatever the Motif hints say (it ignores their minimize function)"
    tall_client=1
    ;;
sway)
    # sway floats a window of fixed size and draws its title bar and border itself. What it
    # refuses is named where it is checked.
    start=(start_wayland_session sway)
    wm=sway wayland=1
    session=(XDG_CURRENT_DESKTOP=sway)
    overrides=""
    ;;
*) die "no desktop called $desktop; $usage" ;;
esac

tools=(xprop xwininfo xdotool wmctrl xmessage import compare dbus-daemon "$wm")
command -v magick >/dev/null 2>&1 || tools+=(convert)
[ -n "${wayland:-}" ] && tools+=(Xwayland) || tools+=(Xvfb)
[ "$desktop" = sway ] && tools+=(swaymsg grim python3 setpriv xhost)
require_tools "${tools[@]}"
[ -x "$program" ] || die "no program at $program"
[ -r "$sky" ] || die "no sky picture at $sky"

make_work "$desktop"

clean_session "$work"
unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP XDG_SESSION_TYPE KDE_FULL_SESSION \
    KDE_SESSION_VERSION XAUTHORITY
# Whatever reads settings through GSettings reads and writes none.
export GSETTINGS_BACKEND=memory

# --- the desktop: display, session bus, window manager ---

# start_x11_desktop NAME: Xvfb and the window manager NAME of start_window_manager.
start_x11_desktop() {
    start_display "$work"
    start_window_manager "$work" "$1"
    wm_log="$work/$1.log"
}
# start_wayland_session NAME: the Wayland desktop NAME of start_wayland_desktop and its Xwayland.
start_wayland_session() {
    start_wayland_desktop "$work" "$1"
}

start_session_bus "$work"
"${start[@]}"
ok "$desktop manages the display $DISPLAY"

# --- another program, active, and then this one ---

start_other_program 600x400+200+150
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')" = "$(printf '0x%x' "$1")" ]; }
activate() {
    # sway's X11 window manager does not act on xdotool's activation request (sway 1.7 to 1.12
    # here): sway's own focus command, as its keyboard shortcuts give it, activates the window.
    if [ "$desktop" = sway ]; then swaymsg "[id=$1] focus" >/dev/null; else xdotool windowactivate --sync "$1" >/dev/null 2>&1; fi
}
activate "$other"
wait_for 20 active_is "$other" || die "the other program could not be made active"

# In a build with AddressSanitizer, the program's allocations are unwound through Qt's own
# frames, which keep no frame pointers, so that a leak of Qt's the suppressions name is known by
# where it comes from (tests/sanitizers/lsan.supp).
env "${session[@]}" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"} "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")

wait_for_window "$program_pid" "$work/stderr"
hex_wid=$(printf '0x%x' "$wid")
frame_extents() {
    if [ "$desktop" = sway ]; then sway_window "$wid" frame; else xprop -id "$wid" _NET_FRAME_EXTENTS | grep '=' | sed 's/.*= //'; fi
}
managed() { frame_extents | grep -q . && xprop -id "$wid" WM_STATE | grep -q 'Normal'; }
wait_for 20 managed || die "$desktop did not frame the window"

# The keyboard focus comes to the window at start, although another program was active: the
# window manager gives it on mapping, or on the program's activation request right after.
has_focus() { [ "$(xdotool getwindowfocus)" = "$wid" ] && active_is "$wid"; }
if wait_for 20 has_focus; then
    ok "the window is active and has the keyboard focus at start"
else
    fail "no keyboard focus at start: focus on $(xdotool getwindowfocus), active $(xprop -root _NET_ACTIVE_WINDOW)"
    # So that the rest can be seen.
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1
fi

props=$(xprop -id "$wid")
IFS=', ' read -r left right top bottom <<<"$(frame_extents)"

# Title and icon.
grep -qx '_NET_WM_NAME(UTF8_STRING) = "Virabel"' <<<"$props" &&
    grep -qx 'WM_NAME(STRING) = "Virabel"' <<<"$props" &&
    ok "title Virabel" || fail "the title is not Virabel: $(grep -E '^(WM_NAME|_NET_WM_NAME)' <<<"$props")"
grep -q 'Icon (32 x 32)' <<<"$props" && ok "32 x 32 icon" || fail "no 32 x 32 _NET_WM_ICON"
[ "$wm" = mutter ] && echo "note: mutter draws no icon in any title bar; the icon is for the shell's views"

# The window is a normal top-level window of its own, not a dialog of an invisible parent.
type=$(sed -n 's/^_NET_WM_WINDOW_TYPE(ATOM) = //p' <<<"$props")
[ "$type" = "_NET_WM_WINDOW_TYPE_NORMAL" ] && ! grep -q '^WM_TRANSIENT_FOR' <<<"$props" &&
    ok "a normal window, transient for no other" ||
    fail "window type '$type', $(grep '^WM_TRANSIENT_FOR' <<<"$props" || echo 'no WM_TRANSIENT_FOR')"

# The Motif hints ask for a title and a close button, no minimize or maximize button.
motif=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props")
if [ -z "$motif" ]; then
    fail "the window sets no _MOTIF_WM_HINTS"
else
    IFS=', ' read -r mflags mfunctions mdecorations _ <<<"$motif"
    mflags=$((mflags)) mfunctions=$((mfunctions)) mdecorations=$((mdecorations))
    # functions: 1 all, 2 resize, 4 move, 8 minimize, 16 maximize, 32 close
    # decorations: 1 all, 8 title, 32 minimize, 64 maximize
    if (((mflags & 3) == 3)) &&
        ((mfunctions & 32)) && ! ((mfunctions & (1 | 8 | 16))) &&
        ((mdecorations & 8)) && ! ((mdecorations & (1 | 32 | 64))); then
        ok "Motif hints ask for title and close only ($motif)"
    else
        fail "the Motif hints do not ask for close only: $motif"
    fi
fi

# What the window manager offers: close and move, never resize or maximize; no minimize either,
# except where its own policy adds it, which is named.
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //; s/,//g')
has_action() { grep -qw "$1" <<<"$actions"; }
offered=""
for a in _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MOVE; do has_action "$a" || offered+=" lacks $a;"; done
for a in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT \
    _NET_WM_ACTION_MINIMIZE; do
    if has_action "$a"; then
        if grep -qw "$a" <<<"$overrides"; then
            echo "note: $override_note"
        else
            offered+=" offers $a;"
        fi
    fi
done
if [ "$desktop" = sway ] && ! wm_supports _NET_WM_ALLOWED_ACTIONS; then
    echo "note: sway's X11 window manager publishes no _NET_WM_ALLOWED_ACTIONS; sway has no minimize or maximize, and its resize is tried below"
else
    [ -z "$offered" ] && ok "$desktop offers close and no resize, maximize or minimize of its own accord" ||
        fail "$desktop's actions:$offered (all: $actions)"
fi

# collapsed_client: the client height the window manager gives the collapsed window. KWin makes
# a decorated client at least as tall as the frame's borders together, whatever the size hints.
collapsed_client=$collapsed_h
if [ -n "${tall_client:-}" ] && ((top + bottom > collapsed_h)); then
    collapsed_client=$((top + bottom))
    echo "note: $desktop makes a decorated client at least as tall as its frame's borders ($top + $bottom here): the collapsed client is $client_w by $collapsed_client, not $client_w by $collapsed_h"
fi
if [ "$desktop" = sway ] && ((collapsed_h < 50)); then
    collapsed_client=50
    echo "note: sway makes every floating window at least 75 by 50 (its floating_minimum_size), whatever the size hints: the collapsed client is $client_w by 50, not $client_w by $collapsed_h"
fi

# fixed_at HINTED SHOWN: the size hints fix the window at the laid-out width and the client
# height HINTED, and the client is that wide and SHOWN high.
size_now() { echo "$(xwininfo -id "$wid" | sed -n 's/^ *Width: //p') by $(xwininfo -id "$wid" | sed -n 's/^ *Height: //p')"; }
fixed_at() {
    local p min max
    p=$(xprop -id "$wid" WM_NORMAL_HINTS)
    min=$(sed -n 's/^\t*program specified minimum size: //p' <<<"$p")
    max=$(sed -n 's/^\t*program specified maximum size: //p' <<<"$p")
    [ "$min" = "$client_w by $1" ] && [ "$max" = "$min" ] && [ "$(size_now)" = "$client_w by $2" ]
}
describe_size() { echo "client $(size_now); $(xprop -id "$wid" WM_NORMAL_HINTS | grep -E 'minimum|maximum' | tr -s '\t\n' '  ')"; }
if fixed_at "$collapsed_h" "$collapsed_client"; then
    ok "starts collapsed, fixed at $client_w by $collapsed_h, the client $client_w by $collapsed_client"
else
    fail "does not start collapsed: $(describe_size)"
fi

# No taskbar entry, kept above: the window manager's own state holds both once it manages it.
state_has() { xprop -id "$wid" _NET_WM_STATE | grep -qw "$1"; }
# Only sway's X11 window manager drops either, where it does not support it.
state_dropped() { [ "$desktop" = sway ] && ! wm_supports "$1" && ! state_has "$1"; }
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_ABOVE; do
    if state_has "$state"; then
        ok "$desktop keeps $state"
    elif state_dropped "$state"; then
        echo "note: sway's X11 window manager lists no $state in _NET_SUPPORTED and writes _NET_WM_STATE back without it"
    else
        fail "no $state: $(xprop -id "$wid" _NET_WM_STATE)"
    fi
done

# Centred at the collapsed size in the screen's work area, what the desktop's panels leave free
# (IceWM's taskbar takes the bottom of the screen). The program centres the window with the frame
# as laid out; the window manager's own frame may differ, and the centre then moves by half the
# difference.
# where_now: the client's top-left corner on the screen, in x and y.
where_now() {
    local info
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}
where_now
start_x=$x start_y=$y
root=$(xwininfo -root)
area_x=0 area_y=0
screen_w=$(sed -n 's/^ *Width: //p' <<<"$root")
screen_h=$(sed -n 's/^ *Height: //p' <<<"$root")
workarea=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/^_NET_WORKAREA(CARDINAL) = //p')
[ -n "$workarea" ] && IFS=', ' read -r area_x area_y screen_w screen_h _ <<<"$workarea"
abs() { echo $(($1 < 0 ? -$1 : $1)); }
# Twice the offsets, to stay in whole numbers.
dx2=$(abs $((2 * (x - area_x) - left + client_w + right - screen_w)))
dy2=$(abs $((2 * (y - area_y) - top + collapsed_h + bottom - screen_h)))
allow_x2=$((2 + $(abs $(((right - left) - (nominal_right - nominal_left))))))
allow_y2=$((2 + $(abs $(((bottom - top) - (nominal_bottom - nominal_top))))))
if [ "$desktop" = sway ]; then
    # sway centres the client of a new floating window on the output, its title bar above it.
    dx2=$(abs $((2 * x + client_w - screen_w))) dy2=$(abs $((2 * y + collapsed_client - screen_h)))
    allow_x2=1 allow_y2=1
fi
if [ "$dx2" -le "$allow_x2" ] && [ "$dy2" -le "$allow_y2" ]; then
    ok "centred: client at $x,$y, frame $left,$right,$top,$bottom in a ${screen_w}x$screen_h work area at $area_x,$area_y"
else
    fail "not centred: client at $x,$y, frame $left,$right,$top,$bottom in a ${screen_w}x$screen_h work area at $area_x,$area_y"
fi
# The program places the window itself, rather than leaving it to the window manager's policy.
location=$(sed -n 's/^\t*user specified location: //p' <<<"$props")
if [ "$desktop" = sway ]; then
    # The place the program works out with the frame as laid out, which sway does not take.
    IFS=', ' read -r asked_x asked_y <<<"$location"
    if [ -n "$asked_x" ] && (($(abs $((2 * (asked_x - nominal_left) + nominal_left + client_w + nominal_right - screen_w))) <= 1)) &&
        (($(abs $((2 * (asked_y - nominal_top) + nominal_top + collapsed_h + nominal_bottom - screen_h))) <= 1)); then
        ok "the program asked for the centre ($location)"
        echo "note: sway places a new floating window itself and takes no place the window asks for"
    else
        fail "the program asked for no place, or another one than the centre: '$location'"
    fi
else
    [ "$location" = "$x, $y" ] && ok "the program asked for that place" ||
        fail "the program asked for no place, or another one: '$location'"
fi

# --- a search, typed at once ---

# click X Y: a left click at the client point X,Y, where the client is now.
# sway hears nothing of xdotool's clicks, which reach the X clients alone; a click of its own
# user focuses the window first, which is what sway's focus command does here.
click() {
    [ "$desktop" = sway ] && swaymsg "[id=$wid] focus" >/dev/null
    where_now
    click_at $((x + $1)) $((y + $2))
}
# Keys typed at start, before any click, go into the name field the search reads.
# Xwayland 24.1.14 (under sway 1.12 and KWin 6.7) loses the first key xdotool's keyboard sends
# after the compositor's own keyboard (a key no user presses there); a Shift, which types
# nothing, goes first.
[ -n "${wayland:-}" ] && xdotool key shift
xdotool type --delay 20 "gherardo"
# KWin 6.7 takes xdotool's pointer from Xwayland through libei and loses its first button press:
# a click where no window lies goes first.
[ -n "${wayland:-}" ] && click_at 1 1
click 260 16 # "Trova"
expanded() { fixed_at "$client_h" "$client_h"; }
wait_for 20 expanded &&
    ok "\"gherardo\" typed at start and Trova expand the window to $client_w by $client_h" ||
    fail "the window did not expand after a search typed at start: $(describe_size)"
if [ "$desktop" = sway ]; then
    # sway_recentred HEIGHT: the client, HEIGHT high, is centred on the output again; x and y
    # follow it.
    sway_recentred() {
        local info
        info=$(xwininfo -id "$wid")
        x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
        y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
        (($(abs $((2 * x + client_w - screen_w))) <= 1 && $(abs $((2 * y + $1 - screen_h))) <= 1))
    }
    wait_for 20 sway_recentred "$client_h" &&
        echo "note: sway centres a floating window again at every size it takes, so its top-left corner moves (client now at $x,$y)" ||
        fail "the expanded window is not centred as sway places it: client at $x,$y"
fi
# stays_put WHAT X Y: the client's top-left corner is at X,Y, as it was before WHAT.
stays_put() {
    where_now
    [ "$x,$y" = "$2,$3" ] && ok "the top-left corner stays in place on $1" ||
        fail "the window moved on $1: client at $x,$y, not $2,$3"
}
if [ -n "${first_expand_shift:-}" ]; then
    # IceWM 3.3 tells the program, in the ConfigureNotify it sends once it has framed the
    # window, a client place lower by its title bar less its bottom border than the one it gave
    # it; Qt takes that for the window's place and asks for it with its next size, so the first
    # expand moves the window down by that much, once. Later IceWM reports the place it gives.
    where_now
    if [ "$x,$y" = "$start_x,$((start_y + top - bottom))" ]; then
        echo "note: $desktop moved the window $((top - bottom)) pixels down on the first expand: it reported, on framing the window, a client place $((top - bottom)) pixels ($top - $bottom) below the one it had given, and the program asked for that place with its new size"
        start_y=$y
    fi
fi
# (sway moves it back to the centre instead, checked above.)
[ "$desktop" = sway ] || stays_put "the expand" "$start_x" "$start_y"

# --- the screenshot ---

# shoot_client FILE HEIGHT: the client area as it shows, HEIGHT rows of it. On an X server of its
# own that is a cut from the screen. Xwayland shows no root window to read, so there it is a cut
# from the window manager's frame window, which holds the title bar and the client as drawn.
shoot_client() {
    local file=$1 height=$2 frame offset_x offset_y
    where_now
    if [ "$desktop" = sway ]; then
        # sway hands out what its output shows (wlroots' screen copy, which grim reads).
        grim "$work/shot.png" || return 1
        magick "$work/shot.png" -crop "${client_w}x$height+$x+$y" +repage "$file"
    elif [ -n "${wayland:-}" ] && xwininfo -children -id "$wid" | grep -q '^ *Parent window id: .*(the root window)'; then
        # KWin 6.7 frames no X11 window in Xwayland: the client holds all there is to read.
        import -window "$wid" "$work/shot.png" || return 1
        magick "$work/shot.png" -crop "${client_w}x$height+0+0" +repage "$file"
    elif [ -n "${wayland:-}" ]; then
        frame=$(xwininfo -children -id "$wid" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        import -window "$frame" "$work/frame.png" || return 1
        offset_x=$(xwininfo -id "$wid" | sed -n 's/^ *Relative upper-left X: *//p')
        offset_y=$(xwininfo -id "$wid" | sed -n 's/^ *Relative upper-left Y: *//p')
        magick "$work/frame.png" -crop "${client_w}x$height+$offset_x+$offset_y" +repage "$file"
        cp "$work/frame.png" "$work/shot.png"
    else
        import -window root "$work/shot.png" || return 1
        magick "$work/shot.png" -crop "${client_w}x$height+$x+$y" +repage "$file"
    fi
}

# Line1: the two bottom rows of the 32-row top strip are blue across the whole width.
line_points=()
for lx in 0 1 60 146 250 291 292; do line_points+=("$lx,30" "$lx,31"); done
# line_is_blue IMAGE: every point of the line is blue.
line_is_blue() {
    local c
    mapfile -t line < <(pixels "$1" "${line_points[@]}")
    [ "${#line[@]}" -eq "${#line_points[@]}" ] || return 1
    for c in "${line[@]}"; do [ "$c" = "0,0,255" ] || return 1; done
}
# A frame may round its bottom corners over the client's edge pixels (Breeze 6.7 does, about 8
# pixels deep): what is read of the client's bottom row and right-hand column lies 12 pixels
# away from those corners.
# The picture: one picture pixel to one screen pixel from the client's top-left corner, and the
# white background in the row below it (the picture is 138 rows high, the client 139).
picture_points=(0,0 1,0 0,1 3,3 4,100 150,50 200,70 280,137 292,125 292,33)
mapfile -t expected < <(pixels "$sky" "${picture_points[@]}")
# sky_mismatch IMAGE: the points where IMAGE does not show the picture, with what it shows.
sky_mismatch() {
    local seen i
    mapfile -t seen < <(pixels "$1" "${picture_points[@]}")
    for i in "${!picture_points[@]}"; do
        close_colours "${seen[i]:-none}" "${expected[i]}" ||
            echo -n " ${picture_points[i]}: ${seen[i]:-none} (picture ${expected[i]})"
    done
}
# The window draws the part it grew by once the window manager has resized it, and a compositing
# window manager shows it a moment later: the screenshot is taken again until it shows the blue
# line, the picture in the part the window grew by and the white row below it.
xdotool mousemove 0 0
drawn_expanded() {
    shoot_client "$work/client.png" $((client_h + 1)) && line_is_blue "$work/client.png" &&
        [ "$(pixels "$work/client.png" 12,138 280,138 | sort -u)" = "255,255,255" ] &&
        [ -z "$(sky_mismatch "$work/client.png")" ]
}
wait_for 20 drawn_expanded || shoot_client "$work/client.png" $((client_h + 1)) || die "no screenshot"
[ -n "$screenshot_copy" ] && cp "$work/shot.png" "$screenshot_copy"

# The line is blue, and the rows above and below it are not.
mapfile -t line < <(pixels "$work/client.png" "${line_points[@]}")
mapfile -t around < <(pixels "$work/client.png" 0,29 4,29 0,32 4,32 292,32)
blue=1
for c in "${line[@]}"; do [ "$c" = "0,0,255" ] || blue=0; done
for c in "${around[@]}"; do [ "$c" != "0,0,255" ] || blue=0; done
[ "${#line[@]}" -eq "${#line_points[@]}" ] && [ "$blue" -eq 1 ] &&
    ok "blue line on rows 30 and 31 of the client" ||
    fail "the blue line is not on rows 30 and 31 alone: ${line[*]} / around: ${around[*]}"

mismatch=$(sky_mismatch "$work/client.png")
[ -z "$mismatch" ] && ok "sky picture from the client's top-left corner" ||
    fail "the picture is not drawn from the top-left corner at its size:$mismatch"
mapfile -t below < <(pixels "$work/client.png" 12,138 150,138 280,138)
[ "${below[*]}" = "255,255,255 255,255,255 255,255,255" ] &&
    ok "white background below the picture" || fail "row 138 is not white: ${below[*]}"

# The values of the name found: dark text beside each caption, and red for the two values that
# run past the window's edge.
dark_in() { # IMAGE X Y W H: some pixel of the box is dark grey or black
    [ "$(magick "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 35% -format '%[fx:minima.r]' info:)" = "0" ]
}
red_in() {
    [ "$(magick "$1" -crop "$4x$5+$2+$3" +repage -fx 'r>0.8&&g<0.25&&b<0.25' -format '%[fx:maxima.r]' info:)" = "1" ]
}
shown=""
for row in 40 56 104; do dark_in "$work/client.png" 96 "$row" 190 13 || shown+=" row $row has no text;"; done
for row in 88 104; do red_in "$work/client.png" 96 "$row" 190 13 || shown+=" row $row is not red;"; done
[ -z "$shown" ] && ok "the values of Gherardo show, the long ones in red" || fail "values:$shown"

# The keys typed at start went into the field the search reads, which lies hidden beneath the
# name field: the name field itself shows no text.
! dark_in "$work/client.png" 61 10 90 13 &&
    ok "the keys typed at start are not in the visible name field" ||
    fail "the visible name field shows text: the focus at start was not in the field beneath it"

# --- kept above another program's active window ---

activate "$other"
wait_for 20 active_is "$other" || fail "the other program could not be made active"
above_other() {
    local stacking order="" w
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    for w in $stacking; do
        [ "$((w))" -eq "$other" ] && order+="o"
        [ "$((w))" -eq "$wid" ] && order+="v"
    done
    [ "$order" = "ov" ]
}
if [ "$desktop" = sway ]; then
    echo "note: sway puts the X11 window it focuses on top of the X stack; what shows on top is its own order, floating windows over tiled ones, checked on the screen"
else
    above_other && ok "above the other program's active window in $desktop's stacking order" ||
        fail "not above the other program: $(xprop -root _NET_CLIENT_LIST_STACKING)"
fi
if [ -z "${wayland:-}" ] || [ "$desktop" = sway ]; then
    # On the screen, too: the other program's window lies under the whole of this one, once the
    # window manager has restacked them.
    shown_above() { shoot_client "$work/above.png" $((client_h + 1)) && line_is_blue "$work/above.png"; }
    wait_for 20 shown_above && ok "the window shows over the other program's active window" ||
        fail "the window does not show over the other program's active window: ${line[*]}"
fi
{ state_has _NET_WM_STATE_SKIP_TASKBAR || state_dropped _NET_WM_STATE_SKIP_TASKBAR; } &&
    { state_has _NET_WM_STATE_ABOVE || state_dropped _NET_WM_STATE_ABOVE; } &&
    ok "skip-taskbar and above still held" || fail "the state changed: $(xprop -id "$wid" _NET_WM_STATE)"
if [ "$desktop" = sway ]; then
    # The other program floating too, and active: sway stacks its floating windows by focus.
    swaymsg "[id=$other] floating enable" >/dev/null
    activate "$other"
    wait_for 20 active_is "$other" || fail "the other program could not be made active again"
    covered() { shoot_client "$work/covered.png" $((client_h + 1)) && ! line_is_blue "$work/covered.png"; }
    if wait_for 10 covered; then
        echo "note: sway puts the floating window it focuses over every other floating one and keeps none above, whether or not it holds _NET_WM_STATE_ABOVE: the other program's active floating window covers this one"
    else
        ok "the window shows over the other program's active floating window"
    fi
fi

# --- a click back into the name field collapses the window ---

click 76 16
collapsed() { fixed_at "$collapsed_h" "$collapsed_client"; }
# Under load, Xwayland under mutter and KWin now and then never gets a press of xdotool's pointer
# after a pause, as it loses the first one at start (above), and the window stays inactive. Only
# such a click is made again: one that made the window active and did not collapse it fails.
if [ -n "${wayland:-}" ] && [ "$desktop" != sway ] && ! wait_for 5 collapsed && ! has_focus; then
    echo "note: the click into the name field did not make the window active; clicking again"
    click_at 1 1
    click 76 16
fi
wait_for 20 collapsed && ok "a click into the name field collapses the window" ||
    fail "the window did not collapse: $(describe_size)"
if [ "$desktop" = sway ]; then
    wait_for 20 sway_recentred "$collapsed_client" && ok "sway centres the collapsed window again" ||
        fail "the collapsed window is not centred as sway places it: client at $x,$y"
else
    stays_put "the collapse" "$start_x" "$start_y"
fi

resized() { [ "$(size_now)" != "$client_w by $collapsed_client" ]; }
if [ -z "${wayland:-}" ]; then
    # A person dragging the frame's bottom-right corner outwards does not resize the window
    # (xfwm4 moves it instead, as a drag of the title bar would). Under Wayland the compositor
    # draws or owns the frames, which xdotool's input does not reach.
    # The drag grabs the middle of the frame's borders there (xfwm4 does not take their outer
    # pixel), or, where the frame has none, the resize area the window manager keeps just
    # outside; it resizes another program's window under each window manager here.
    where_now
    corner_x=$((x + client_w + (right > 0 ? right / 2 : 2)))
    corner_y=$((y + collapsed_client + (bottom > 0 ? bottom / 2 : 2)))
    xdotool mousemove "$corner_x" "$corner_y"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((corner_x + 10 * step)) $((corner_y + 10 * step))
        sleep 0.05
    done
    xdotool mouseup 1
    ! wait_for 2 resized && ok "a drag of the frame's corner leaves it at $client_w by $collapsed_client" ||
        fail "$desktop let the window be resized by a drag of its corner: $(describe_size)"
fi
# The window manager keeps the size when another program asks for another one.
if [ "$desktop" = sway ]; then
    # sway's resize command, which its resize mode and its users run, sets a floating window to
    # the size asked for whatever the window's size hints: 400 by 300 with the frame, so the
    # client gets what is left inside the border and the title bar.
    swaymsg "[id=$wid] resize set 400 300" >/dev/null
    forced="$((400 - left - right)) by $((300 - top - bottom))"
    took_forced() { [ "$(size_now)" = "$forced" ]; }
    wait_for 20 took_forced &&
        echo "note: sway's resize command makes the window $forced, past its fixed size: sway keeps to no client's size hints there" ||
        fail "sway's resize did not give the window the size it sets: $(describe_size)"
elif [ -n "${grants_requested_size:-}" ]; then
    echo "note: $grants_requested_size"
else
    xdotool windowsize "$wid" 400 300 >/dev/null 2>&1
    ! wait_for 2 resized && ok "a request for another size leaves it at $client_w by $collapsed_client" ||
        fail "$desktop let the window be resized: $(describe_size)"
fi

# Text in a script the window's fonts cannot shape still shows, without a note on the console.
xdotool type --delay 20 "नमस्ते"
# xdotool lends keycodes to such characters and gives them back; nothing outside the program
# shows when it has taken the map back (the keys themselves may be lost to it), so this wait stays.
sleep 1

# What the window manager said about the window while it showed; closing it makes no entry
# of the program's.
complaints=$(grep -i -e "$hex_wid" -e "$(printf '0x%08x' "$wid")" "$wm_log")

# --- closing with the window manager's close ---

window_gone() { ! xwininfo -id "$wid" >/dev/null 2>&1 || ! xwininfo -id "$wid" | grep -q IsViewable; }
if [ -n "${wayland:-}" ]; then
    # Under Wayland the compositor takes the pointer from its own input devices: what xdotool
    # sends reaches the X clients only, not the compositor's title bars. So the close is the
    # compositor's on the request a window list makes; sway's title bar has no close button, and
    # its close is the kill command its keyboard shortcut runs.
    if [ "$desktop" = sway ]; then swaymsg "[id=$wid] kill" >/dev/null; else wmctrl -i -c "$wid"; fi
    wait_for 20 window_gone && ok "$wm's close closes the window" ||
        fail "the window is still there after $wm's close"
else
    # The close button: the rightmost in the title bar, about half the title bar's height in
    # from the frame's right edge, in every decoration here.
    where_now
    frame_right=$((x + client_w + right))
    frame_top=$((y - top))
    click_at $((frame_right - top / 2)) $((frame_top + top / 2))
    if wait_for 20 window_gone; then
        ok "the close button in $desktop's title bar closes the window"
    else
        fail "a click on the close button at $((frame_right - top / 2)),$((frame_top + top / 2)) did not close the window"
        wmctrl -i -c "$wid"
        wait_for 20 window_gone
    fi
fi
expect_end "$program_pid" "$work"

[ -z "$complaints" ] && ok "$desktop logged nothing about the window" ||
    fail "$desktop logged about the window: $complaints"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
