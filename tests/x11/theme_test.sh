#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program under a dark or high-contrast theme of the desktop, searches a name, and
# measures on a screenshot how every label stands out from the picture behind it: the window keeps
# its own white and sky whatever the theme, so its labels keep their own colours too, at least
# 4.5:1 (WCAG's level for text) everywhere but in a value cut off, which shows in pure red. The
# theme itself must show in the controls, which keep its colours: the name field is dark.
#
# Usage: theme_test.sh THEME PROGRAM SKY_JPEG
#   THEME  breeze-dark    Qt's KDE platform theme with Plasma's Breeze Dark colours
#          adwaita-dark   Qt's GTK platform theme with GTK's Adwaita, dark
#          high-contrast  Qt's KDE platform theme with a high-contrast scheme, white on black
set -u

usage="usage: theme_test.sh THEME PROGRAM SKY_JPEG"
theme=${1:?$usage}
program=${2:?$usage}
sky=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

. "$here/../support/test_session.sh"

require_tools Xvfb openbox xprop xdotool import dbus-daemon
[ -x "$program" ] || die "no program at $program"
"$python" -c 'import PIL' 2>/dev/null || die "$python cannot import PIL (package python3-pil)"

make_work theme
clean_session "$work"
export GSETTINGS_BACKEND=memory

case $theme in
breeze-dark)
    scheme=/usr/share/color-schemes/BreezeDark.colors
    [ -r "$scheme" ] || die "Plasma's Breeze Dark colours $scheme are missing (package kde-style-breeze)"
    cp "$scheme" "$XDG_CONFIG_HOME/kdeglobals"
    session=(QT_QPA_PLATFORMTHEME=kde KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
    ;;
adwaita-dark)
    ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1 ||
        die "Qt's GTK platform theme is missing (package qt6-gtk-platformtheme)"
    session=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
    ;;
high-contrast)
    # A scheme as a user who needs high contrast makes one: white text on black, selections in
    # yellow.
    {
        printf '[General]\nColorScheme=HighContrastWhiteOnBlack\n'
        for colours in Window View Button Tooltip; do
            printf '\n[Colors:%s]\nBackgroundNormal=0,0,0\nBackgroundAlternate=0,0,0\n' "$colours"
            printf 'ForegroundNormal=255,255,255\nForegroundInactive=255,255,255\n'
        done
        printf '\n[Colors:Selection]\nBackgroundNormal=255,255,0\nForegroundNormal=0,0,0\n'
    } >"$XDG_CONFIG_HOME/kdeglobals"
    session=(QT_QPA_PLATFORMTHEME=kde KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
    ;;
*) die "no theme called $theme" ;;
esac

start_display "$work"
start_window_manager "$work"
start_session_bus "$work"

env "${session[@]}" "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
pids+=("$program_pid")
wait_for_window "$program_pid" "$work/stderr"

# A name with two values cut off, typed at once into the field that has the focus, and "Trova".
xdotool type --delay 20 gherardo
xdotool key Tab space
expanded() { xwininfo -id "$wid" | grep -q 'Height: 139$'; }
wait_for 20 expanded || die "the window did not grow after the search: $(xwininfo -id "$wid" | grep -E 'Width|Height')"
sleep 0.5
import -window "$wid" "$work/shot.png"

# The theme shows in the name field, in the middle of its empty edit field.
field=$(pixels "$work/shot.png" 120,18)
IFS=, read -r r g b <<<"$field"
if [ $(((r * 299 + g * 587 + b * 114) / 1000)) -lt 96 ]; then
    ok "the $theme theme shows in the name field ($field)"
else
    fail "the name field is $field: the $theme theme did not take"
fi

measured=$("$python" "$here/label_contrast.py" "$work/shot.png" "$sky") || die "$measured"
reds=0
while IFS=$'\t' read -r label contrast colour; do
    IFS=, read -r r g b <<<"$colour"
    red=no
    [ "$r" -ge 200 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ] && red=yes
    if [ "$red" = yes ] && [ "${label%% *}" = value ]; then
        reds=$((reds + 1))
        echo "note: $label is cut off and in red ($colour), $contrast:1 against the picture behind it"
    elif awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }'; then
        ok "$label: $contrast:1 against the picture behind it ($colour)"
    else
        fail "$label: $contrast:1 against the picture behind it ($colour), less than 4.5:1"
    fi
done <<<"$measured"
[ "$reds" -eq 2 ] && ok "the two values cut off are red" ||
    fail "$reds values are red, not the two cut off"

[ "$failures" -eq 0 ] || die "some checks failed"
echo "all checks passed"
