#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on its own Xvfb display under openbox, beside another program, and
# checks what the window system sees: the title, the hints that ask for a close button only, the
# fixed size, no taskbar entry, kept above the other program's active window, the place in the
# middle of the screen, the icon. Then uses it as a person would, with xdotool: types a name,
# presses "Trova" and checks in a screenshot that the window grew and shows the values, the blue
# line at the bottom of the top strip and the sky picture from the client's top-left corner;
# clicks back into the name field and checks that it collapses. Then closes the window and checks
# that the program ends, having written nothing to the console.
#
# Usage: window_x11_test.sh PROGRAM SKY_JPEG [SCREENSHOT]
#   SCREENSHOT, if given, receives a copy of the screenshot.
set -u

program=${1:?usage: window_x11_test.sh PROGRAM SKY_JPEG [SCREENSHOT]}
sky=${2:?usage: window_x11_test.sh PROGRAM SKY_JPEG [SCREENSHOT]}
screenshot_copy=${3:-}

# The client area as laid out, in pixels at 96 dots per inch (collapsed: the top strip only),
# and the frame the program assumes.
client_w=293
client_h=139
collapsed_h=32
nominal_left=3 nominal_right=3 nominal_top=29 nominal_bottom=3

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

for tool in Xvfb openbox xprop xwininfo xdotool xmessage import convert; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool is missing (tools/install-deps test installs it)"
done
[ -x "$program" ] || die "no program at $program"
[ -r "$sky" ] || die "no sky picture at $sky"

work=$(mktemp -d "${TMPDIR:-/tmp}/virabel-x11.XXXXXX") || die "cannot make a temporary folder"
cleanup() {
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT

clean_session "$work"

# --- the display and the window manager ---

start_display "$work"
start_window_manager "$work"

# --- another program, active, and then this one ---

xmessage -geometry 600x400+200+150 -name other "another program" >/dev/null 2>&1 &
pids+=($!)
other_window() { xdotool search --onlyvisible --classname '^other$' | head -n 1 | grep .; }
wait_for 10 other_window || die "the other program's window did not show"
other=$(other_window)

"$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")

find_window() { xdotool search --onlyvisible --name '^Virabel$' | head -n 1 | grep .; }
window_or_end() { ! kill -0 "$program_pid" 2>/dev/null || find_window; }
wait_for 15 window_or_end
if ! kill -0 "$program_pid" 2>/dev/null; then
    wait "$program_pid"
    die "the program ended with status $? before its window showed: $(cat "$work/stderr")"
fi
find_window >/dev/null ||
    die "no window titled Virabel appeared; the program said: $(cat "$work/stderr")"
wid=$(find_window)
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q '='; }
wait_for 5 managed || die "openbox did not frame the window"

props=$(xprop -id "$wid")
info=$(xwininfo -id "$wid")
value() { sed -n "s/^ *$1: *//p" <<<"$info"; }

# Title.
grep -qx '_NET_WM_NAME(UTF8_STRING) = "Virabel"' <<<"$props" &&
    grep -qx 'WM_NAME(STRING) = "Virabel"' <<<"$props" &&
    ok "title Virabel" || fail "the title is not Virabel: $(grep -E '^(WM_NAME|_NET_WM_NAME)' <<<"$props")"

# The Motif hints ask for a close button and no minimize or maximize button. (Openbox draws its
# own buttons whatever they say, so the hints are what is checked.)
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

# fixed_at HEIGHT: the window is fixed at the given client height and the laid-out width.
fixed_at() {
    local p min max size
    p=$(xprop -id "$wid" WM_NORMAL_HINTS)
    min=$(sed -n 's/^\t*program specified minimum size: //p' <<<"$p")
    max=$(sed -n 's/^\t*program specified maximum size: //p' <<<"$p")
    size="$(xwininfo -id "$wid" | sed -n 's/^ *Width: //p') by $(xwininfo -id "$wid" | sed -n 's/^ *Height: //p')"
    [ "$min" = "$client_w by $1" ] && [ "$max" = "$min" ] && [ "$size" = "$min" ]
}
# It starts collapsed to its top strip, fixed at that size.
if fixed_at "$collapsed_h"; then
    ok "starts collapsed, fixed at $client_w by $collapsed_h (WM_NORMAL_HINTS minimum = maximum)"
