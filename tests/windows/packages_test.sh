#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows user downloads, under Wine on Xvfb under openbox, in a Wine prefix of the test's
# own. The portable zip: exactly virabel.exe, the licence and the README in English and Italian,
# and the program from it starts and finds a name. The installer: a 64-bit program that asks for
# no administrator rights, installs silently into the user's own programs folder, with a
# Start-menu entry and an entry among the installed apps that names its uninstaller; the program
# starts from the Start-menu entry and finds a name; the uninstaller, run as the installed apps
# run it, leaves no file and no registry key behind.
#
# Usage: packages_test.sh WINE_RUN TEMPLATE ZIP SETUP_EXE VERSION
set -u

usage="usage: packages_test.sh WINE_RUN TEMPLATE ZIP SETUP_EXE VERSION"
wine_run=${1:?$usage}
template=${2:?$usage}
zip=${3:?$usage}
setup=${4:?$usage}
version=${5:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/test_session.sh"

require_tools xprop xwininfo xdotool openbox Xvfb wine wineserver unzip python3
[ -r "$zip" ] && [ -r "$setup" ] || die "no zip at $zip or no installer at $setup"

make_work packages
clean_session "$work"
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS XAUTHORITY
start_display "$work"
start_window_manager "$work" openbox

# --- the zip ---
listing=$(unzip -Z1 "$zip" | sort | paste -sd ' ')
[ "$listing" = "LICENSE.txt README.txt virabel.exe" ] && ok "the zip holds $listing" ||
    fail "the zip holds: $listing"
mkdir "$work/portable"
unzip -q "$zip" -d "$work/portable"
grep -q "^Virabel $version" "$work/portable/README.txt" && grep -q '^English' "$work/portable/README.txt" &&
    grep -q '^Italiano' "$work/portable/README.txt" && ok "its README is in English and Italian, of $version" ||
    fail "the README is not of $version in English and Italian"
grep -q "GNU GENERAL PUBLIC LICENSE" "$work/portable/LICENSE.txt" && ok "its licence is the GPL" ||
    fail "LICENSE.txt is not the GPL"


# search_in_window LABEL STATUS_FILE: the program's window shows; a search for "gherardo" expands
# it to 293 by 139; Alt+F4 closes it, and the run that started it writes status 0 to STATUS_FILE
# (or, where STATUS_FILE is "", the window goes).
search_in_window() {
    local label=$1 status_file=$2 w="" x y
    found() { w=$(find_wine_window); }
    wait_for 60 found || { fail "$label: no window of the program"; return; }
    sized() { [ "$(xwininfo -id "$w" | sed -n 's/^ *Height: //p')" = "$1" ]; }
    xdotool windowactivate --sync "$w" >/dev/null 2>&1
    xdotool type --delay 30 gherardo
    x=$(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$w" | sed -n 's/^ *Absolute upper-left Y: *//p')
    click_at $((x + 260)) $((y + 16))
    wait_for 20 sized 139 && ok "$label: a search for gherardo expands the window" ||
        fail "$label: the search did not expand the window"
    xdotool windowactivate --sync "$w" >/dev/null 2>&1
    xdotool key alt+F4
    if [ -z "$status_file" ]; then
        wait_for 30 eval '! find_wine_window' && ok "$label: Alt+F4 closes it" || fail "$label: the window is still there"
        return
    fi
    wait_for 30 test -s "$status_file" || { fail "$label: the program did not end"; return; }
    [ "$(cat "$status_file")" = 0 ] && ok "$label: Alt+F4 ends it with status 0" ||
        fail "$label: it ended with status $(cat "$status_file")"
}

(
    "$wine_run" --template "$template" "$work/portable/virabel.exe" >"$work/portable.log" 2>&1
    echo $? >"$work/portable-status"
) &
pids+=($!)
search_in_window "the program from the zip" "$work/portable-status"

# --- the installer: one session in a Wine prefix of its own, run by the script below ---
reg_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\io.github.virabel.virabel'
"$wine_run" --template "$template" --linux "$here/installer_session.sh" "$work" "$setup" "$reg_key" \
    >"$work/session.log" 2>&1 &
pids+=($!)
wait_for 120 test -e "$work/installed" || die "the installer did not finish: $(cat "$work/session.log")"

[ "$(cat "$work/install-status")" = 0 ] && ok "the installer ran silently with status 0" ||
    fail "the installer ended with status $(cat "$work/install-status")"
installed=$(diff "$work/files-before.txt" "$work/files-installed.txt" | sed -n 's/^> //p')
folder="users/[^/]*/AppData/Local/Programs/Virabel"
missing=""
for file in "$folder/virabel.exe" "$folder/uninstall.exe" "$folder/LICENSE.txt" "$folder/README.txt" \
    "users/[^/]*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Virabel.lnk"; do
    grep -q "^\./$file$" <<<"$installed" || missing+=" $file;"
done
[ -z "$missing" ] && ok "installed into the user's own programs folder, with a Start-menu entry" ||
    fail "the installer put in no$missing it made: $(paste -sd ' ' <<<"$installed")"
entry=""
for value in 'DisplayName *REG_SZ *Virabel$' "DisplayVersion *REG_SZ *$version$" 'Publisher *REG_SZ' \
    'DisplayIcon *REG_SZ *C:\\users\\[^\\]*\\AppData\\Local\\Programs\\Virabel\\virabel.exe$' \
    'UninstallString *REG_SZ *"C:\\users\\[^\\]*\\AppData\\Local\\Programs\\Virabel\\uninstall.exe"$'; do
    grep -q "$value" "$work/uninstall-entry.txt" || entry+=" lacks $value;"
done
[ -z "$entry" ] && ok "an entry among the user's installed apps, with its uninstaller" ||
    fail "the installed apps' entry$entry: $(cat "$work/uninstall-entry.txt")"

search_in_window "the program from the Start-menu entry" ""
wait_for 30 test -e "$work/start-ended" && ok "the program from the Start-menu entry ended" ||
    fail "the program from the Start-menu entry did not end"
wait_for 120 test -e "$work/done" || die "the uninstaller did not finish: $(cat "$work/session.log")"
[ "$(cat "$work/uninstall-status")" = 0 ] && ok "the uninstaller ran silently with status 0" ||
    fail "the uninstaller ended with status $(cat "$work/uninstall-status")"

# NSIS's uninstaller runs from a copy of itself in a folder of the user's temporary folder; the
# copy goes at the restart, but the folder, empty, stays. That folder alone is allowed, and named.
left=$(diff "$work/files-before.txt" "$work/files-after.txt")
nsis_folder=$(grep -E '^> \./users/[^/]+/AppData/Local/Temp/~nsu[0-9A-Za-z]*\.tmp$' <<<"$left")
if [ -n "$nsis_folder" ] && ! grep -qF "${nsis_folder#> }/" "$work/files-after.txt"; then
    echo "note: NSIS's uninstaller leaves the empty folder ${nsis_folder#> } in the user's temporary folder, where its copy of itself ran"
    left=$(grep -v -e '^[0-9,]*[acd][0-9,]*$' -e "^${nsis_folder//./\.}$" <<<"$left")
fi
[ -z "$left" ] && ok "the uninstaller left no file behind" || fail "files left or changed after uninstalling: $left"
# What Wine changes by itself between two snapshots (the time stamps of its own keys) aside,
# nothing of the program's is left.
registry_left=$(for hive in hkcu hklm; do
    diff <(iconv -f UTF-16 -t UTF-8 "$work/$hive-before.reg" | tr -d '\r') \
        <(iconv -f UTF-16 -t UTF-8 "$work/$hive-after.reg" | tr -d '\r')
done | grep '^[<>]' | grep -i -e virabel -e 'uninstall\\')
[ -z "$registry_left" ] && ok "the uninstaller left no registry key behind" ||
    fail "registry entries left after uninstalling: $registry_left"

[ "$failures" -eq 0 ] || die "$failures check(s) failed"
echo "all checks passed"
