#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program on its own Xvfb display, with no window manager, under desktop font
# settings that make fonts grow without the layout: Xft.dpi 144 with Qt's scaling off, Xft.dpi 144
# with the scale factor rounded down to 1, QT_FONT_DPI 144 with the scaling off. Each time it
# finds a name and compares the expanded window with the one drawn at 96 dots per inch: they must
# be the same pixel for pixel, so that every caption and the filter show whole. With Xft.dpi 144
# and Qt's scaling on, the window must scale as one, to 1.5 times its size.
#
# Usage: font_scale_test.sh PROGRAM [SCREENSHOT_FOLDER]
#   SCREENSHOT_FOLDER, if given, receives the screenshots.
set -u

program=${1:?usage: font_scale_test.sh PROGRAM [SCREENSHOT_FOLDER]}
shots=${2:-}
# The window's picture, from the source tree this script is in.
sky="$(cd "$(dirname "$0")/../.." && pwd)/window/resources/sky.jpg"

. "$(cd "$(dirname "$0")/../support" && pwd)/test_session.sh"

require_tools Xvfb xrdb xwininfo xdotool import compare
command -v magick >/dev/null 2>&1 || require_tools convert
[ -x "$program" ] || die "no program at $program"
[ -r "$sky" ] || die "no sky picture at $sky"

make_work fonts
clean_session "$work"

# Kept from resetting when its last client leaves: a reset would drop the resources that xrdb
# sets between the program's runs.
start_display "$work" -noreset

# sky_shows IMAGE: the window's picture shows at its place in IMAGE, one pixel to a pixel, at
# points in the top strip and in the part the window grew by.
sky_shows() {
    local points=(3,3 150,50 200,70 292,137) seen expected i
    mapfile -t seen < <(pixels "$1" "${points[@]}")
    mapfile -t expected < <(pixels "$sky" "${points[@]}")
    for i in "${!points[@]}"; do
        close_colours "${seen[i]:-none}" "${expected[i]}" || return 1
    done
}

# run NAME XFT_DPI SCALE ENV...: starts the program with Xft.dpi set (or none), finds "gherardo"
# with clicks scaled by SCALE, leaves the expanded client area in WORK/NAME.png and its size in
# the variable size, and ends the program.
run() {
    local name=$1 dpi=$2 scale=$3 pid wid x y
    shift 3
    if [ "$dpi" = none ]; then
        xrdb -nocpp -load /dev/null
    else
        echo "Xft.dpi: $dpi" | xrdb -nocpp -load
    fi
    env "$@" "$program" >"$work/$name.stdout" 2>"$work/$name.stderr" &
    pid=$!
    pids+=("$pid")
    wait_for_window "$pid" "$work/$name.stderr"
    x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
    dimensions() { xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x; }
    collapsed_size=$(dimensions)
    click() {
        click_at "$(awk "BEGIN { print int($x + $1 * $scale) }")" "$(awk "BEGIN { print int($y + $2 * $scale) }")"
    }
    click 76 16
    xdotool type --delay 20 "gherardo"
    click 260 16
    grown() { [ "$(dimensions)" != "$collapsed_size" ]; }
    wait_for 20 grown || fail "$name: the window did not grow after the search"
    size=$(dimensions)
    # The window draws the part it grew by once it has been resized: it is shot again until the
    # shot shows that part drawn (the bottom row white, below the picture) and comes out the same
    # twice in a row; at 96 dpi the sky shows at its place too, and under the other settings the
    # shot is the one at 96 dpi, where it comes to that.
    xdotool mousemove 0 0
    shots_taken=0
    drawn() {
        local shot="$work/$name.$((shots_taken + 1)).png" previous="$work/$name.$shots_taken.png"
        import -window "$wid" "$shot" || return 1
        shots_taken=$((shots_taken + 1))
        [ "$(magick "$shot" -gravity South -crop 0x1+0+0 +repage -format '%[fx:minima]' info:)" = 1 ] &&
            [ "$shots_taken" -gt 1 ] && same_image "$shot" "$previous" &&
            { [ "$name" != at96dpi ] || sky_shows "$shot"; } &&
            { [ "$name" = at96dpi ] || [ "$scale" != 1 ] || same_image "$shot" "$work/at96dpi.png"; }
    }
    wait_for 20 drawn || [ "$shots_taken" -gt 0 ] || die "$name: no screenshot"
    cp "$work/$name.$shots_taken.png" "$work/$name.png"
    [ -n "$shots" ] && cp "$work/$name.png" "$shots/"
    # Under some settings Qt itself writes a line, whatever the program (Qt 6.8.2 with the
    # rounding policy set in the environment): an empty Qt window started the same way writes
    # Qt's own lines, and any other line is the program's.
    local bare=${VIRABEL_BARE_QT_WINDOW:-} bare_pid own
    [ -x "$bare" ] || die "no empty Qt window (bare_qt_window) in VIRABEL_BARE_QT_WINDOW: '$bare'"
    # The empty window ends as soon as it shows, often before the session bus has answered what
    # Qt 6.8 and later ask the desktop portal at start, and Qt then leaves that call behind; the
    # window is here for Qt's console lines, not to look for leaks of Qt's.
    env "$@" ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"} "$bare" \
        >"$work/$name.bare" 2>&1 &
    bare_pid=$!
    pids+=("$bare_pid")
    bare_ended() { ! kill -0 "$bare_pid" 2>/dev/null; }
    if wait_for 20 bare_ended; then
        wait "$bare_pid" || fail "$name: the empty Qt window ended with status $?: $(cat "$work/$name.bare")"
    else
        fail "$name: the empty Qt window did not show and end"
    fi
    own=$(grep -vxF -f "$work/$name.bare" "$work/$name.stderr")
    [ -n "$own" ] && fail "$name: the program wrote: $own"
    grep -xF -f "$work/$name.bare" "$work/$name.stderr" | sed "s/^/note: $name: Qt's own line, an empty Qt window writes it too: /"
    kill "$pid"
    wait "$pid" 2>/dev/null
}

run at96dpi none 1
[ "$collapsed_size $size" = "293x32 293x139" ] && ok "96 dpi: 293x32, then 293x139" ||
    fail "96 dpi: sizes $collapsed_size, then $size"

same_as_96() { # NAME WHAT
    local differing
    differing=$(differing_pixels "$work/$1.png" "$work/at96dpi.png" 2>&1)
    if [ "$collapsed_size $size" != "293x32 293x139" ]; then
        fail "$2: sizes $collapsed_size, then $size, not 293x32, then 293x139"
    elif [ "$differing" = 0 ]; then
        ok "$2: 293x32, then 293x139, drawn as at 96 dpi"
    else
        fail "$2: $differing pixels differ from the window at 96 dpi"
    fi
}
run xft144-unscaled 144 1 QT_ENABLE_HIGHDPI_SCALING=0
same_as_96 xft144-unscaled "Xft.dpi 144, scaling off"
run xft144-floor 144 1 QT_SCALE_FACTOR_ROUNDING_POLICY=Floor
same_as_96 xft144-floor "Xft.dpi 144, scale rounded down"
run fontdpi144-unscaled none 1 QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0
same_as_96 fontdpi144-unscaled "QT_FONT_DPI 144, scaling off"

run xft144-scaled 144 1.5
[ "$collapsed_size $size" = "440x48 440x209" ] && ok "Xft.dpi 144, scaled: 440x48, then 440x209" ||
    fail "Xft.dpi 144, scaled: sizes $collapsed_size, then $size, not 440x48, then 440x209"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
