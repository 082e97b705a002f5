#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer's session for packages_test.sh, run by tools/wine-run --linux in a Wine prefix of
# its own: a snapshot of the files and the registry, the silent install, the program started
# from its Start-menu entry as the Start menu opens it (the test uses and closes it), the
# uninstaller run silently as the installed apps run it, a restart of Windows, and a snapshot
# again. What it finds it writes into WORK for the test to read, "done" last.
#
# Usage: installer_session.sh WORK SETUP_EXE UNINSTALL_KEY
set -u
work=$1 setup=$2 reg_key=$3

windows_path() { echo "Z:$1" | tr / '\\'; }
files() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
snapshot() {
    files >"$work/files-$1.txt"
    wine reg export HKEY_CURRENT_USER "$(windows_path "$work/hkcu-$1.reg")" /y >/dev/null 2>&1
    wine reg export 'HKEY_LOCAL_MACHINE\Software' "$(windows_path "$work/hklm-$1.reg")" /y >/dev/null 2>&1
    wineserver --wait
}

snapshot before
wine "$setup" /S
echo $? >"$work/install-status"
wineserver --wait
files >"$work/files-installed.txt"
wine reg query "$reg_key" 2>&1 | tr -d '\r' >"$work/uninstall-entry.txt"
shortcut=$(cd "$WINEPREFIX/drive_c" && find . -name 'Virabel.lnk' | head -n 1)
touch "$work/installed"
# (start gives no status of a program it started from a shortcut: only that it has ended.)
[ -z "$shortcut" ] || wine start /wait "C:$(echo "${shortcut#.}" | tr / '\\')"
wineserver --wait
touch "$work/start-ended"
uninstall=$(sed -n 's/^ *UninstallString *REG_SZ *"\(.*\)"$/\1/p' "$work/uninstall-entry.txt")
wine "$uninstall" /S
echo $? >"$work/uninstall-status"
# The uninstaller runs a copy of itself from the temporary folder, and the copy does the work.
wineserver --wait
# That copy cannot remove itself while it runs: it goes at the next restart.
wineboot --restart >/dev/null 2>&1
wineserver --wait
snapshot after
touch "$work/done"