else
    fail "does not start fixed at $client_w by $collapsed_h: $(xprop -id "$wid" WM_NORMAL_HINTS | tr '\n' ' ')"
fi

# No taskbar entry, and the window manager keeps the state once the window is mapped.
skips_taskbar() { xprop -id "$wid" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR'; }
sleep 0.5
if skips_taskbar; then
    ok "_NET_WM_STATE_SKIP_TASKBAR"
else
    fail "no _NET_WM_STATE_SKIP_TASKBAR: $(xprop -id "$wid" _NET_WM_STATE)"
fi

# Kept above: the window manager holds the state, and the window stays above the other program
# even while that program is the active one.
keeps_above() { xprop -id "$wid" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'; }
keeps_above && ok "_NET_WM_STATE_ABOVE" || fail "no _NET_WM_STATE_ABOVE: $(xprop -id "$wid" _NET_WM_STATE)"
xdotool windowactivate --sync "$other" >/dev/null 2>&1
other_active() { [ "$(xdotool getactivewindow)" = "$other" ]; }
wait_for 5 other_active || fail "the other program could not be made active"
above_other() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local order="" w
    for w in $stacking; do
        [ "$((w))" -eq "$other" ] && order+="o"
        [ "$((w))" -eq "$wid" ] && order+="v"
    done
    [ "$order" = "ov" ]
}
above_other && ok "above the other program's active window" ||
    fail "not above the other program: $(xprop -root _NET_CLIENT_LIST_STACKING)"

# The icon.
grep -q 'Icon (32 x 32)' <<<"$props" && ok "32 x 32 icon" || fail "no 32 x 32 _NET_WM_ICON"

# Centred on the screen. The program centres the window with the frame as laid out; openbox's
# own frame may differ, and the centre then moves by half the difference.
x=$(value 'Absolute upper-left X')
y=$(value 'Absolute upper-left Y')
IFS=', ' read -r left right top bottom <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')"
root=$(xwininfo -root)
screen_w=$(sed -n 's/^ *Width: //p' <<<"$root")
screen_h=$(sed -n 's/^ *Height: //p' <<<"$root")
abs() { echo $(($1 < 0 ? -$1 : $1)); }
# Twice the offsets, to stay in whole numbers.
dx2=$(abs $((2 * x - left + client_w + right - screen_w)))
dy2=$(abs $((2 * y - top + collapsed_h + bottom - screen_h)))
allow_x2=$((2 + $(abs $(((right - left) - (nominal_right - nominal_left))))))
allow_y2=$((2 + $(abs $(((bottom - top) - (nominal_bottom - nominal_top))))))
if [ "$dx2" -le "$allow_x2" ] && [ "$dy2" -le "$allow_y2" ]; then
    ok "centred: client at $x,$y, frame $left,$right,$top,$bottom on a ${screen_w}x$screen_h screen"
else
    fail "not centred: client at $x,$y, frame $left,$right,$top,$bottom on ${screen_w}x$screen_h"
fi
# The program places the window itself, rather than leaving it to the window manager's policy
# (openbox happens to centre dialogs too, other window managers do not).
location=$(sed -n 's/^\t*user specified location: //p' <<<"$props")
[ "$location" = "$x, $y" ] && ok "the program asked for that place" ||
    fail "the program asked for no place, or another one: '$location'"

# --- a search, as a person makes it ---

# click X Y: a left click at the client point X,Y.
click() { xdotool mousemove --sync $((x + $1)) $((y + $2)) click 1; }
click 76 16             # into the name field
xdotool type --delay 20 "gherardo"
click 260 16            # "Trova"
expanded() { fixed_at "$client_h"; }
wait_for 5 expanded && ok "a name found expands the window to $client_w by $client_h" ||
    fail "the window did not expand after a search: $(xwininfo -id "$wid" | grep -E 'Width|Height' | tr '\n' ' ')"
x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')

# --- the screenshot ---

# pixels IMAGE X,Y...: prints "r,g,b" for each point, one a line.
pixels() {
    local image=$1 format="" p
    shift
    for p in "$@"; do
        format+="%[fx:round(255*p{$p}.r)],%[fx:round(255*p{$p}.g)],%[fx:round(255*p{$p}.b)]\n"
    done
    convert "$image" -format "$format" info:
}
# close A B: the colours r,g,b A and B differ by at most 6 in each channel.
close() {
    local a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    local i
    for i in 0 1 2; do
        [ "$(abs $((a[i] - b[i])))" -le 6 ] || return 1
    done
}

xdotool mousemove 0 0
sleep 0.3
import -window root "$work/shot.png" || die "no screenshot"
[ -n "$screenshot_copy" ] && cp "$work/shot.png" "$screenshot_copy"
convert "$work/shot.png" -crop "${client_w}x$((client_h + 1))+$x+$y" +repage "$work/client.png"

# Line1: the two bottom rows of the 32-row top strip are blue across the whole width; the rows
# above and below them are not.
line_points=()
for lx in 0 1 60 146 250 291 292; do line_points+=("$lx,30" "$lx,31"); done
mapfile -t line < <(pixels "$work/client.png" "${line_points[@]}")
mapfile -t around < <(pixels "$work/client.png" 0,29 4,29 0,32 4,32 292,32)
blue=1
for c in "${line[@]}"; do [ "$c" = "0,0,255" ] || blue=0; done
for c in "${around[@]}"; do [ "$c" != "0,0,255" ] || blue=0; done
[ "${#line[@]}" -eq "${#line_points[@]}" ] && [ "$blue" -eq 1 ] &&
    ok "blue line on rows 30 and 31 of the client" ||
    fail "the blue line is not on rows 30 and 31 alone: ${line[*]} / around: ${around[*]}"

# The picture: one picture pixel to one screen pixel from the client's top-left corner, and the
# white background in the row below it (the picture is 138 rows high, the client 139).
picture_points=(0,0 1,0 0,1 3,3 4,100 150,50 200,70 292,137 292,33)
mapfile -t seen < <(pixels "$work/client.png" "${picture_points[@]}")
mapfile -t expected < <(pixels "$sky" "${picture_points[@]}")
mismatch=""
for i in "${!picture_points[@]}"; do
    close "${seen[i]:-none}" "${expected[i]}" ||
        mismatch+=" ${picture_points[i]}: ${seen[i]:-none} (picture ${expected[i]})"
done
[ -z "$mismatch" ] && ok "sky picture from the client's top-left corner" ||
    fail "the picture is not drawn from the top-left corner at its size:$mismatch"
mapfile -t below < <(pixels "$work/client.png" 0,138 150,138 292,138)
[ "${below[*]}" = "255,255,255 255,255,255 255,255,255" ] &&
    ok "white background below the picture" || fail "row 138 is not white: ${below[*]}"

# The values of the name found: dark text beside each caption, and red for the two values that
# run past the window's edge.
dark_in() { # IMAGE X Y W H: some pixel of the box is dark grey or black
    [ "$(convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 35% -format '%[fx:minima.r]' info:)" = "0" ]
}
red_in() {
    [ "$(convert "$1" -crop "$4x$5+$2+$3" +repage -fx 'r>0.8&&g<0.25&&b<0.25' -format '%[fx:maxima.r]' info:)" = "1" ]
}
shown=""
for row in 40 56 104; do dark_in "$work/client.png" 96 "$row" 190 13 || shown+=" row $row has no text;"; done
for row in 88 104; do red_in "$work/client.png" 96 "$row" 190 13 || shown+=" row $row is not red;"; done
[ -z "$shown" ] && ok "the values of Gherardo show, the long ones in red" || fail "values:$shown"

# A click back into the name field collapses the window.
click 76 16
collapsed() { fixed_at "$collapsed_h"; }
wait_for 5 collapsed && ok "a click into the name field collapses the window" ||
    fail "the window did not collapse: $(xwininfo -id "$wid" | grep -E 'Width|Height' | tr '\n' ' ')"

# Text in a script the window's fonts cannot shape still shows, without a note on the console.
xdotool type --delay 20 "नमस्ते"
# xdotool lends keycodes to such characters and gives them back; let the keyboard map settle.
sleep 1

# --- closing ---

close_and_expect_end "$wid" "$program_pid" "$work"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
