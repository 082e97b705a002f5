#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real Windows program under Wine, on Xvfb under openbox, beside another program that is the
# active one, as the desktop tests check the Linux program: the title and the icon, the caption
# of an ordinary window with a close button and no minimize or maximize button, kept above the
# other program's active window (by SetWindowPos with HWND_TOPMOST, SWP_NOSIZE | SWP_NOMOVE, as
# Wine's trace shows the call), no taskbar entry (the taskbar's ITaskbarList::DeleteTab, which Wine
# turns into _NET_WM_STATE_SKIP_TASKBAR), fixed in size, the client 293x32 collapsed and 293x139
# after a search, centred, the top-left corner kept, the keys typed at start found, a hit with its
# six values and the two long ones red, the tooltip of a red value, a miss, and Alt+F4 ending it
# with status 0, with nothing written for a debugger (Qt's notes, which Wine's trace shows); and
# at 144 dpi the whole window scaled by 1.5. Then the Linux program, the same search on the same
# display: the two screenshots show the same things in the same places and colours
# (compare_windows.py).
#
# Usage: window_wine_test.sh WINE_RUN TEMPLATE PROGRAM_EXE LINUX_PROGRAM SKY_JPEG [SCREENSHOT]
#   WINE_RUN and TEMPLATE: tools/wine-run and its template prefix
#   SCREENSHOT, if given, receives a screenshot of the Windows program's expanded window, framed.
set -u

usage="usage: window_wine_test.sh WINE_RUN TEMPLATE PROGRAM_EXE LINUX_PROGRAM SKY_JPEG [SCREENSHOT]"
wine_run=${1:?$usage}
template=${2:?$usage}
program=${3:?$usage}
linux_program=${4:?$usage}
sky=${5:?$usage}
screenshot_copy=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
client_w=293 client_h=139 collapsed_h=32

. "$here/../support/test_session.sh"

require_tools xprop xwininfo xdotool xmessage import compare openbox Xvfb wine python3
[ -r "$program" ] || die "no program at $program"
[ -x "$linux_program" ] || die "no Linux program at $linux_program"

make_work wine
clean_session "$work"
# Wine hands a Windows program none of the QT_* variables (tools/wine-run passes those set as
# WINEQT_*): the Windows program takes its own platform.
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP XDG_SESSION_TYPE XAUTHORITY
start_display "$work"
start_window_manager "$work" openbox
start_other_program 600x400+200+150
active_is() { [ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')" = "$(printf '0x%x' "$1")" ]; }
xdotool windowactivate --sync "$other" >/dev/null 2>&1
wait_for 20 active_is "$other" || die "the other program could not be made active"

# Wine's trace of the window calls and of the taskbar's interface, and what the program writes
# for a debugger (OutputDebugString, where Qt's notes go without a console).
: >"$work/stderr" # what a Windows program without a console writes goes to the trace
WINEDEBUG=-all,trace+win,trace+explorerframe,trace+debugstr \
    "$wine_run" --template "$template" "$program" >"$work/stdout" 2>"$work/wine.log" &
program_pid=$!
pids+=("$program_pid")

window_or_end() { ! kill -0 "$program_pid" 2>/dev/null || find_wine_window; }
wait_for 60 window_or_end
kill -0 "$program_pid" 2>/dev/null || die "the program ended before its window showed: $(tail -n 20 "$work/wine.log")"
wid=$(find_wine_window) || die "the program showed no window"
managed() { xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q '=' && xprop -id "$wid" WM_STATE | grep -q Normal; }
wait_for 20 managed || die "openbox did not frame the window"
ok "the window shows under Wine $(wine --version 2>/dev/null)"

has_focus() { [ "$(xdotool getwindowfocus)" = "$wid" ] && active_is "$wid"; }
wait_for 20 has_focus && ok "the window is active and has the keyboard focus at start" ||
    fail "no keyboard focus at start: focus on $(xdotool getwindowfocus), active $(xprop -root _NET_ACTIVE_WINDOW)"

props=$(xprop -id "$wid")
grep -qx '_NET_WM_NAME(UTF8_STRING) = "Virabel"' <<<"$props" && ok "title Virabel" || fail "the title is not Virabel"
grep -q 'Icon (32 x 32)' <<<"$props" && ok "32 x 32 icon" || fail "no 32 x 32 icon: $(grep -A1 _NET_WM_ICON <<<"$props" | head -n 2)"

# Wine tells the window manager the window's caption and buttons by Motif hints from its styles:
# decorations 2 border, 8 title, 16 window menu (the caption with its icon); 32 minimize and 64
# maximize buttons; functions 4 move, 32 close, 2 resize, 8 minimize, 16 maximize. A tool window
# (WS_EX_TOOLWINDOW) would have no decorations at all.
motif=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props")
IFS=', ' read -r mflags mfunctions mdecorations _ <<<"$motif"
if [ -n "$motif" ] && (((mflags & 3) == 3 && (mdecorations & 26) == 26 && !(mdecorations & 96) &&
    (mfunctions & 36) == 36 && !(mfunctions & 26))); then
    ok "an ordinary caption with its icon, close and move only ($motif)"
else
    fail "the caption is not an ordinary one with close only: _MOTIF_WM_HINTS $motif"
fi

# Kept above and no taskbar button: the calls the program made, and what Wine made of them.
grep -Eq 'trace:win:NtUserSetWindowPos hwnd 0x[0-9a-f]+, after 0xffffffffffffffff, 0,0 \(0x0\), flags 00000003$' "$work/wine.log" &&
    ok "SetWindowPos(HWND_TOPMOST, SWP_NOSIZE | SWP_NOMOVE) was called" ||
    fail "no SetWindowPos with HWND_TOPMOST and flags 3 in Wine's trace"
grep -q 'trace:explorerframe:taskbar_list_DeleteTab' "$work/wine.log" &&
    ok "ITaskbarList::DeleteTab was called" || fail "the taskbar was not asked to drop the button"
state_has() { xprop -id "$wid" _NET_WM_STATE | grep -qw "$1"; }
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_ABOVE; do
    state_has "$state" && ok "Wine sets $state" || fail "no $state: $(xprop -id "$wid" _NET_WM_STATE)"
done

size_now() { echo "$(xwininfo -id "$wid" | sed -n 's/^ *Width: //p') by $(xwininfo -id "$wid" | sed -n 's/^ *Height: //p')"; }
fixed_at() { fixed_at_size "$client_w" "$1"; }
# fixed_at_size W H: the size hints fix the client at W by H, and it is that size.
fixed_at_size() {
    local p
    p=$(xprop -id "$wid" WM_NORMAL_HINTS)
    grep -q "minimum size: $1 by $2$" <<<"$p" && grep -q "maximum size: $1 by $2$" <<<"$p" &&
        [ "$(size_now)" = "$1 by $2" ]
}
fixed_at_size "$client_w" "$collapsed_h" && ok "starts collapsed, fixed at $client_w by $collapsed_h" ||
    fail "does not start collapsed at $client_w by $collapsed_h: $(size_now); $(xprop -id "$wid" WM_NORMAL_HINTS | tr -s '\t\n' '  ')"

where_now() {
    local info
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}
abs() { echo $(($1 < 0 ? -$1 : $1)); }
where_now
start_x=$x start_y=$y
IFS=', ' read -r left right top bottom <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')"
IFS=', ' read -r area_x area_y area_w area_h _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //')"
# The program centres the window with the frame Windows would give it; the frame openbox draws
# differs, and the centre moves by half the difference (2 pixels of slack).
dx2=$(abs $((2 * (x - area_x) - left + client_w + right - area_w)))
dy2=$(abs $((2 * (y - area_y) - top + collapsed_h + bottom - area_h)))
((dx2 <= 2 + $(abs $((right - left))) && dy2 <= 2 + $(abs $((bottom + 29 - top - 3))))) &&
    ok "centred: client at $x,$y, frame $left,$right,$top,$bottom in a ${area_w}x$area_h work area" ||
    fail "not centred: client at $x,$y, frame $left,$right,$top,$bottom in a ${area_w}x$area_h work area"

click() {
    where_now
    click_at $((x + $1)) $((y + $2))
}
xdotool type --delay 30 "gherardo"
click 260 16 # "Trova"
wait_for 20 fixed_at "$client_h" &&
    ok "\"gherardo\" typed at start and Trova expand the window to $client_w by $client_h" ||
    fail "the window did not expand after a search typed at start: $(size_now)"
where_now
[ "$x,$y" = "$start_x,$start_y" ] && ok "the top-left corner stays in place" ||
    fail "the window moved: client at $x,$y, not $start_x,$start_y"

# shoot FILE: the client area as it shows, 140 rows of it (the white row below the picture too).
shoot() {
    where_now
    import -window root "$work/screen.png" && magick "$work/screen.png" -crop "${client_w}x140+$x+$y" +repage "$1"
}
xdotool mousemove 0 0
sleep 1
shoot "$work/windows.png" || die "no screenshot"
# the window with openbox's frame, for the README
[ -z "$screenshot_copy" ] || magick "$work/screen.png" -crop \
    "$((left + client_w + right))x$((top + client_h + bottom))+$((x - left))+$((y - top))" +repage "$screenshot_copy"
dark_in() {
    [ "$(magick "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 35% -format '%[fx:minima.r]' info:)" = "0" ]
}
red_in() {
    [ "$(magick "$1" -crop "$4x$5+$2+$3" +repage -fx 'r>0.8&&g<0.25&&b<0.25' -format '%[fx:maxima.r]' info:)" = "1" ]
}
shown=""
for row in 40 56 72 88 104 120; do dark_in "$work/windows.png" 96 "$row" 190 13 || shown+=" row $row has no text;"; done
for row in 88 104; do red_in "$work/windows.png" 96 "$row" 190 13 || shown+=" row $row is not red;"; done
for row in 40 56 72 120; do ! red_in "$work/windows.png" 96 "$row" 190 13 || shown+=" row $row is red;"; done
[ -z "$shown" ] && ok "the six values of Gherardo show, the two long ones in red" || fail "values:$shown"
! dark_in "$work/windows.png" 61 10 90 13 && ok "the keys typed at start are not in the visible name field" ||
    fail "the visible name field shows text"

# The tooltip of a red value: a window of the program's, near the pointer, with text in it.
tooltips() { xdotool search --onlyvisible --classname '^virabel\.exe$' 2>/dev/null | grep -vx "$wid"; }
# A pointer comes to rest in a few steps, as a hand moves it.
where_now
for step in 0 1 2; do
    xdotool mousemove $((x + 146 + 2 * step)) $((y + 94 + step))
    sleep 0.2
done
if wait_for 10 tooltips; then
    tip=$(tooltips | head -n 1)
    import -window "$tip" "$work/tip.png"
    dark_in "$work/tip.png" 0 0 "$(xwininfo -id "$tip" | sed -n 's/^ *Width: //p')" \
        "$(xwininfo -id "$tip" | sed -n 's/^ *Height: //p')" &&
        ok "a tooltip with the whole value shows over a red value" ||
        fail "the tooltip shows no text"
else
    fail "no tooltip over the red value"
fi
xdotool mousemove 0 0

# Kept above the other program's window when that is the active one.
xdotool windowactivate --sync "$other" >/dev/null 2>&1
wait_for 20 active_is "$other" || fail "the other program could not be made active"
above_other() {
    local order="" w
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ "$((w))" -eq "$other" ] && order+="o"
        [ "$((w))" -eq "$wid" ] && order+="v"
    done
    [ "$order" = "ov" ]
}
above_other && ok "above the other program's active window" ||
    fail "not above the other program: $(xprop -root _NET_CLIENT_LIST_STACKING)"

# A miss: into the name field (which collapses the window), a name the table does not hold, Trova.
click 76 16
wait_for 20 fixed_at "$collapsed_h" && ok "a click into the name field collapses the window" ||
    fail "the window did not collapse: $(size_now)"
xdotool type --delay 30 "zzzz"
click 260 16
sleep 1
fixed_at "$collapsed_h" && ok "a name not in the table leaves it collapsed" ||
    fail "a miss changed the window: $(size_now)"

# A request of another program for another size is refused.
xdotool windowsize "$wid" 400 300 >/dev/null 2>&1
sleep 1
fixed_at "$collapsed_h" && ok "a request for another size leaves it at $client_w by $collapsed_h" ||
    fail "the window was resized: $(size_now)"

close_and_expect_end "$wid" "$program_pid" "$work"
notes=$(grep 'trace:debugstr' "$work/wine.log")
[ -z "$notes" ] && ok "nothing written for a debugger" || fail "the program wrote for a debugger: $notes"

# --- at 144 dpi (Windows' 150 %), the window scales as one: 293 x 32 becomes 440 x 48 ---
cat >"$work/dpi.sh" <<'EOF'
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver --wait
wine "$1"
EOF
"$wine_run" --template "$template" --linux bash "$work/dpi.sh" "$program" >/dev/null 2>&1 &
dpi_pid=$!
pids+=("$dpi_pid")
wait_for 60 find_wine_window || fail "no window at 144 dpi"
wid=$(find_wine_window)
wait_for 20 fixed_at_size 440 48 && ok "at 144 dpi the window is fixed at 440 by 48" ||
    fail "at 144 dpi the window is not 440 by 48: $(size_now)"
kill "$dpi_pid" 2>/dev/null
wait "$dpi_pid" 2>/dev/null

# --- the Linux program, the same search, on the same display ---
QT_QPA_PLATFORM=xcb "$linux_program" >"$work/stdout" 2>"$work/stderr" &
linux_pid=$!
pids+=("$linux_pid")
wait_for_window "$linux_pid" "$work/stderr"
wait_for 20 has_focus
xdotool type --delay 30 "gherardo"
click 260 16
wait_for 20 fixed_at "$client_h" || fail "the Linux program did not expand: $(size_now)"
xdotool mousemove 0 0
sleep 1
shoot "$work/linux.png" || die "no screenshot of the Linux program"
compared=$(python3 "$here/compare_windows.py" "$work/windows.png" "$work/linux.png" "$sky" 2>&1) &&
    ok "the Windows and the Linux program show the same: $compared" ||
    fail "the Windows program shows otherwise than the Linux one: $compared"
close_and_expect_end "$wid" "$linux_pid" "$work"

[ "$failures" -eq 0 ] || {
    cp "$work/windows.png" "$work/linux.png" "${TMPDIR:-/tmp}/" 2>/dev/null
    die "$failures check(s) failed (screenshots in ${TMPDIR:-/tmp}/windows.png and linux.png)"
}
echo "all checks passed"
